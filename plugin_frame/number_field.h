// The number in an up-down's edit, checked against the up-down's range when
// a dialog composes its command: a dialog refuses a number it cannot
// write, instead of writing one the user never typed.
#pragma once

#include <QString>
#include <optional>

namespace frame {

class UpDown;

// The number that the text starts with (read as readNumber reads it) when
// it lies from lower to upper. Nothing for an empty text, a number too
// large for an int, or one outside the range.
std::optional<int> numberInRange(const QString &text, int lower, int upper);

// "<name>は<lower>から<upper>までの数で指定してください。"
QString outOfRangeMessage(const QString &name, int lower, int upper);

// The number in the up-down's buddy when it lies within the up-down's
// range. Otherwise the user is told so, in a box captioned like the dialog,
// the edit takes the focus with its text selected, and nothing is returned:
// the dialog stays open with every value as the user left it.
std::optional<int> checkedNumber(UpDown *upDown, const QString &name);

} // namespace frame

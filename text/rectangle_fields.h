// The two corners of a text-screen rectangle as the rectangle dialogs take
// them: four up-down edits, checked when the dialog composes its command.
#pragma once

#include "text_screen.h"

#include <optional>

class QLineEdit;
class QListWidget;

namespace frame {
class UpDown;
}

namespace text {

struct RectangleSpins {
    frame::UpDown *left;
    frame::UpDown *top;
    frame::UpDown *right;
    frame::UpDown *bottom;
};

struct RectangleEdits {
    QLineEdit *left;
    QLineEdit *top;
    QLineEdit *right;
    QLineEdit *bottom;
};

// Each corner edit takes digits only and is stepped by its up-down.
void bindRectangle(const RectangleEdits &edits, const RectangleSpins &spins);

// Sets the ranges (columns and rows) and shows the whole screen.
void startRectangle(const RectangleSpins &spins);

// The rectangle typed into the edits. A number outside its range, checked
// in reading order, or a first corner right of or below the second is
// refused with a message; then nothing is returned and the dialog stays
// open as the user left it.
std::optional<TextRectangle> checkedRectangle(const RectangleSpins &spins);

// What the freed cells receive: the chosen colour, reversed or not, and
// the fill character. A missing colour or a character the edit does not
// take is refused as checkedColour and checkedFillCharacter refuse it.
std::optional<CellFill> checkedCellFill(QListWidget *colours, bool reverse, QLineEdit *fillEdit);

} // namespace text

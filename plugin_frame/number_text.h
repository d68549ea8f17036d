// Reading the number a user typed into an edit the way the C library's
// atoi reads it (leading blanks, a sign, digits up to the first non-digit,
// 0 when there are none), except that a number too large for an int is
// reported instead of wrapping around into a value nobody typed.
#pragma once

#include <QString>
#include <optional>

namespace frame {

// The number at the start of the text, or nothing when it does not fit in
// an int. A caller that checks a range treats nothing as out of range.
std::optional<int> readNumber(const QString &text);

} // namespace frame

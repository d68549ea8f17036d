// Japanese users leave the input method on, and it commits digits and
// letters in their full-width forms (４８, ＦＦＦ). An edit that takes
// numbers takes those forms as the ASCII characters they stand for, as the
// input method commits them.
#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;

namespace frame {

inline constexpr QStringView kDecimalDigits = u"0123456789";
inline constexpr QStringView kHexDigits = u"0123456789ABCDEFabcdef";

// The text with the full-width form of every character of `ascii` turned
// into that character; every other character stays as it is.
QString foldFullWidth(QStringView text, QStringView ascii);

// From now on, what an input method commits into the edit has the
// full-width forms of the characters of `ascii` turned into them; the rest
// of the commit goes in as it came. Texts that the program sets are not
// changed.
void takeFullWidthAs(QLineEdit *edit, QStringView ascii);

} // namespace frame

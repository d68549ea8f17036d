// How players read a number out of an argument's text. Three readings are
// in use, each command choosing one per argument:
// - the leading number: blanks, an optional sign, then digits up to the
//   first other byte; no digits give 0 ("7abc" is 7, "abc" is 0);
// - the first-digit number: every byte before the first digit is skipped,
//   the sign and a "(" with it ("-5" is 5), and no digit at all leaves the
//   command's default;
// - a palette entry: hexadecimal digits after an optional "-", of which the
//   last three count ("1234" is 234, " F00" is 0 since a blank stops it).
#pragma once

#include <QByteArrayView>

namespace script {

// Blanks as a command line takes them: a tab is a blank there.
bool isBlank(char c);
bool isDigit(char c);
bool isHexDigit(char c);
bool isAsciiLetter(char c);

// The full-width blank of code page 932, 81 40, which players skip
// between commands as they skip an ASCII blank.
inline constexpr unsigned char kFullWidthBlankLead = 0x81;
inline constexpr unsigned char kFullWidthBlankTrail = 0x40;
bool isFullWidthBlankAt(QByteArrayView text, qsizetype pos);

// The text without the blanks and tabs around it.
QByteArrayView trimmed(QByteArrayView text);

struct NumberRead {
    // Wrapped around at 32 bits, as a machine word holds it; the screen
    // keeps the low 16 (word() in command_values.h).
    int value = 0;
    bool digits = false; // whether any digit was read
    // Whether the digits stand for more than 65535 (either sign), which a
    // player keeps only modulo 65536.
    bool beyondWord = false;
    qsizetype end = 0;   // where the reading stopped
};

NumberRead leadingNumber(QByteArrayView text);
NumberRead firstDigitNumber(QByteArrayView text);

// 0 to 0xFFF: red, green and blue, a hexadecimal digit each.
int paletteEntry(QByteArrayView text);

// Whether the text is a whole number as it looks: an optional sign and
// digits, nothing else. Blanks around it are not taken away here.
bool isPlainNumber(QByteArrayView text);

} // namespace script

// Code page 932 (Shift-JIS as Windows writes it): lossless decoding and
// encoding, and byte-wise helpers that never split a double-byte character.
//
// Every text that Narumo stores or exchanges is code page 932 bytes; inside
// widgets it is a QString. decode() followed by encode() gives back exactly
// the bytes it started from, whatever they were:
// - bytes that are no character (invalid bytes, a lead byte at the very
//   end) decode to escape characters, one per byte, which encode back to
//   those very bytes;
// - a character that the code page holds under two or three byte pairs
//   decodes, from a spelling other than the one Windows writes (87 90 for
//   the 81 E0 of "≒", EE E0 for the FB FC of "髙"), to the character
//   followed by an invisible spelling marker, which encodes back to that
//   spelling. The character alone, as typed or pasted, is written the
//   Windows way.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <span>

namespace cp932 {

// Escape characters stand for single raw bytes: U+F700 + byte. They lie in
// a private-use block that code page 932 itself does not map.
inline constexpr char16_t kEscapeBase = 0xF700;

bool isEscape(char16_t ch);

// Spelling markers are variation selectors: U+FE00 after a character for
// its first other spelling (in byte order), U+FE01 for its second; no
// character has more. Code page 932 holds no variation selector, so a
// marker that follows no character with that spelling is unencodable.
inline constexpr char16_t kSpellingMarkerBase = 0xFE00;

// True when `marker` after `ch` stands for one of ch's other spellings:
// the two are one character of two bytes, never to be split.
bool isSecondSpelling(char16_t ch, char16_t marker);

// True for the bytes that start a double-byte character (81-9F, E0-FC).
bool isLeadByte(unsigned char byte);

// Bytes to text, losslessly (see above). A lead byte and a trail byte
// (40-7E, 80-FC) are one unit: a character, or two escapes when they are
// none. A lead byte before any other byte is escaped alone and the byte
// after it read on its own, so that a stray lead byte before CR LF keeps the
// line end. The characters are those of Windows' code page 932; where it
// holds a character twice, the spelling that Windows writes is the
// character and each other one the character and its marker (87 90 for
// 81 E0, ED 40 for FA 5C). The JIS forms below never come out of it.
QString decode(QByteArrayView bytes);

// Text to bytes. A character that the code page cannot hold becomes "?";
// *replaced (when given) tells whether that happened. The JIS forms of a
// few characters, as Linux programs and input methods write them, are
// written as their Windows forms: WAVE DASH U+301C as 81 60 (U+FF5E),
// U+2016 as 81 61, U+2212 as 81 7C, U+00A2 as 81 91, U+00A3 as 81 92,
// U+00AC as 81 CA and EM DASH U+2014 as 81 5C (U+2015).
QByteArray encode(QStringView text, bool *replaced = nullptr);

// encode() of a text whose lines are held apart by `separator`, such as
// U+2029 PARAGRAPH SEPARATOR in a text document's raw text: each separator
// is written as `lineEnd` (one byte, or two of which the second is not
// NUL, such as "\r\n"). The separator must be a unit that the code page
// cannot hold and that is no spelling marker or surrogate.
QByteArray encodeLines(QStringView text, char16_t separator, QByteArrayView lineEnd,
                       bool *replaced = nullptr);

// encodeLines() with a line end of its own for each line: the n-th
// separator in the text is written as lineEnds[n]. There must be as many
// line ends as separators.
QByteArray encodeLines(QStringView text, char16_t separator,
                       std::span<const QByteArrayView> lineEnds, bool *replaced = nullptr);

// True when encode() would write the character without a "?". Escape
// characters and the JIS forms count as encodable; a surrogate and a lone
// spelling marker never do.
bool canEncode(char16_t ch);

// The text as it will be stored and read back: every character that the
// code page cannot hold replaced by "?", a JIS form by its Windows form.
// Escapes and characters with their spelling markers stay. What a text
// control shows must always be this.
QString toEncodable(QStringView text);

// Number of bytes that the text takes when encoded (unencodable
// characters count as the one byte of their "?").
qsizetype encodedLength(QStringView text);

// --- byte-wise helpers over code page 932 text -------------------------

// Position of the character after the one at pos: pos + 2 for a lead byte
// followed by another byte, pos + 1 otherwise. pos must be < bytes.size().
qsizetype nextCharPos(QByteArrayView bytes, qsizetype pos);

// Number of characters (a lone lead byte at the end counts as one).
qsizetype countChars(QByteArrayView bytes);

// Byte position of the last "\" that stands as a character of its own
// (not the second byte of a double-byte character), or -1.
qsizetype lastBackslash(QByteArrayView bytes);

// Byte position of the first "|" at or after `from` that stands as a
// character of its own, or -1. `from` must lie on a character boundary.
qsizetype nextBar(QByteArrayView bytes, qsizetype from = 0);

// The longest prefix of at most maxBytes bytes that does not end inside a
// double-byte character.
qsizetype fitLength(QByteArrayView bytes, qsizetype maxBytes);
QByteArray cutToFit(QByteArrayView bytes, qsizetype maxBytes);

// The longest prefix of `text` whose encoding takes at most maxBytes bytes;
// a character is never parted from its spelling marker.
QString cutTextToFit(QStringView text, qsizetype maxBytes);

} // namespace cp932

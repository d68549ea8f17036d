// How a lyric line falls into display units, in code page 932 bytes. Every
// step goes by whole characters of the code page and never past the end of
// the text: the second byte of a double-byte character is never taken for
// a bar, and a lead byte at the very end is a character of its own.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace lyric {

// The bar that encloses a unit shown as a whole.
inline constexpr char kDelimiter = '|';

// The units of a lyric line, in order. Outside bars each character is a
// unit (a half-width katakana as much as a kanji); between an opening and
// a closing bar the whole text is one unit, possibly empty. An opening bar
// without a closing one ends the line: the units before it are all.
QList<QByteArray> splitIntoUnits(QByteArrayView lyric);

// A unit of more than one character is written between bars, so that the
// player shows it at one step; a single character or nothing stays as it is.
QByteArray unitAsWritten(QByteArrayView unit);

// The lyric line with every bar removed.
QByteArray removeBars(QByteArrayView lyric);

} // namespace lyric

// Stepping through code page 932 text as players do: a lead byte and a
// trail byte are one character, so the second byte of a double-byte
// character ("ポ" is 83 7C) is never taken for a mark or a separator.
#pragma once

#include "cp932.h"
#include "number_reading.h"

#include <QByteArrayView>

namespace script {

inline bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The position of the character after the one at `pos`.
inline qsizetype nextChar(QByteArrayView bytes, qsizetype pos)
{
    if (cp932::isLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size() &&
        isTrailByte(static_cast<unsigned char>(bytes[pos + 1])))
        return pos + 2;
    return pos + 1;
}

// Where the ASCII letters from `pos` end.
inline qsizetype lettersEnd(QByteArrayView bytes, qsizetype pos)
{
    while (pos < bytes.size() && isAsciiLetter(bytes[pos]))
        ++pos;
    return pos;
}

} // namespace script

// Stepping through code page 932 text as players do: a lead byte and a
// trail byte are one character, so the second byte of a double-byte
// character ("ポ" is 83 7C) is never taken for a mark or a separator.
#pragma once

#include "cp932.h"
#include "number_reading.h"

#include <QByteArrayView>
#include <QString>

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

// Bytes of the script as a message quotes them: decoded from code page
// 932, so that Japanese reads as written. What no font shows is given as
// its bytes, "\xNN": a byte that is no character, and the private-use
// characters (the byte A0, a user's own characters); a control byte is
// shown as "^X", never as itself.
inline QString quotedText(QByteArrayView bytes)
{
    const QString decoded = cp932::decode(bytes);
    QString quoted;
    quoted.reserve(decoded.size());
    for (const QChar ch : decoded) {
        if (ch.unicode() >= 0xE000 && ch.unicode() <= 0xF8FF) {
            for (const char byte : cp932::encode(QStringView(&ch, 1)))
                quoted += QStringLiteral("\\x%1").arg(int(static_cast<unsigned char>(byte)), 2, 16, QLatin1Char('0'));
        } else if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            quoted += QLatin1Char('^') + QChar(ch.unicode() ^ 0x40);
        } else {
            quoted += ch;
        }
    }
    return quoted;
}

} // namespace script

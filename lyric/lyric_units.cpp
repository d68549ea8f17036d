/*
 * Splits a code page 932 lyric line into display units, puts bars around units of several
 * characters and strips bars, always advancing by whole characters.
 */
#include "lyric_units.h"

#include "cp932.h"

namespace lyric {

QList<QByteArray> splitIntoUnits(QByteArrayView lyric)
{
    QList<QByteArray> units;
    qsizetype pos = 0;
    while (pos < lyric.size()) {
        if (lyric[pos] == kDelimiter) {
            // The search starts after the opening bar, so two adjacent bars give an empty unit.
            const qsizetype closing = cp932::nextBar(lyric, pos + 1);
            // An unclosed bar drops itself and everything after it.
            if (closing < 0)
                break;
            units.append(lyric.sliced(pos + 1, closing - pos - 1).toByteArray());
            pos = closing + 1;
        } else {
            const qsizetype next = cp932::nextCharPos(lyric, pos);
            units.append(lyric.sliced(pos, next - pos).toByteArray());
            pos = next;
        }
    }
    return units;
}

QByteArray unitAsWritten(QByteArrayView unit)
{
    if (cp932::countChars(unit) <= 1)
        return unit.toByteArray();
    return kDelimiter + unit.toByteArray() + kDelimiter;
}

QByteArray removeBars(QByteArrayView lyric)
{
    QByteArray kept;
    kept.reserve(lyric.size());
    for (qsizetype pos = 0; pos < lyric.size();) {
        const qsizetype next = cp932::nextCharPos(lyric, pos);
        // Only a character's first byte is tested, so a trail byte equal to the bar is kept.
        if (lyric[pos] != kDelimiter)
            kept.append(lyric.sliced(pos, next - pos));
        pos = next;
    }
    return kept;
}

} // namespace lyric

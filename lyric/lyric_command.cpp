/*
 * Composes timed lyric text: one unit with its underscores, a whole line through a per-unit timer
 * callback, and the text handed back at OK.
 */
#include "lyric_command.h"

#include "lyric_units.h"

namespace lyric {

QByteArray ComposeUnit(QByteArrayView unit, int timing, int lengthIndex, const RestChoice &rests)
{
    // An index outside the ten length buttons, such as -1 for none, yields empty text.
    if (lengthIndex < 0 || lengthIndex >= kNoteLengthCount)
        return {};
    return unitAsWritten(unit) + QByteArray(extraSteps(timing, lengthIndex, rests), '_');
}

QByteArray ConvertLyric(QByteArrayView lyric, const UnitTimer &timeUnit)
{
    QByteArray result;
    for (const QByteArray &unit : splitIntoUnits(lyric)) {
        const std::optional<QByteArray> timed = timeUnit(unit);
        // The first unit without an answer discards everything timed so far.
        if (!timed)
            return {};
        result += *timed;
    }
    return result;
}

QByteArray composeLyricText(QByteArrayView argument, QByteArrayView lyric, QByteArrayView output)
{
    if (output.isEmpty())
        return {};
    if (argument.isEmpty() && !lyric.isEmpty())
        return removeBars(lyric) + "\r\n" + output.toByteArray();
    return output.toByteArray();
}

} // namespace lyric

/*
 * Maps a speed list index to the text it puts in the speed edit and writes the @fade command; an
 * entry without a value marks the typed speed.
 */
#include "fade_command.h"

namespace pixmor {

bool isTypedSpeed(int index)
{
    return index >= 0 && index < int(kFadeSpeeds.size()) && !kFadeSpeeds[size_t(index)].value;
}

QString speedValue(int index)
{
    if (index < 0 || index >= int(kFadeSpeeds.size()) || isTypedSpeed(index))
        return {};
    return QString::fromLatin1(kFadeSpeeds[size_t(index)].value);
}

QString composeFadeCommand(int before, int after, const QString &speed)
{
    return QStringLiteral("@fade(%1,%2,%3) ").arg(before).arg(after).arg(speed);
}

} // namespace pixmor

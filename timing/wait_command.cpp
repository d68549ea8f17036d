/*
 * Builds the @wait command, and the beat text for a trackbar position.
 */
#include "wait_command.h"

namespace timing {

QString beatForTrackbarPosition(int position)
{
    // Position 4, one beat, gives "48".
    return QString::number(position * kBeatValuePerTrackbarStep);
}

QString composeWaitCommand(const QString &bar, const QString &beat)
{
    return QStringLiteral("@wait(") + bar + u',' + beat + QStringLiteral(") ");
}

} // namespace timing

/*
 * Wraps the typed offset text, unchanged, in an @offset command.
 */
#include "offset_command.h"

namespace timing {

QString composeOffsetCommand(const QString &offset)
{
    return QStringLiteral("@offset(") + offset + QStringLiteral(") ");
}

} // namespace timing

/*
 * Formats the @gon command with 1 or 0 for a shown or hidden graphic screen.
 */
#include "gon_command.h"

namespace pixmor {

QString composeGonCommand(bool graphicShown)
{
    return graphicShown ? QStringLiteral("@gon(1) ") : QStringLiteral("@gon(0) ");
}

} // namespace pixmor

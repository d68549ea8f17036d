/*
 * Formats @tcls with all six parameters in order: the four corners, the fill colour and the
 * character code.
 */
#include "tcls_command.h"

namespace text {

QString composeTclsCommand(const TextRectangle &rectangle, const CellFill &fill)
{
    return QStringLiteral("@tcls(%1,%2,%3,%4,%5,%6) ")
        .arg(rectangle.left)
        .arg(rectangle.top)
        .arg(rectangle.right)
        .arg(rectangle.bottom)
        .arg(fill.colour)
        .arg(fill.character);
}

} // namespace text

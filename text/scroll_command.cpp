/*
 * Formats @scroll with all seven parameters in order: the four corners, the direction number, the
 * fill colour and the character code.
 */
#include "scroll_command.h"

namespace text {

QString composeScrollCommand(const TextRectangle &rectangle, int direction, const CellFill &fill)
{
    return QStringLiteral("@scroll(%1,%2,%3,%4,%5,%6,%7) ")
        .arg(rectangle.left)
        .arg(rectangle.top)
        .arg(rectangle.right)
        .arg(rectangle.bottom)
        .arg(direction)
        .arg(fill.colour)
        .arg(fill.character);
}

} // namespace text

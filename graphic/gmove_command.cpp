/*
 * Tests whether a copy's source and destination rectangles overlap on one page, and formats the
 * @gmove command from a GmoveArea.
 */
#include "gmove_command.h"

#include <algorithm>

namespace pixmor {

bool sourceAndDestinationOverlap(const GmoveArea &area)
{
    if (area.sourcePage != area.destinationPage)
        return false;
    // The destination end is the source size shifted, so a source of 10..50 copied to 30 ends at
    // 70.
    const int destinationEndX = area.destinationX + area.sourceEndX - area.sourceStartX;
    const int destinationEndY = area.destinationY + area.sourceEndY - area.sourceStartY;
    // Strict less-than means a source of 10..50 and a destination of 50..90 only touch: 50 < 50
    // fails.
    return std::max(area.sourceStartX, area.destinationX) < std::min(area.sourceEndX, destinationEndX)
        && std::max(area.sourceStartY, area.destinationY) < std::min(area.sourceEndY, destinationEndY);
}

QString composeGmoveCommand(const GmoveArea &area)
{
    return QString::asprintf("@gmove(%3d,%3d,%3d,%3d,%3d,%3d,%d,%d,%d) ", area.sourceStartX,
                             area.sourceStartY, area.sourceEndX, area.sourceEndY,
                             area.destinationX, area.destinationY, area.sourcePage,
                             area.destinationPage, area.kind);
}

} // namespace pixmor

/*
 * Builds the @gcircle series, with centre x, centre y and radius as its stepped values in that
 * order.
 */
#include "gcircle_command.h"

namespace pixmor {

DrawSeries gcircleSeries(const GcircleShape &shape, int colour, int mode, int style, bool semicolon)
{
    return {QByteArrayLiteral("@gcircle"),
            {shape.x, shape.y, shape.radius},
            colour,
            2 * mode,
            style,
            semicolon};
}

} // namespace pixmor

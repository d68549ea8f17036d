/*
 * Packs the four coordinate ranges and the drawing options into a DrawSeries under the @gline
 * name.
 */
#include "gline_command.h"

namespace pixmor {

DrawSeries glineSeries(const GlinePoints &points, int colour, int mode, int style, bool semicolon)
{
    return {QByteArrayLiteral("@gline"),
            {points.startX, points.startY, points.endX, points.endY},
            colour,
            mode,
            style,
            semicolon};
}

} // namespace pixmor

// @gline: a straight line, a rectangle outline or a filled rectangle, from
// a start point to an end point.
#pragma once

#include "draw_series.h"

namespace pixmor {

// The modes, numbered as the dialog's mode list is ordered; the command
// carries the number unchanged.
enum GlineMode : int {
    kGlineLine = 0,
    kGlineRectangle = 1,
    kGlineFilledRectangle = 2,
};

// In the filled mode the third value is a fill colour, not a line style.
inline bool glineFills(int mode) { return mode == kGlineFilledRectangle; }

struct GlinePoints {
    SeriesRange startX, startY, endX, endY;
};

DrawSeries glineSeries(const GlinePoints &points, int colour, int mode, int style, bool semicolon);

} // namespace pixmor

// @gcircle: a circle outline or a filled circle, from a centre and a radius.
#pragma once

#include "draw_series.h"

namespace pixmor {

// The modes, numbered as the dialog's mode list is ordered.
enum GcircleMode : int {
    kGcircleOutline = 0,
    kGcircleFilled = 1,
};

// In the filled mode the third value is a fill colour, not a line style.
inline bool gcircleFills(int mode) { return mode == kGcircleFilled; }

struct GcircleShape {
    SeriesRange x, y, radius;
};

// The command writes the mode doubled: 0 for an outline, 2 for a filled
// circle.
DrawSeries gcircleSeries(const GcircleShape &shape, int colour, int mode, int style,
                         bool semicolon);

} // namespace pixmor

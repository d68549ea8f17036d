// @scroll: moves the contents of a text-screen rectangle by one line or
// column and fills the freed cells.
#pragma once

#include "text_screen.h"

#include <QString>

namespace text {

// The directions, numbered as the dialog's buttons are ordered.
enum ScrollDirection : int {
    kScrollUp = 0,
    kScrollDown = 1,
    kScrollRight = 2,
    kScrollLeft = 3,
};

// "@scroll(x1,y1,x2,y2,direction,colour,character) ", every parameter
// written even where it equals the player's default.
QString composeScrollCommand(const TextRectangle &rectangle, int direction, const CellFill &fill);

} // namespace text

// @tcls: fills a rectangle of the text screen with one character in one
// colour.
#pragma once

#include "text_screen.h"

#include <QString>

namespace text {

// "@tcls(x1,y1,x2,y2,colour,character) ", every parameter written even
// where it equals the player's default.
QString composeTclsCommand(const TextRectangle &rectangle, const CellFill &fill);

} // namespace text

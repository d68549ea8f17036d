// Drawing on one page of the graphic screen as the graphic commands do.
// Coordinates may lie anywhere in the range of int: what falls outside the
// screen is clipped before any pixel is visited, so a huge circle or a line
// from far away costs no more than one across the screen. Each function
// returns how many pixels it wrote, the measure of its work.
#pragma once

#include "screen.h"

#include <cstdint>

namespace preview {

// A straight line, both ends included.
std::int64_t drawLine(GraphicPage &page, int x1, int y1, int x2, int y2, int colour);
// The outline of the rectangle between two corners, in any order.
std::int64_t drawRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour);
std::int64_t fillRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour);
// The circle of the pixels whose centres lie within radius + 1/2 of the
// centre; the outline is its border. A negative radius draws nothing.
std::int64_t drawCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour);
std::int64_t fillCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour);

// A rectangle copied or moved between pages, or on one page.
struct AreaMove {
    int left = 0, top = 0, right = 0, bottom = 0; // the source's corners, included
    int toX = 0, toY = 0;                         // the destination's top left corner
    int fromPage = 0, toPage = 0;
    bool move = false; // the source area not covered by the destination becomes 0
};
// The source is read whole before anything is written, so overlapping
// areas on one page copy as a picture. A source whose end lies before its
// start is an empty area and nothing happens.
std::int64_t moveArea(std::array<GraphicPage, kPageCount> &pages, const AreaMove &area);

} // namespace preview

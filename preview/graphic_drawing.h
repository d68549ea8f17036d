// Drawing on one page of the graphic screen as the graphic commands do.
// Coordinates may lie anywhere in the range of int: what falls outside the
// screen is clipped before any pixel is visited, so a huge circle or a line
// from far away costs no more than one across the screen. Only the planes
// of `planes` (@gmode: bit n of a colour index is plane n) change; the
// others keep their bits. Each function returns how many pixels it wrote,
// the measure of its work.
#pragma once

#include "screen.h"

#include <cstdint>

namespace preview {

inline constexpr int kAllPlanes = 15;

// A straight line, both ends included.
std::int64_t drawLine(GraphicPage &page, int x1, int y1, int x2, int y2, int colour,
                      int planes = kAllPlanes);
// The outline of the rectangle between two corners, in any order, corners
// included.
std::int64_t drawRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour,
                           int planes = kAllPlanes);
std::int64_t fillRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour,
                           int planes = kAllPlanes);
// The circle of radius r around (x, y) is the ellipse inscribed in the box
// from x - r to x + r - 1 and y - r to y + r - 1: 2r pixels across, so a
// radius of 1 is a 2 x 2 spot and 0 draws nothing. The outline is the
// disc's border: its pixels with a neighbour outside it.
std::int64_t drawCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour,
                        int planes = kAllPlanes);
std::int64_t fillCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour,
                        int planes = kAllPlanes);

// A rectangle copied, or exchanged with the one at the destination,
// between pages or on one page.
struct AreaMove {
    int left = 0, top = 0, right = 0, bottom = 0; // the source's corners, included
    int toX = 0, toY = 0;                         // the destination's top left corner
    int fromPage = 0, toPage = 0;
    bool exchange = false;
    int planes = kAllPlanes;
};
// Both areas are read whole before anything is written, so an overlapping
// copy on one page comes out as the picture it was. Only the pixels whose
// source and destination both lie on the screen take part. A source whose
// end lies before its start is an empty area and nothing happens.
std::int64_t moveArea(std::array<GraphicPage, kPageCount> &pages, const AreaMove &area);

} // namespace preview

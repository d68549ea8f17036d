// @gmove: copies or moves a rectangle of the graphic screen from one page
// to a place on the same or the other page.
#pragma once

#include "vram_page.h"

#include <QString>

namespace pixmor {

enum GmoveKind { kCopy = 0, kMove = 1 };

// Ranges of the coordinates that the move/copy dialog accepts. X reaches
// 640, one more than the last column, because its up-down's top position
// is 640.
inline constexpr int kGmoveXMaximum = 640;
inline constexpr int kGmoveYMaximum = 399;

struct GmoveArea {
    int sourceStartX = 0;
    int sourceStartY = 0;
    int sourceEndX = 0;
    int sourceEndY = 0;
    int destinationX = 0;
    int destinationY = 0;
    int sourcePage = kFrontPage;
    int destinationPage = kFrontPage;
    int kind = kCopy;
};

// True when source and destination lie on one page and share an area.
// The destination has the source's size; an empty source (end not after
// start) shares nothing, and rectangles that only touch share nothing.
bool sourceAndDestinationOverlap(const GmoveArea &area);

// "@gmove(Xs,Ys,Xe,Ye,Xd,Yd,src,dst,kind) ", coordinates three wide. The
// destination end is never part of the command.
QString composeGmoveCommand(const GmoveArea &area);

} // namespace pixmor

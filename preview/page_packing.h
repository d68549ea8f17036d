// A page packed for keeping: runs of one colour, which is what drawn
// pictures mostly are, take two bytes each. A kept screen of the history
// holds its pages so, a few kilobytes instead of 256,000 bytes each.
#pragma once

#include "screen.h"

#include <QByteArray>

namespace preview {

// Runs of 3 to 129 equal pixels as (126 + length, colour); other pixels as
// (length - 1, pixels...) for up to 128 of them. A blank page packs to the
// empty array.
QByteArray packPage(const GraphicPage &page);
GraphicPage unpackPage(const QByteArray &packed);

} // namespace preview

// The graphic screen as a picture: one page in the colours of the palette.
#pragma once

#include "screen.h"

#include <QImage>

namespace preview {

// 640 x 400, RGB32: each pixel its palette colour, each channel 0-15
// spread over 0-255 (v * 17). All black while the graphic screen is off.
QImage graphicPicture(const Screen &screen, int page);

} // namespace preview

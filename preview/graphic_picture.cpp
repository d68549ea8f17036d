/*
 * Turns one page of the screen into a kScreenWidth by kScreenHeight RGB32 image. The sixteen
 * palette entries are converted once, and then the low four bits of each pixel pick one of them.
 */
#include "graphic_picture.h"

#include <algorithm>

namespace preview {

QImage graphicPicture(const Screen &screen, int page)
{
    QImage picture(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    if (!screen.graphicsOn) {
        picture.fill(Qt::black);
        return picture;
    }
    QRgb colours[16];
    for (int index = 0; index < 16; ++index) {
        const PaletteColour &colour = screen.palette[size_t(index)];
        colours[index] = qRgb(colour.red * 17, colour.green * 17, colour.blue * 17);
    }
    // An out-of-range page number is clamped, so -1 shows page 0 and too large a number shows the
    // last page.
    const GraphicPage &pixels = screen.pages[size_t(std::clamp(page, 0, kPageCount - 1))];
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t *from = pixels.row(y);
        auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < kScreenWidth; ++x)
            to[x] = colours[from[x] & 15];
    }
    return picture;
}

} // namespace preview

// Pictures for the converter's tests: smooth and photo-like, so that 16
// colours do not hold them and dithering shows.
#pragma once

#include <QImage>

#include <cmath>

namespace narumo::testing {

inline QImage photoLikePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x - width * 0.6, dy = y - height * 0.4;
            const double glow = std::exp(-(dx * dx + dy * dy) / (width * height * 0.05));
            image.setPixel(x, y, qRgb(int(40 + 150.0 * x / width + 60 * glow), int(60 + 120.0 * y / height + 50 * glow),
                                      int(200 - 120.0 * x / width + 40 * std::sin(y * 0.2))));
        }
    }
    return image;
}

} // namespace narumo::testing

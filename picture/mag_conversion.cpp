/*
 * Takes any picture to the 16-colour strip a MAG file stores, and back to the screen a player
 * shows. fitToScreen flattens the picture to opaque sRGB RGBA of at most 640 × 400, and
 * preparePicture hands those bytes to reduceToMagColours. The place functions need only the fitted
 * size; magImageAt wraps the reduced pixels at a place. screenShowing draws a decoded MagPicture
 * as the player would.
 */
#include "mag_conversion.h"

#include "conversion_messages.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>

namespace picture {
namespace {

// Level v shows as v × 0x11, so level 15 shows as 255.
constexpr int kLevelStep = 0x11;
// A strip starts on a multiple of 8 columns, so a picture placed on one has no left padding.
constexpr int kColumnAlignment = 8;

const QSize kScreenSize(kScreenWidth, kScreenHeight);

QSize fittedSize(QSize size)
{
    // A picture that already fits keeps its size, so shrunk() stays false and note() is empty.
    if (size.width() <= kScreenWidth && size.height() <= kScreenHeight)
        return size;
    // A very long, thin picture keeps at least one row or column.
    return size.scaled(kScreenSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QRgb shown(const MagColour &colour)
{
    return qRgb(colour.red * kLevelStep, colour.green * kLevelStep, colour.blue * kLevelStep);
}

} // namespace

FittedPicture fitToScreen(const QImage &source)
{
    FittedPicture fitted;
    fitted.originalSize = source.size();
    if (source.isNull())
        return fitted;
    QImage colours = source.convertToFormat(QImage::Format_ARGB32);
    // The colour space is converted only when it is known and is not already sRGB.
    if (colours.colorSpace().isValid() && colours.colorSpace() != QColorSpace::SRgb)
        colours.convertToColorSpace(QColorSpace::SRgb);
    // Drawing over black flattens alpha: transparent pixels come out black. The painter's scope
    // ends it before opaque is scaled or copied.
    QImage opaque(colours.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, colours);
    }
    // For example, 1280 × 1000 scales by min(0.5, 0.4) to 512 × 400.
    const QSize size = fittedSize(opaque.size());
    if (size != opaque.size())
        opaque = opaque.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.image = opaque.convertToFormat(QImage::Format_RGBA8888);
    return fitted;
}

QString PreparedPicture::note() const
{
    if (!fitted.shrunk())
        return {};
    return messages::kShrunk.arg(fitted.originalSize.width())
        .arg(fitted.originalSize.height())
        .arg(fitted.image.width())
        .arg(fitted.image.height());
}

std::variant<PreparedPicture, QString> preparePicture(const QImage &source, bool dither)
{
    PreparedPicture prepared;
    prepared.fitted = fitToScreen(source);
    const QImage &image = prepared.fitted.image;
    if (image.isNull())
        return messages::kReductionBadSize.arg(source.width()).arg(source.height());
    // Rows of a QImage are padded to 4 bytes, which RGBA rows already are.
    const std::span<const std::uint8_t> rgba(image.constBits(), std::size_t(image.sizeInBytes()));
    ColourReduction reduction = reduceToMagColours(rgba, image.width(), image.height(), dither);
    if (!reduction.ok())
        return reduction.message;
    prepared.reduced = std::move(*reduction.picture);
    return prepared;
}

QPoint suggestedPlace(QSize size)
{
    const QPoint last = lastPlace(size);
    // For example, a 200 × 100 picture has last (440, 300), so x = 220 rounded down to 216 and y =
    // 150; max keeps a picture larger than the screen at 0.
    const int x = std::max(0, last.x() / 2) / kColumnAlignment * kColumnAlignment;
    return {x, std::max(0, last.y() / 2)};
}

QPoint lastPlace(QSize size)
{
    return {kScreenWidth - size.width(), kScreenHeight - size.height()};
}

QString placeProblem(QSize size, QPoint place)
{
    const QPoint last = lastPlace(size);
    // x is checked first, so only one problem is reported.
    if (place.x() < 0 || place.x() > last.x())
        return messages::kXOffScreen.arg(place.x()).arg(last.x()).arg(size.width());
    if (place.y() < 0 || place.y() > last.y())
        return messages::kYOffScreen.arg(place.y()).arg(last.y()).arg(size.height());
    return {};
}

MagImage magImageAt(const ReducedPicture &picture, QPoint place)
{
    MagImage image;
    image.x0 = place.x();
    image.y0 = place.y();
    image.width = picture.width;
    image.height = picture.height;
    image.pixels = picture.indices;
    image.palette = picture.palette;
    // Colour 0 matches the screen that screenShowing clears to colour 0.
    image.paddingIndex = 0;
    return image;
}

QImage screenShowing(const MagPicture &picture)
{
    QImage screen(kScreenSize, QImage::Format_RGB32);
    screen.fill(shown(picture.palette[0]));
    const int left = picture.stripLeft();
    // Drawing starts at stripLeft, so left padding shows; it stops at x1 or the screen edge. For
    // example, x0 = 13 and x1 = 112 give left 8 and 105 columns.
    const int columns = std::min(picture.x1 + 1, kScreenWidth) - left;
    const int rows = std::min(picture.y1 + 1, kScreenHeight) - picture.y0;
    for (int row = 0; row < rows; ++row) {
        auto *line = reinterpret_cast<QRgb *>(screen.scanLine(picture.y0 + row));
        for (int column = 0; column < columns; ++column)
            line[left + column] = shown(picture.palette[picture.stripPixel(column, row)]);
    }
    return screen;
}

} // namespace picture

#include "graphic_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace preview {
namespace {

using Wide = std::int64_t;

constexpr Wide kLastX = kScreenWidth - 1;
constexpr Wide kLastY = kScreenHeight - 1;

// Pixels [x1, x2] of row y, clipped.
Wide fillSpan(GraphicPage &page, Wide y, Wide x1, Wide x2, int colour)
{
    if (y < 0 || y > kLastY)
        return 0;
    x1 = std::max<Wide>(x1, 0);
    x2 = std::min(x2, kLastX);
    if (x1 > x2)
        return 0;
    std::memset(page.mutableRow(int(y)) + x1, colour & 15, size_t(x2 - x1 + 1));
    return x2 - x1 + 1;
}

Wide floorDiv(__int128 numerator, Wide denominator)
{
    __int128 quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return Wide(quotient);
}

// The line along its major axis: for each step i from the start, the minor
// coordinate is minor1 + round(i * dMinor / dMajor), halves rounded up.
// Only the steps whose major coordinate lies in [0, majorLast] are taken.
template <typename Plot>
Wide walkLine(Wide major1, Wide minor1, Wide major2, Wide minor2, Wide majorLast, Plot plot)
{
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const Wide first = std::max<Wide>(major1, 0);
    const Wide last = std::min(major2, majorLast);
    if (first > last)
        return 0;
    const Wide dMajor = major2 - major1;
    const Wide dMinor = minor2 - minor1;
    if (dMajor == 0)
        return plot(first, minor1);
    // numerator = 2 i dMinor + dMajor = quotient * 2 dMajor + rest, 0 <= rest < 2 dMajor
    const Wide twiceMajor = 2 * dMajor;
    const __int128 numerator = __int128(2) * (first - major1) * dMinor + dMajor;
    Wide quotient = floorDiv(numerator, twiceMajor);
    Wide rest = Wide(numerator - __int128(quotient) * twiceMajor);
    const Wide step = 2 * dMinor; // |step| <= twiceMajor
    Wide written = 0;
    for (Wide major = first;; ++major) {
        written += plot(major, minor1 + quotient);
        if (major == last)
            break;
        rest += step;
        if (rest >= twiceMajor) {
            rest -= twiceMajor;
            ++quotient;
        } else if (rest < 0) {
            rest += twiceMajor;
            --quotient;
        }
    }
    return written;
}

Wide plotPixel(GraphicPage &page, Wide x, Wide y, int colour)
{
    if (x < 0 || x > kLastX || y < 0 || y > kLastY)
        return 0;
    page.setPixel(int(x), int(y), colour);
    return 1;
}

std::uint64_t squareRootFloor(std::uint64_t value)
{
    auto root = std::uint64_t(std::sqrt(static_cast<long double>(value)));
    while (root > 0 && __int128(root) * root > value)
        --root;
    while (__int128(root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

// The half width of the circle's row at distance dy from the centre: the
// largest x with x^2 + dy^2 <= (radius + 1/2)^2, or -1 beyond the circle.
Wide halfWidth(Wide radius, Wide dy)
{
    if (dy > radius)
        return -1;
    const __int128 diameter = 2 * __int128(radius) + 1;
    const __int128 room = diameter * diameter - 4 * __int128(dy) * dy;
    return Wide(squareRootFloor(std::uint64_t(room / 4)));
}

// Calls span(y, innerHalfWidth, outerHalfWidth) for every row of the
// screen the circle reaches.
template <typename Span>
Wide forCircleRows(Wide centreY, Wide radius, Span span)
{
    if (radius < 0)
        return 0;
    const Wide top = std::max<Wide>(centreY - radius, 0);
    const Wide bottom = std::min(centreY + radius, kLastY);
    Wide written = 0;
    for (Wide y = top; y <= bottom; ++y) {
        const Wide dy = y > centreY ? y - centreY : centreY - y;
        written += span(y, dy);
    }
    return written;
}

} // namespace

std::int64_t drawLine(GraphicPage &page, int x1, int y1, int x2, int y2, int colour)
{
    const Wide dx = Wide(x2) - x1;
    const Wide dy = Wide(y2) - y1;
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
        return walkLine(x1, y1, x2, y2, kLastX,
                        [&](Wide x, Wide y) { return plotPixel(page, x, y, colour); });
    return walkLine(y1, x1, y2, x2, kLastY,
                    [&](Wide y, Wide x) { return plotPixel(page, x, y, colour); });
}

std::int64_t drawRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour)
{
    const Wide left = std::min(x1, x2), right = std::max(x1, x2);
    const Wide top = std::min(y1, y2), bottom = std::max(y1, y2);
    Wide written = fillSpan(page, top, left, right, colour);
    if (bottom != top)
        written += fillSpan(page, bottom, left, right, colour);
    for (Wide y = std::max<Wide>(top + 1, 0); y <= std::min(bottom - 1, kLastY); ++y) {
        written += fillSpan(page, y, left, left, colour);
        if (right != left)
            written += fillSpan(page, y, right, right, colour);
    }
    return written;
}

std::int64_t fillRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour)
{
    const Wide left = std::min(x1, x2), right = std::max(x1, x2);
    Wide written = 0;
    for (Wide y = std::max<Wide>(std::min(y1, y2), 0); y <= std::min<Wide>(std::max(y1, y2), kLastY);
         ++y)
        written += fillSpan(page, y, left, right, colour);
    return written;
}

std::int64_t drawCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour)
{
    const Wide cx = centreX;
    return forCircleRows(centreY, radius, [&](Wide y, Wide dy) {
        // The border: the row's pixels that have no neighbour inside the
        // circle on the side away from the centre.
        const Wide outer = halfWidth(radius, dy);
        const Wide inner = std::min(outer, halfWidth(radius, dy + 1) + 1);
        Wide written = fillSpan(page, y, cx + inner, cx + outer, colour);
        if (inner > 0)
            written += fillSpan(page, y, cx - outer, cx - inner, colour);
        else
            written += fillSpan(page, y, cx - outer, cx - 1, colour);
        return written;
    });
}

std::int64_t fillCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour)
{
    const Wide cx = centreX;
    return forCircleRows(centreY, radius, [&](Wide y, Wide dy) {
        const Wide outer = halfWidth(radius, dy);
        return fillSpan(page, y, cx - outer, cx + outer, colour);
    });
}

std::int64_t moveArea(std::array<GraphicPage, kPageCount> &pages, const AreaMove &area)
{
    if (area.right < area.left || area.bottom < area.top || area.fromPage < 0 ||
        area.fromPage >= kPageCount || area.toPage < 0 || area.toPage >= kPageCount)
        return 0;
    // The part of the source on the screen, and where it lands.
    Wide left = area.left, top = area.top, toX = area.toX, toY = area.toY;
    if (left < 0) {
        toX -= left;
        left = 0;
    }
    if (top < 0) {
        toY -= top;
        top = 0;
    }
    const Wide right = std::min<Wide>(area.right, kLastX);
    const Wide bottom = std::min<Wide>(area.bottom, kLastY);
    if (left > right || top > bottom)
        return 0;
    const Wide width = right - left + 1;
    const Wide height = bottom - top + 1;

    GraphicPage &from = pages[size_t(area.fromPage)];
    std::vector<std::uint8_t> picture(size_t(width * height));
    for (Wide row = 0; row < height; ++row)
        std::memcpy(picture.data() + row * width, from.row(int(top + row)) + left, size_t(width));
    Wide written = 0;
    if (area.move) {
        for (Wide row = 0; row < height; ++row)
            written += fillSpan(from, top + row, left, right, 0);
    }

    GraphicPage &to = pages[size_t(area.toPage)];
    const Wide firstColumn = std::max<Wide>(0, -toX);
    const Wide lastColumn = std::min(width - 1, kLastX - toX);
    if (firstColumn > lastColumn)
        return written;
    for (Wide row = std::max<Wide>(0, -toY); row < height && toY + row <= kLastY; ++row) {
        std::memcpy(to.mutableRow(int(toY + row)) + toX + firstColumn,
                    picture.data() + row * width + firstColumn, size_t(lastColumn - firstColumn + 1));
        written += lastColumn - firstColumn + 1;
    }
    return written;
}

} // namespace preview

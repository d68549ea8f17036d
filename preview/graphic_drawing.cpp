/*
 * Draws lines, rectangle outlines and fills, circle outlines and discs, and area moves onto
 * graphic pages holding four colour bits per pixel, clipped to the screen; each function returns
 * the number of pixels it wrote. fillSpan does all the writing except moveArea's own row copy.
 * Both write the colour only into the planes whose bits are set and keep the old pixel's other
 * bits. Coordinates are widened to 64 bits, and products to 128 bits, so that any int input is
 * clipped instead of overflowing. Circles are built row by row from an exact integer test in half
 * pixels.
 */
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

std::uint8_t blend(std::uint8_t old, int colour, int planes)
{
    // planes masks the four colour bits: old 1010, colour 0101 and planes 0011 keep 1000 from old
    // and take 01 from colour, giving 1001.
    return std::uint8_t((old & ~planes & 15) | (colour & planes & 15));
}

// Pixels [x1, x2] of row y, clipped.
Wide fillSpan(GraphicPage &page, Wide y, Wide x1, Wide x2, int colour, int planes)
{
    if (y < 0 || y > kLastY || (planes & 15) == 0)
        return 0;
    x1 = std::max<Wide>(x1, 0);
    x2 = std::min(x2, kLastX);
    if (x1 > x2)
        return 0;
    std::uint8_t *row = page.mutableRow(int(y));
    if ((planes & 15) == 15) {
        // With every plane writable, the old pixel does not matter, so the row is filled outright.
        std::memset(row + x1, colour & 15, size_t(x2 - x1 + 1));
    } else {
        for (Wide x = x1; x <= x2; ++x)
            row[x] = blend(row[x], colour, planes);
    }
    return x2 - x1 + 1;
}

Wide floorDiv(__int128 numerator, Wide denominator)
{
    // C++ division truncates toward zero, and this corrects it to round down: -7 / 2 gives -3 with
    // remainder -1, corrected to -4.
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
    // Only the major axis is clipped here; each point's minor coordinate is clipped by plot,
    // through fillSpan.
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
    // The minor offset at the first step after clipping is computed directly instead of walked. 2
    // i dMinor can pass 64 bits, because coordinate differences reach 2^32.
    const __int128 numerator = __int128(2) * (first - major1) * dMinor + dMajor;
    Wide quotient = floorDiv(numerator, twiceMajor);
    Wide rest = Wide(numerator - __int128(quotient) * twiceMajor);
    const Wide step = 2 * dMinor; // |step| <= twiceMajor
    Wide written = 0;
    for (Wide major = first;; ++major) {
        written += plot(major, minor1 + quotient);
        if (major == last)
            break;
        // From (0,0) to (4,1): twiceMajor 8, step 2 and rest starting at 4 give rests 4, 6, 0, 2,
        // 4 and y values 0, 0, 1, 1, 1. At i = 2 the half is rounded up.
        rest += step;
        // Because |step| <= twiceMajor, one correction per step keeps rest in [0, twiceMajor).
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

std::uint64_t squareRootFloor(std::uint64_t value)
{
    // The floating-point estimate can be off for large values; the two loops bring it to the exact
    // floor.
    auto root = std::uint64_t(std::sqrt(static_cast<long double>(value)));
    while (root > 0 && __int128(root) * root > value)
        --root;
    while (__int128(root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

// Pixel px lies in the circle when its centre does: measured in half
// pixels from the circle's centre at (x, y), s = 2(px - x) + 1 and
// t = 2(py - y) + 1 give s^2 + t^2 <= (2r)^2. A row at odd distance t thus
// holds the pixels x - a to x + a - 1, a = (floor(sqrt(4r^2 - t^2)) + 1) / 2,
// and none beyond |t| = 2r - 1.
Wide halfSpan(Wide radius, Wide t)
{
    // With radius 2: t 1 gives floor(sqrt(15)) = 3 and a = 2, so pixels x-2..x+1; t 3 gives
    // sqrt(7) -> 2 and a = 1, so x-1..x; t 5 gives none.
    if (t > 2 * radius - 1)
        return 0;
    return Wide(squareRootFloor(std::uint64_t(4 * radius * radius - t * t)) + 1) / 2;
}

// Calls span(y, t) for every row of the screen the circle reaches.
template <typename Span>
Wide forCircleRows(Wide centreY, Wide radius, Span span)
{
    if (radius <= 0)
        return 0;
    const Wide top = std::max<Wide>(centreY - radius, 0);
    // The rows run from centreY - r to centreY + r - 1, 2r rows in all, with the top and bottom
    // rows both at |t| = 2r - 1; rows above and below the centre mirror, so only |t| is passed on.
    const Wide bottom = std::min(centreY + radius - 1, kLastY);
    Wide written = 0;
    for (Wide y = top; y <= bottom; ++y) {
        const Wide t = 2 * (y - centreY) + 1;
        written += span(y, t < 0 ? -t : t);
    }
    return written;
}

} // namespace

std::int64_t drawLine(GraphicPage &page, int x1, int y1, int x2, int y2, int colour, int planes)
{
    const auto plot = [&](Wide x, Wide y) { return fillSpan(page, y, x, x, colour, planes); };
    const Wide dx = Wide(x2) - x1;
    const Wide dy = Wide(y2) - y1;
    // Walking along the axis that changes more writes one pixel per step with no gaps; ties go
    // along x.
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
        return walkLine(x1, y1, x2, y2, kLastX, plot);
    return walkLine(y1, x1, y2, x2, kLastY, [&](Wide y, Wide x) { return plot(x, y); });
}

std::int64_t drawRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour, int planes)
{
    const Wide left = std::min(x1, x2), right = std::max(x1, x2);
    const Wide top = std::min(y1, y2), bottom = std::max(y1, y2);
    Wide written = fillSpan(page, top, left, right, colour, planes);
    // A one-row rectangle writes its row once, and a one-column rectangle writes its side column
    // once.
    if (bottom != top)
        written += fillSpan(page, bottom, left, right, colour, planes);
    // The side rows are clipped here, so a tall rectangle reaching off the screen does not loop
    // over rows that fillSpan would drop anyway.
    for (Wide y = std::max<Wide>(top + 1, 0); y <= std::min(bottom - 1, kLastY); ++y) {
        written += fillSpan(page, y, left, left, colour, planes);
        if (right != left)
            written += fillSpan(page, y, right, right, colour, planes);
    }
    return written;
}

std::int64_t fillRectangle(GraphicPage &page, int x1, int y1, int x2, int y2, int colour, int planes)
{
    const Wide left = std::min(x1, x2), right = std::max(x1, x2);
    Wide written = 0;
    for (Wide y = std::max<Wide>(std::min(y1, y2), 0); y <= std::min<Wide>(std::max(y1, y2), kLastY);
         ++y)
        written += fillSpan(page, y, left, right, colour, planes);
    return written;
}

std::int64_t drawCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour, int planes)
{
    const Wide x = centreX;
    return forCircleRows(centreY, radius, [&](Wide y, Wide t) {
        // The row's pixels that the row further out does not cover, and
        // its two ends.
        const Wide outer = halfSpan(radius, t);
        // Each side draws from the next row out's half width, plus one so that it keeps at least
        // its end pixel, to its own. With radius 2, row t 1: outer 2 and inner min(2, 1 + 1) = 2
        // give pixels x+1 and x-2. Row t 3: outer 1 and inner 1 give pixels x and x-1.
        const Wide inner = std::min(outer, halfSpan(radius, t + 2) + 1);
        Wide written = fillSpan(page, y, x + inner - 1, x + outer - 1, colour, planes);
        written += fillSpan(page, y, x - outer, x - inner, colour, planes);
        return written;
    });
}

std::int64_t fillCircle(GraphicPage &page, int centreX, int centreY, int radius, int colour, int planes)
{
    const Wide x = centreX;
    return forCircleRows(centreY, radius, [&](Wide y, Wide t) {
        const Wide outer = halfSpan(radius, t);
        // x - outer to x + outer - 1 is 2 outer pixels, symmetric about the boundary left of
        // column x.
        return fillSpan(page, y, x - outer, x + outer - 1, colour, planes);
    });
}

std::int64_t moveArea(std::array<GraphicPage, kPageCount> &pages, const AreaMove &area)
{
    if (area.right < area.left || area.bottom < area.top || area.fromPage < 0 ||
        area.fromPage >= kPageCount || area.toPage < 0 || area.toPage >= kPageCount)
        return 0;
    // The offsets into the area at which both ends lie on the screen.
    const Wide width = Wide(area.right) - area.left + 1;
    const Wide height = Wide(area.bottom) - area.top + 1;
    // The offsets clip source and destination together, so a pixel moves only when both of its
    // ends are on the screen: left -5 with toX 10 starts at offset 5.
    const Wide firstColumn = std::max<Wide>({0, -Wide(area.left), -Wide(area.toX)});
    const Wide lastColumn = std::min<Wide>({width - 1, kLastX - area.left, kLastX - area.toX});
    const Wide firstRow = std::max<Wide>({0, -Wide(area.top), -Wide(area.toY)});
    const Wide lastRow = std::min<Wide>({height - 1, kLastY - area.top, kLastY - area.toY});
    if (firstColumn > lastColumn || firstRow > lastRow || (area.planes & 15) == 0)
        return 0;
    const Wide columns = lastColumn - firstColumn + 1;
    const Wide rows = lastRow - firstRow + 1;

    const auto read = [&](const GraphicPage &page, Wide x, Wide y) {
        std::vector<std::uint8_t> block(size_t(columns * rows));
        for (Wide row = 0; row < rows; ++row)
            std::memcpy(block.data() + row * columns, page.row(int(y + row)) + x, size_t(columns));
        return block;
    };
    const bool allPlanes = (area.planes & 15) == 15;
    const auto write = [&](GraphicPage &page, Wide x, Wide y, const std::vector<std::uint8_t> &block) {
        for (Wide row = 0; row < rows; ++row) {
            std::uint8_t *to = page.mutableRow(int(y + row)) + x;
            const std::uint8_t *from = block.data() + row * columns;
            if (allPlanes) {
                std::memcpy(to, from, size_t(columns));
                continue;
            }
            for (Wide column = 0; column < columns; ++column)
                to[column] = blend(to[column], from[column], area.planes);
        }
        return columns * rows;
    };

    const Wide fromX = area.left + firstColumn, fromY = area.top + firstRow;
    const Wide toX = area.toX + firstColumn, toY = area.toY + firstRow;
    GraphicPage &from = pages[size_t(area.fromPage)];
    GraphicPage &to = pages[size_t(area.toPage)];
    // The source is copied out before any write, so an area moved onto itself on the same page
    // copies its pixels as they were before the move.
    const std::vector<std::uint8_t> source = read(from, fromX, fromY);
    if (!area.exchange)
        return write(to, toX, toY, source);
    const std::vector<std::uint8_t> destination = read(to, toX, toY);
    // Both blocks are read before either write, so each side receives the other's earlier pixels,
    // under the same plane mask.
    return write(to, toX, toY, source) + write(from, fromX, fromY, destination);
}

} // namespace preview

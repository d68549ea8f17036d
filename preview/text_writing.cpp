/*
 * Keeps the text screen's cells, cursor and attribute as a terminal would. writeText sends ESC to
 * runEscape, control bytes to moveByControl and every other byte into cells, wrapping and
 * scrolling through newLine. Every write calls breakCharacterAt on the cells it covers, and
 * fillCells and scrollCells mend each row afterwards, so a Left half stays only beside its Right
 * half. setAttribute sets the colour and reverse flag that later writes copy into each cell.
 */
#include "text_writing.h"

#include "piece_text.h"
#include "text_escapes.h"

#include <algorithm>

namespace preview {
namespace {

using script::isTrailByte;

constexpr unsigned char kEscape = 0x1B;
constexpr std::uint8_t kWhite = 7;

// Keeps the attribute, so a broken half becomes a blank of the same colour.
TextCell blankLike(const TextCell &cell)
{
    TextCell blank = cell;
    blank.code = ' ';
    blank.half = TextCell::Half::Whole;
    return blank;
}

// A cell about to be overwritten: the other half of the character it
// belongs to becomes a blank.
void breakCharacterAt(TextScreen &text, int column, int row)
{
    const TextCell &cell = text.cell(column, row);
    if (cell.half == TextCell::Half::Left && column + 1 < kTextColumns)
        text.cell(column + 1, row) = blankLike(text.cell(column + 1, row));
    else if (cell.half == TextCell::Half::Right && column > 0)
        text.cell(column - 1, row) = blankLike(text.cell(column - 1, row));
}

// Halves cut from their partners by a fill or a scroll become blanks.
void mendHalves(TextScreen &text, int row)
{
    for (int column = 0; column < kTextColumns; ++column) {
        TextCell &cell = text.cell(column, row);
        if (cell.half == TextCell::Half::Left) {
            // A Left followed by a Right is one pair and is skipped; any other half has lost its
            // partner. Example: halves L R R at columns 0-2 keep columns 0-1 and blank column 2.
            if (column + 1 < kTextColumns &&
                text.cell(column + 1, row).half == TextCell::Half::Right) {
                ++column; // a whole pair
                continue;
            }
            cell = blankLike(cell);
        } else if (cell.half == TextCell::Half::Right) {
            cell = blankLike(cell); // no Left before it, or the pair was taken above
        }
    }
}

// CR, BS and TAB move the cursor; other control bytes do nothing.
void moveByControl(TextScreen &text, unsigned char byte)
{
    constexpr int kTabStop = 8;
    switch (byte) {
    case '\r':
        text.cursorColumn = 0;
        break;
    case '\b':
        // The column is held at 79 first, so BS from the pending column 80 lands on 78; at 0 it
        // stays 0.
        text.cursorColumn = std::max(std::min(text.cursorColumn, kTextColumns - 1) - 1, 0);
        break;
    case '\t':
        // Example: 13 goes to 16 and 8 to 16; 72 or more gives 80, so the next printable byte
        // wraps.
        text.cursorColumn = std::min((text.cursorColumn / kTabStop + 1) * kTabStop, kTextColumns);
        break;
    default:
        break;
    }
}

void scrollScreenUp(TextScreen &text)
{
    // Copying forward works because each destination lies before its source. The bottom row gets
    // default cells, not the current attribute.
    std::copy(text.cells.begin() + kTextColumns, text.cells.end(), text.cells.begin());
    std::fill(text.cells.end() - kTextColumns, text.cells.end(), TextCell{});
}

} // namespace

void newLine(TextScreen &text)
{
    text.cursorColumn = 0;
    if (text.cursorRow >= kTextRows - 1) {
        text.cursorRow = kTextRows - 1;
        scrollScreenUp(text);
    } else {
        ++text.cursorRow;
    }
}

void writeText(TextScreen &text, QByteArrayView bytes)
{
    for (qsizetype pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte == kEscape) {
            pos = runEscape(text, bytes, pos);
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            moveByControl(text, byte);
            ++pos;
            continue;
        }
        // A lead byte without a valid trail byte after it is written as a single cell.
        const bool wide = cp932::isLeadByte(byte) && pos + 1 < bytes.size() &&
                          isTrailByte(static_cast<unsigned char>(bytes[pos + 1]));
        const int width = wide ? 2 : 1;
        // Example: at column 79 a double-byte character wraps (79 + 2 > 80), but a single byte
        // still fits.
        if (text.cursorColumn + width > kTextColumns)
            newLine(text);
        const int column = text.cursorColumn;
        const int row = text.cursorRow;
        TextCell cell;
        cell.colour = text.colour;
        cell.reverse = text.reverse;
        if (wide) {
            cell.code = std::uint16_t(byte << 8 | static_cast<unsigned char>(bytes[pos + 1]));
            // Both covered cells may belong to other characters, so each one's partner is blanked
            // first.
            breakCharacterAt(text, column, row);
            breakCharacterAt(text, column + 1, row);
            cell.half = TextCell::Half::Left;
            text.cell(column, row) = cell;
            cell.half = TextCell::Half::Right;
            text.cell(column + 1, row) = cell;
        } else {
            cell.code = byte;
            breakCharacterAt(text, column, row);
            text.cell(column, row) = cell;
        }
        // The cursor may stay at 80; the wrap waits for the next printable byte.
        text.cursorColumn += width;
        pos += width;
    }
}

void setAttribute(TextScreen &text, int value)
{
    // 16-23 give the colours in the order of the old colour bits: blue
    // before green.
    static constexpr std::uint8_t kOldOrder[] = {0, 1, 4, 5, 2, 3, 6, 7};
    // Example: 42 gives colour 2, reversed; 18 gives kOldOrder[2] = 4, not reversed; 99 gives
    // white.
    text.reverse = value >= 40 && value <= 47;
    if (value >= 30 && value <= 37)
        text.colour = std::uint8_t(value - 30);
    else if (value >= 40 && value <= 47)
        text.colour = std::uint8_t(value - 40);
    else if (value >= 16 && value <= 23)
        text.colour = kOldOrder[value - 16];
    else
        text.colour = kWhite;
}

void fillCells(TextScreen &text, const CellArea &area, const TextCell &fill)
{
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right; ++column)
            text.cell(column, row) = fill;
        // The fill can cut a double-byte character at the area's edge.
        mendHalves(text, row);
    }
}

void scrollCells(TextScreen &text, const CellArea &area, ScrollDirection direction,
                 const TextCell &fill)
{
    // Each direction walks away from the edge that gets the fill, so every cell is read before it
    // is overwritten.
    switch (direction) {
    case ScrollDirection::Up:
        for (int row = area.top; row <= area.bottom; ++row) {
            for (int column = area.left; column <= area.right; ++column)
                text.cell(column, row) = row < area.bottom ? text.cell(column, row + 1) : fill;
        }
        break;
    case ScrollDirection::Down:
        for (int row = area.bottom; row >= area.top; --row) {
            for (int column = area.left; column <= area.right; ++column)
                text.cell(column, row) = row > area.top ? text.cell(column, row - 1) : fill;
        }
        break;
    case ScrollDirection::Right:
        for (int row = area.top; row <= area.bottom; ++row) {
            for (int column = area.right; column >= area.left; --column)
                text.cell(column, row) = column > area.left ? text.cell(column - 1, row) : fill;
        }
        break;
    case ScrollDirection::Left:
        for (int row = area.top; row <= area.bottom; ++row) {
            for (int column = area.left; column <= area.right; ++column)
                text.cell(column, row) = column < area.right ? text.cell(column + 1, row) : fill;
        }
        break;
    }
    // Shifting can separate halves at the area's edges, so every row of the area is mended.
    for (int row = area.top; row <= area.bottom; ++row)
        mendHalves(text, row);
}

void resetText(TextScreen &text)
{
    text = TextScreen{};
}

} // namespace preview

// The player's text screen: 80 columns by 25 rows, both counted from 1,
// with eight colours that each can also be shown reversed.
#pragma once

#include <QRgb>
#include <array>

namespace text {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// A rectangle of character cells, both corners included.
struct TextRectangle {
    int left;
    int top;
    int right;
    int bottom;
};

inline constexpr TextRectangle kWholeScreen{1, 1, kColumns, kRows};

// Whether the first corner lies neither right of nor below the second.
bool isOrdered(const TextRectangle &rectangle);

// The eight colours, numbered as the players number them: 0 black to 7
// white.
struct TextColour {
    const char16_t *name;
    QRgb swatch;
};

inline constexpr std::array<TextColour, 8> kTextColours{{
    {u"黒", qRgb(0, 0, 0)},
    {u"赤", qRgb(255, 0, 0)},
    {u"緑", qRgb(0, 255, 0)},
    {u"黄", qRgb(255, 255, 0)},
    {u"青", qRgb(0, 0, 255)},
    {u"紫", qRgb(255, 0, 255)},
    {u"水色", qRgb(0, 255, 255)},
    {u"白", qRgb(255, 255, 255)},
}};

// The colour of the cells that a rectangle command fills: 0 to 7 for the
// colours, 8 to 15 for the same colours reversed.
int cellColour(int colour, bool reverse);

// What the cells that a rectangle command clears or frees receive: a cell
// colour and a character code.
struct CellFill {
    int colour;
    int character;
};

} // namespace text

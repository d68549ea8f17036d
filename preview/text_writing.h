// The text screen's own operations: writing code page 932 text at the
// cursor as a terminal takes it (control bytes and escape sequences
// included), the line end, and filling or scrolling a rectangle of cells.
// No operation writes outside the 80 x 25 cells, and none leaves half of a
// double-byte character behind: a half whose partner was overwritten
// becomes a blank.
#pragma once

#include "screen.h"

#include <QByteArrayView>

namespace preview {

// Writes the text at the cursor in the current attribute. A double-byte
// character that would start in the last column goes to the next row;
// writing past the last column goes on at the start of the next row, and
// past the last row scrolls the screen up. CR returns to the first column,
// BS goes one column left, TAB to the next column after a multiple of
// eight; other control bytes are ignored. ESC [ starts an escape sequence
// (text_escapes.h).
void writeText(TextScreen &text, QByteArrayView bytes);

// The cursor to the start of the next row, scrolling up at the bottom.
void newLine(TextScreen &text);

// The attribute of the text written next, as @color and ESC [ ... m set
// it: 30-37 the colours black, red, green, yellow, blue, magenta, cyan,
// white; 40-47 the same reversed; 16-23 black, red, blue, magenta, green,
// yellow, cyan, white; any other value white, not reversed.
void setAttribute(TextScreen &text, int value);

// A rectangle of cells, 0-based and corners included, already in order and
// on the screen.
struct CellArea {
    int left = 0, top = 0, right = kTextColumns - 1, bottom = kTextRows - 1;
};

void fillCells(TextScreen &text, const CellArea &area, const TextCell &fill);

enum class ScrollDirection { Up, Down, Right, Left };
// Moves the cells of the area by one; the freed row or column gets `fill`.
void scrollCells(TextScreen &text, const CellArea &area, ScrollDirection direction,
                 const TextCell &fill);

// The whole screen blank, the cursor home, the colour normal.
void resetText(TextScreen &text);

} // namespace preview

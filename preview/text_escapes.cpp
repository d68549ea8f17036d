/*
 * Applies an ESC [ sequence inside text bytes to the text screen. runEscape collects the
 * sequence's decimal numbers and its final byte into a Sequence. run then sets the attribute,
 * blanks cells, moves the cursor, or saves and restores the cursor. runEscape returns where plain
 * text resumes, so the caller goes on writing from there.
 */
#include "text_escapes.h"

#include "text_writing.h"

#include <QVarLengthArray>

#include <algorithm>

namespace preview {
namespace {

// No sequence a player knows takes more numbers than this; more are read
// and dropped.
constexpr int kMostNumbers = 16;
// Digits are capped at this as they are read, so a long run of digits cannot overflow an int.
constexpr int kLargestNumber = 9999;

struct Sequence {
    QVarLengthArray<int, kMostNumbers> numbers; // -1 where none was written
    char final = 0;
    // An omitted number and an index past those read both give the fallback.
    int number(int index, int fallback) const
    {
        return index < numbers.size() && numbers[index] >= 0 ? numbers[index] : fallback;
    }
};

void blank(TextScreen &text, int fromCell, int toCell)
{
    // Blanking a half of a double-byte character blanks all of it.
    if (text.cells[size_t(fromCell)].half == TextCell::Half::Right && fromCell % kTextColumns > 0)
        --fromCell;
    if (text.cells[size_t(toCell)].half == TextCell::Half::Left && toCell % kTextColumns + 1 < kTextColumns)
        ++toCell;
    std::fill(text.cells.begin() + fromCell, text.cells.begin() + toCell + 1, TextCell{});
}

int cursorCell(const TextScreen &text)
{
    // After a character in the last column, cursorColumn is 80; this clamps it to the last cell,
    // 79.
    return text.cursorRow * kTextColumns + std::min(text.cursorColumn, kTextColumns - 1);
}

void run(TextScreen &text, const Sequence &sequence)
{
    // Both ESC[0A and ESC[A move by one.
    const int count = std::max(sequence.number(0, 1), 1);
    const int rowStart = text.cursorRow * kTextColumns;
    switch (sequence.final) {
    case 'm':
        // ESC[m with no numbers acts as ESC[0m.
        if (sequence.numbers.isEmpty())
            setAttribute(text, 0);
        for (int index = 0; index < sequence.numbers.size(); ++index)
            setAttribute(text, sequence.number(index, 0));
        return;
    case 'J':
        switch (sequence.number(0, 0)) {
        case 2:
            blank(text, 0, kTextColumns * kTextRows - 1);
            text.cursorColumn = 0;
            text.cursorRow = 0;
            return;
        case 1:
            blank(text, 0, cursorCell(text));
            return;
        default:
            blank(text, cursorCell(text), kTextColumns * kTextRows - 1);
            return;
        }
    case 'K':
        switch (sequence.number(0, 0)) {
        case 2:
            blank(text, rowStart, rowStart + kTextColumns - 1);
            return;
        case 1:
            blank(text, rowStart, cursorCell(text));
            return;
        default:
            blank(text, cursorCell(text), rowStart + kTextColumns - 1);
            return;
        }
    case 'H':
    case 'f':
        // The row comes first, then the column, both 1-based. ESC[5;10H puts the cursor at row 4,
        // column 9 counted from 0.
        text.cursorRow = std::clamp(sequence.number(0, 1), 1, kTextRows) - 1;
        text.cursorColumn = std::clamp(sequence.number(1, 1), 1, kTextColumns) - 1;
        return;
    case 'A':
        text.cursorRow = std::max(text.cursorRow - count, 0);
        return;
    case 'B':
        text.cursorRow = std::min(text.cursorRow + count, kTextRows - 1);
        return;
    case 'C':
        text.cursorColumn = std::min(text.cursorColumn + count, kTextColumns - 1);
        return;
    case 'D':
        // A cursor at column 80 moves back from 79.
        text.cursorColumn = std::max(std::min(text.cursorColumn, kTextColumns - 1) - count, 0);
        return;
    case 's':
        text.savedColumn = text.cursorColumn;
        text.savedRow = text.cursorRow;
        text.savedColour = text.colour;
        text.savedReverse = text.reverse;
        return;
    case 'u':
        text.cursorColumn = text.savedColumn;
        text.cursorRow = text.savedRow;
        text.colour = text.savedColour;
        text.reverse = text.savedReverse;
        return;
    default:
        return;
    }
}

} // namespace

qsizetype runEscape(TextScreen &text, QByteArrayView bytes, qsizetype at)
{
    qsizetype pos = at + 1;
    // Without "[" only the ESC byte is consumed.
    if (pos >= bytes.size() || bytes[pos] != '[')
        return pos;
    ++pos;
    Sequence sequence;
    int number = -1;
    for (; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        if (c >= '0' && c <= '9') {
            // For "12", the digits give 1 and then 12. A field with no digits stays -1.
            number = std::min((number < 0 ? 0 : number) * 10 + (c - '0'), kLargestNumber);
        } else if (c == ';') {
            if (sequence.numbers.size() < kMostNumbers)
                sequence.numbers.append(number);
            number = -1;
        } else if (c >= 0x40 && c <= 0x7E) {
            // The last field is appended only if it has digits or a ";" came before it. ESC[5;m
            // gives {5, -1}, while ESC[m gives no numbers.
            if (number >= 0 || !sequence.numbers.isEmpty())
                if (sequence.numbers.size() < kMostNumbers)
                    sequence.numbers.append(number);
            sequence.final = c;
            run(text, sequence);
            return pos + 1;
        } else if (c < 0x20 || c > 0x7E) {
            // The control or non-ASCII byte is left for the caller to write.
            return pos; // not a sequence after all: the text goes on here
        }
    }
    // The bytes ended before a final byte, so nothing is run and all of them are consumed.
    return pos;
}

} // namespace preview

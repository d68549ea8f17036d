/*
 * Rectangle corner check and cell colour numbering.
 */
#include "text_screen.h"

namespace text {

bool isOrdered(const TextRectangle &rectangle)
{
    return rectangle.left <= rectangle.right && rectangle.top <= rectangle.bottom;
}

int cellColour(int colour, bool reverse)
{
    // Example: yellow (3) reversed gives 3 + 8 = 11.
    return colour + (reverse ? int(kTextColours.size()) : 0);
}

} // namespace text

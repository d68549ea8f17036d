// Writes a 16-colour picture as a MAG (MAKI02) file that the installed
// player draws as it is: no 0x00 byte before the header, a stored strip of
// at most 640 pixels, screen mode 0, flag A and flag B rounded up to an
// even number of bytes. Each unit is copied from an equal one where the
// format allows, choosing the copy that costs the fewest bytes. The same
// picture always gives the same bytes.
#pragma once

#include "mag_picture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace picture {

struct MagImage {
    // Where the picture belongs on the screen: its first column and row.
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width x height, row after row, 0-15
    MagPalette palette{};             // each channel 0-15, stored as v * 0x11
    // The index the strip's padding is filled with, left of x0 and right
    // of the last column up to the next multiple of 8.
    std::uint8_t paddingIndex = 0;
    // Shift-JIS text: at most 20 bytes of user name (filled with blanks),
    // then any comment; neither may hold 0x00 or 0x1A.
    QByteArray userName;
    QByteArray comment;
};

enum class MagWriteProblem {
    None,
    Empty,            // no width or no height
    PixelCount,       // pixels does not hold width x height
    IndexOver15,      // a pixel or the padding index over 15
    LevelOver15,      // a palette channel over 15
    OutsideCoordinates, // a column or row below 0 or past 65535
    TooWide,          // the stored strip would be wider than 640 pixels
    UserNameTooLong,  // more than 20 bytes
    BadTextByte,      // 0x00 or 0x1A in the user name or comment
};

struct MagWriteResult {
    bool ok() const { return problem == MagWriteProblem::None; }
    QByteArray bytes; // the file; empty when there is a problem
    MagWriteProblem problem = MagWriteProblem::None;
    QString message;  // the problem in the program's words
};

MagWriteResult writeMag(const MagImage &image);

} // namespace picture

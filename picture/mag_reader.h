// Reads a MAG (MAKI02) file as the installed player reads it: the header
// is taken at the first 0x00 byte, the signature is checked only when more
// than 8 bytes come before it, 16 palette entries are read even from a
// 256-colour file, every picture is decoded as 16 colours, and the sizes
// of flag A, flag B and the pixel data are the header's.
//
// Where the player would draw nothing, exit, crash or read memory outside
// the file, the result is a damage: no picture, a reason and a message in
// Japanese for the problems list. No byte outside the data is ever read,
// and nothing is allocated before the file has shown that it holds the
// flags for every row.
#pragma once

#include "mag_picture.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace picture {

enum class MagDamage {
    None,
    // What the player refuses: nothing is drawn, no palette changes, the
    // script goes on.
    NoHeader,          // no 0x00 byte anywhere
    NotMag,            // more than 8 bytes before the header and no "MAKI02  "
    FlagACutShort,     // the file ends inside flag A (or flag B's offset is before flag A's)
    FlagBCutShort,     // the file ends inside flag B
    PixelDataCutShort, // the file ends inside the pixel data
    // What makes the player exit while it loads the song (nothing plays).
    HeaderCutShort,    // fewer than the header's 32 bytes after the 0x00
    PaletteCutShort,   // the file ends inside the 48 palette bytes
    ZeroInComment,     // a 0x00 before the real header: its sizes are absurd
    // What the player does not check: it draws what lies in memory around
    // the picture, or crashes.
    UpsideDown,        // x1 < x0 or y1 < y0
    TooWide,           // a stored strip wider than 640 pixels: a crash when drawn
    FlagARunsOut,      // flag A holds fewer bits than the rows need
    FlagBRunsOut,      // flag A asks for more flag-B bytes than there are
    PixelDataRunsOut,  // the flags ask for more units than the pixel data holds
    CopyLeftOfStrip,   // a copy from units before the strip's left edge
    CopyAboveFirstRow, // a copy from rows above the first
};

struct MagReadResult {
    bool ok() const { return picture.has_value(); }
    std::optional<MagPicture> picture; // set exactly when damage is None
    MagDamage damage = MagDamage::None;
    // The damage in the program's words, with where it lies; empty when
    // there is none.
    QString message;
};

MagReadResult readMag(QByteArrayView bytes);

// What a player does differently with a whole picture than its file says
// (a 256-colour or 200-line screen mode), in the program's words; empty
// for a plain 16-colour 400-line picture.
QStringList magNotes(const MagPicture &picture);

} // namespace picture

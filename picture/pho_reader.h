// Reads a PHO file: four 640 x 400 bit planes one after another, 80 bytes
// a row, bit 7 the leftmost pixel, no header and no palette. The planes set
// the colour index bits as the installed player sets them: plane 0 bit 0
// (1), plane 1 bit 2 (4), plane 2 bit 1 (2), plane 3 bit 3 (8). A short
// file gives whole 80-byte rows until it ends, the rest 0; bytes past the
// four planes are ignored.
//
// For the preview: the installed player ORs the planes into a decode
// buffer of 640 x 400 pixels that @mag decodes into too (the strip laid
// out at its own width, MagPicture::pixels), and clears only its first
// kPhoClearedPixels before each PHO. Rows 100-399 of a PHO therefore also
// carry the bits of the previous picture decoded in the same run. To show
// that, keep one such buffer per run, copy each decoded MAG's pixels into
// its start (as many as fit), and for a PHO zero its first
// kPhoClearedPixels and call orPhoPlanes on it; readPho alone gives the
// PHO as a fresh buffer shows it.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace picture {

inline constexpr int kPhoWidth = 640;
inline constexpr int kPhoHeight = 400;
inline constexpr int kPhoPixels = kPhoWidth * kPhoHeight;
inline constexpr int kPhoRowBytes = kPhoWidth / 8;
inline constexpr int kPhoPlanes = 4;
inline constexpr qsizetype kPhoFileBytes = qsizetype(kPhoPlanes) * kPhoHeight * kPhoRowBytes; // 128,000
// What the installed player clears of its decode buffer before a PHO: the
// top 100 rows.
inline constexpr int kPhoClearedPixels = 64000;

struct PhoPicture {
    std::vector<std::uint8_t> pixels; // 640 x 400, row after row, 0-15
    // Rows of all four planes together read from the file: 1,600 for a
    // whole file.
    int planeRowsRead = 0;
    bool hasExtraBytes = false; // longer than 128,000 bytes
};

PhoPicture readPho(QByteArrayView bytes);

// ORs each plane's bits into the pixels, leaving every bit the file does
// not set as it was.
void orPhoPlanes(QByteArrayView bytes, std::span<std::uint8_t, kPhoPixels> pixels);

// What a player makes of a PHO file's size, in the program's words: empty
// for a file of exactly 128,000 bytes.
QString phoSizeNote(qsizetype fileBytes);

} // namespace picture

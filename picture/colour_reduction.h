// Reduces a picture to the colours a MAG file holds: at most 16, each
// channel one of 16 levels that a player shows as level × 0x11.
//
// libimagequant chooses the colours; each is rounded to the nearest level,
// and the pixels are then mapped again onto the rounded colours (with the
// same dithering), so that the picture shows exactly as the file will and
// not as the unrounded colours would have looked.
#pragma once

#include "mag_picture.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace picture {

// The level 0-15 nearest to an 8-bit channel value: the level whose
// v × 0x11 lies closest (there is never a tie, 0x11 being odd).
constexpr std::uint8_t nearestLevel(std::uint8_t value)
{
    return std::uint8_t((value + 8) / 17);
}

struct ReducedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // width × height, row after row
    // The colours used, darkest first; entries past colourCount are black.
    // A @mag in mode 0 makes this palette the whole screen's, and a screen
    // cleared to colour 0 then shows entry 0: the darkest keeps it nearest
    // to the black it was.
    MagPalette palette{};
    int colourCount = 0;
};

struct ColourReduction {
    bool ok() const { return picture.has_value(); }
    std::optional<ReducedPicture> picture;
    QString message; // why there is none, in the program's words
};

// `rgba` holds width × height pixels of 4 bytes (red, green, blue, alpha),
// row after row; alpha is not looked at: the picture is taken as opaque.
// With `dither`, the colours are mixed by error diffusion where a smooth
// change of colour falls between them.
ColourReduction reduceToMagColours(std::span<const std::uint8_t> rgba, int width, int height, bool dither);

} // namespace picture

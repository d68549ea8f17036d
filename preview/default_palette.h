// The sixteen colours a player starts with. Header-only and free of the
// rest of the preview, so that a command library's colour lists show the
// very colours of the preview without taking in the screen model.
#pragma once

#include <cstdint>

namespace preview {

// One entry's channels, each 0-15 as "@pal" writes it.
struct PaletteLevels {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline constexpr int kPaletteEntryCount = 16;

// Colour bits: 0 blue, 1 red, 2 green; 0-7 at full intensity, 8-15 at half.
constexpr PaletteLevels defaultPaletteLevels(int index)
{
    const auto level = std::uint8_t(index < 8 ? 15 : 7);
    return {std::uint8_t(index & 2 ? level : 0), std::uint8_t(index & 4 ? level : 0),
            std::uint8_t(index & 1 ? level : 0)};
}

} // namespace preview

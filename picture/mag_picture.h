// A MAG picture as a player holds it after loading: where it was on the
// screen it was saved from, its screen mode byte, its 16 palette entries
// and the decoded pixels of its stored strip. The strip is wider than the
// picture: it starts at x0 rounded down to a multiple of 8 and ends at x1
// rounded up to the last pixel of an 8-pixel column; the pixels outside
// x0..x1 are padding, stored like any other.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace picture {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;
inline constexpr int kMagPaletteSize = 16;
// A strip wider than this crashes the player when it draws it, so the
// reader refuses it and the writer never makes one.
inline constexpr int kMagMaxStripWidth = kScreenWidth;

// One palette entry as the player keeps it: each channel 0-15, the top
// four bits of the stored byte; it shows a level v as v * 0x11.
struct MagColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const MagColour &, const MagColour &) = default;
};
using MagPalette = std::array<MagColour, kMagPaletteSize>;

// The three bytes of an entry as the file holds them, for a player that
// keeps more than the top four bits.
struct MagStoredColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const MagStoredColour &, const MagStoredColour &) = default;
};
using MagStoredPalette = std::array<MagStoredColour, kMagPaletteSize>;

// The first column of the strip that holds column x.
constexpr int magStripLeft(int x0) { return x0 & ~7; }
// The strip's width for a picture from x0 to x1 (included).
constexpr int magStripWidth(int x0, int x1) { return (x1 | 7) - magStripLeft(x0) + 1; }

struct MagPicture {
    // As stored: x1 and y1 are included.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Bit 0: made for a 200-line screen; bit 7: 256 colours. The installed
    // player decodes every picture as 16 colours, rows 1:1, whatever it
    // says, and so does the reader (see isTwoHundredLines, isMarked256).
    std::uint8_t screenMode = 0;
    MagPalette palette{};
    MagStoredPalette storedPalette{};
    // The decoded strip, row after row from y0, stripWidth() indices 0-15
    // a row. It is laid out as the installed player's decode buffer holds
    // it, so that a preview that reproduces the buffer a later PHO is read
    // into (see pho_reader.h) can copy it there as it is.
    std::vector<std::uint8_t> pixels;

    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    int stripLeft() const { return magStripLeft(x0); }
    int stripWidth() const { return magStripWidth(x0, x1); }
    // The padding columns before x0; drawn by the installed player.
    int leftPadding() const { return x0 - stripLeft(); }

    // Counted in the strip: column 0 is stripLeft(), row 0 is y0.
    std::uint8_t stripPixel(int column, int row) const
    {
        return pixels[std::size_t(row) * std::size_t(stripWidth()) + std::size_t(column)];
    }
    // Counted in the picture proper: column 0 is x0.
    std::uint8_t pixel(int column, int row) const { return stripPixel(leftPadding() + column, row); }

    bool isTwoHundredLines() const { return (screenMode & 0x01) != 0; }
    bool isMarked256() const { return (screenMode & 0x80) != 0; }

    friend bool operator==(const MagPicture &, const MagPicture &) = default;
};

} // namespace picture

// What a player's screen holds at one moment: the two pages of the
// 640 x 400 graphic screen, its palette and palette memories, and the
// 80 x 25 text screen. Copies are cheap: a page's pixels are shared until
// one of the copies draws on it, so a history of screens costs memory only
// for the pages that changed.
#pragma once

#include "command_table.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <memory>

namespace preview {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;
inline constexpr int kPageCount = 2; // "表" 0 and "裏" 1

// One page: a colour index 0-15 per pixel, the four planes packed as
// BLUE bit 0, RED bit 1, GREEN bit 2, E bit 3.
class GraphicPage {
public:
    GraphicPage();

    // 0 outside the screen.
    int pixel(int x, int y) const;
    // The 640 colour indices of row y, 0 <= y < 400.
    const std::uint8_t *row(int y) const;
    // All 640 x 400 of them, row after row.
    const std::uint8_t *pixels() const { return row(0); }

    // Drawing: outside the screen nothing happens.
    void setPixel(int x, int y, int colour);
    std::uint8_t *mutableRow(int y);
    std::uint8_t *mutablePixels() { return mutableRow(0); }
    void clearPlanes(int mask);
    // Whether every pixel is 0.
    bool isBlank() const;

    // Whether the pixels are held by another copy too, so that the next
    // drawing first copies them.
    bool isShared() const { return m_pixels.use_count() > 1; }

    friend bool operator==(const GraphicPage &a, const GraphicPage &b);

private:
    void detach();
    std::shared_ptr<std::array<std::uint8_t, kScreenWidth * kScreenHeight>> m_pixels;
};

// Each channel 0-15, as "@pal" writes it: red, green, blue.
struct PaletteColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const PaletteColour &, const PaletteColour &) = default;
};
using Palette = std::array<PaletteColour, 16>;

// The palette a player starts with.
Palette defaultPalette();

inline constexpr int kPaletteMemoryCount = 20;
// Every memory holding the default palette, as a player starts.
std::array<Palette, kPaletteMemoryCount> defaultPaletteMemories();

using script::kFadeSteps;

// A @fade that runs over time (a speed of 1 or more), as it began: where
// it stands in the script and the palettes it runs from and to. Playback
// shows its steps; a still screen shows the palette faded to.
struct FadeRun {
    int line = -1;        // counted from 0; -1 for none
    qsizetype at = 0;     // the command's first byte in its line
    Palette from{};
    Palette to{};
    friend bool operator==(const FadeRun &, const FadeRun &) = default;
};

// The palette at step `step` (1 to kFadeSteps) of the fade: each channel
// a twelfth more of the way from one palette to the other, truncated, so
// that the last step shows the palette faded to.
Palette fadeStepPalette(const FadeRun &fade, int step);

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// One character cell. A double-byte character fills two cells: the first
// holds its two bytes, the second is marked as its right half.
struct TextCell {
    enum class Half : std::uint8_t { Whole, Left, Right };
    std::uint16_t code = ' '; // a byte, or lead << 8 | trail
    Half half = Half::Whole;
    std::uint8_t colour = 7;  // 0 black ... 7 white, as @color 30-37 number them
    bool reverse = false;
    friend bool operator==(const TextCell &, const TextCell &) = default;
};

struct TextScreen {
    std::array<TextCell, kTextColumns * kTextRows> cells{};
    // Counted from 0. After a character in the last column the column is
    // kTextColumns: the next character goes to the start of the next row.
    int cursorColumn = 0;
    int cursorRow = 0;
    std::uint8_t colour = 7; // for the text written next
    bool reverse = false;
    int mode = 1; // @ton: 0 off, 1 on, 2 on at double width (40 columns)
    // The cursor and attribute that ESC [ s keeps for ESC [ u.
    int savedColumn = 0;
    int savedRow = 0;
    std::uint8_t savedColour = 7;
    bool savedReverse = false;

    const TextCell &cell(int column, int row) const { return cells[size_t(row * kTextColumns + column)]; }
    TextCell &cell(int column, int row) { return cells[size_t(row * kTextColumns + column)]; }
    friend bool operator==(const TextScreen &, const TextScreen &) = default;
};

// A command that the preview knows but does not draw: a picture that a
// player does not show either (not found, damaged, or one it would crash
// on), or an extension command that acts on a player's screen in ways not
// drawn here.
struct NotDrawn {
    int line = 0;       // counted from 0
    QByteArray command; // for the list under the picture: "@mag SONG.MAG"
    friend bool operator==(const NotDrawn &, const NotDrawn &) = default;
};

struct Screen {
    std::array<GraphicPage, kPageCount> pages;
    int activePage = 0;  // drawn on
    int displayPage = 0; // shown
    bool graphicsOn = true;
    // The planes that @gline, @gcircle and @gmove may change (@gmode).
    int writablePlanes = 15;
    Palette palette = defaultPalette();
    // Memories 1-19 as @pal(#n,...) stores them, @fade and @palrev read
    // them; index 0 stands for the current palette and is not used.
    std::array<Palette, kPaletteMemoryCount> paletteMemories = defaultPaletteMemories();
    FadeRun lastFade;
    TextScreen text;
    // Text lines shown a character at a time (@wmode with a second value
    // other than 0): the lyric marks "|", "_" and "\" then act and are not
    // shown. In line display, the start, they are shown as typed.
    bool characterDisplay = false;
    // Players write no text for the rest of the script once they have read
    // a text piece whose first byte is A0: from that piece on nothing
    // reaches the text screen, which keeps what it showed.
    bool textStopped = false;
    // The @path folders run since the last @startup, where a @pload looks
    // for its file.
    QList<QByteArray> pictureFolders;
    // The player's buffer that pictures are decoded into, one colour index
    // a pixel, which no reset clears: a @mag leaves its strip there, laid
    // out at its own width, and a @pload clears only its top 100 rows
    // before it adds its planes, so that the rows below also show the bits
    // of the picture decoded before it.
    GraphicPage decodeBuffer;
    // The commands not drawn since the last reset, at most kNotDrawnKept of
    // them, the latest last.
    QList<NotDrawn> notDrawn;
    friend bool operator==(const Screen &, const Screen &) = default;
};

inline constexpr int kNotDrawnKept = 32;

} // namespace preview

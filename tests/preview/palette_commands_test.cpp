// @pal, palette memories, @palrev and @fade, and the picture in the colours
// of the palette.
#include "graphic_picture.h"
#include "screen_test_support.h"
#include "script_screen.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::run;

PaletteColour rgb(int red, int green, int blue)
{
    return {std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
}

// Sixteen entries in the order @pal writes them.
Palette paletteOf(const char *entries)
{
    Palette palette;
    const QList<QByteArray> texts = QByteArray(entries).split(',');
    for (int index = 0; index < 16; ++index) {
        const QByteArray &text = texts[index];
        palette[size_t(index)] = rgb(text.mid(0, 1).toInt(nullptr, 16), text.mid(1, 1).toInt(nullptr, 16),
                                     text.mid(2, 1).toInt(nullptr, 16));
    }
    return palette;
}

constexpr const char *kGreys = "000,111,222,333,444,555,666,777,888,999,aaa,bbb,ccc,ddd,eee,fff";
constexpr const char *kMixed = "0f0,1e1,2d2,3c3,4b4,5a5,696,787,878,969,a5a,b4b,c3c,d2d,e1e,f0f";

TEST(Palette, TheDefaultPaletteAndMemories)
{
    // Bit 0 blue, bit 1 red, bit 2 green; 8-15 at half intensity.
    const Palette expected = paletteOf("000,00f,f00,f0f,0f0,0ff,ff0,fff,"
                                       "000,007,700,707,070,077,770,777");
    EXPECT_EQ(defaultPalette(), expected);
    const Screen screen;
    EXPECT_EQ(screen.palette, expected);
    EXPECT_EQ(screen.paletteMemories[1], expected);
    EXPECT_EQ(screen.paletteMemories[16], expected);
}

struct PaletteCase {
    QByteArray script;
    Palette shown;
    int memory; // 0: none looked at
    Palette inMemory;
};

TEST(Palette, SetStoreReverseAndFade)
{
    const QByteArray storeMixed = QByteArray("@pal(#3,") + kMixed + ");\n";
    Palette reversedGreys = paletteOf(kGreys);
    std::reverse(reversedGreys.begin(), reversedGreys.end());
    Palette reversedMixed = paletteOf(kMixed);
    for (PaletteColour &colour : reversedMixed)
        colour = rgb(15 - colour.red, 15 - colour.green, 15 - colour.blue);
    // Empty entries are black.
    Palette firstRed = paletteOf("000,abc,f00,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff");
    Palette misread = paletteOf(kGreys);
    misread[2] = rgb(0, 2, 2);

    const PaletteCase cases[] = {
        {QByteArray("@pal(") + kGreys + ");", paletteOf(kGreys), 0, {}},
        // Any case of the hexadecimal digits.
        {"@pal(000,111,222,333,444,555,666,777,888,999,AAA,bBb,CcC,DDD,EEE,FFF);",
         paletteOf(kGreys), 0, {}},
        {"@pal(,abc,f00,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff);", firstRed, 0, {}},
        // Too few entries: nothing changes.
        {"@pal(,abc,f00);", defaultPalette(), 0, {}},
        // Stored into a memory, the shown palette stays.
        {storeMixed, defaultPalette(), 3, paletteOf(kMixed)},
        // Faded to the memory: the palette after the fade.
        {storeMixed + "@fade(0,3,48) ", paletteOf(kMixed), 3, paletteOf(kMixed)},
        {storeMixed + "@fade(3,0,48) ", defaultPalette(), 3, paletteOf(kMixed)},
        // Reversed: the current palette, or a memory alone.
        {QByteArray("@pal(") + kGreys + ");\n@palrev(0) ", reversedGreys, 0, {}},
        {storeMixed + "@palrev(3) ", defaultPalette(), 3, reversedMixed},
        {storeMixed + "@palrev(3) \n@fade(0,3,6) ", reversedMixed, 3, reversedMixed},
        // @ginit brings back the default palette, memories stay; @startup
        // resets them too.
        {storeMixed + "@fade(0,3,0)\n@ginit() ", defaultPalette(), 3, paletteOf(kMixed)},
        {storeMixed + "@startup(0) ", defaultPalette(), 3, defaultPalette()},
        // An entry is read up to its first byte that is no hexadecimal digit.
        {"@pal(000,111,22g,333,444,555,666,777,888,999,aaa,bbb,ccc,ddd,eee,fff);", misread, 0, {}},
        // Memories run to 19; a fade from or to 20 is ignored.
        {storeMixed + "@pal(#19," + kMixed + ")\n@fade(0,19,48) ", paletteOf(kMixed), 19, paletteOf(kMixed)},
        {storeMixed + "@fade(0,20,48) ", defaultPalette(), 3, paletteOf(kMixed)},
        {storeMixed + "@fade(20,3,48) ", defaultPalette(), 3, paletteOf(kMixed)},
        {storeMixed + "@pal(#20," + kMixed + ")", defaultPalette(), 3, paletteOf(kMixed)},
    };
    for (const PaletteCase &test : cases) {
        SCOPED_TRACE(test.script.toStdString());
        const Screen screen = run(test.script);
        EXPECT_EQ(screen.palette, test.shown);
        if (test.memory) {
            EXPECT_EQ(screen.paletteMemories[size_t(test.memory)], test.inMemory);
        }
    }
}

TEST(Palette, AFadeOverTimeIsKeptForItsSteps)
{
    const QByteArray storeMixed = QByteArray("@pal(#3,") + kMixed + ");\n";
    const Screen fading = run(storeMixed + "@fade(0,3,48) ");
    EXPECT_EQ(fading.lastFade.line, 1);
    EXPECT_EQ(fading.lastFade.from, defaultPalette());
    EXPECT_EQ(fading.lastFade.to, paletteOf(kMixed));
    EXPECT_EQ(fadeStepPalette(fading.lastFade, kFadeSteps), paletteOf(kMixed));
    // Each channel a twelfth more of the way, truncated toward where it
    // started: 15 to 0 goes 14, 13, 12, 10 ...; 0 to 10 goes 0, 1, 2, 3 ...
    FadeRun fade;
    fade.from.fill(rgb(15, 0, 15));
    fade.to.fill(rgb(0, 10, 15));
    const PaletteColour steps[] = {rgb(14, 0, 15), rgb(13, 1, 15), rgb(12, 2, 15), rgb(10, 3, 15),
                                   rgb(2, 9, 15),  rgb(0, 10, 15)};
    const int stepNumbers[] = {1, 2, 3, 4, 11, 12};
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(fadeStepPalette(fade, stepNumbers[i])[5], steps[i]) << stepNumbers[i];
    // A fade at once, or @ginit, ends a fade under way.
    EXPECT_EQ(run(storeMixed + "@fade(0,3,48)\n@fade(3,0,0) ").lastFade.line, -1);
    EXPECT_EQ(run(storeMixed + "@fade(0,3,48)\n@ginit() ").lastFade.line, -1);
}

// A still screen stands at the moment its line has run whole: a fade over
// time still under way then shows the step reached, as playback does. The
// fade takes white (15) to black over two bars, a step every 320 ticks
// (480 to the quarter), the first at the fade's own tick.
TEST(Palette, AFadeUnderWayAtALineShowsTheStepReached)
{
    const QByteArray start = "@pal(#1,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000);\r\n";
    const QByteArray quarters = start + "@wmode(23,0);\r\n@fade(0,1,191)\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH";
    const midi::SongTiming threeFour = midi::SongTiming::fromEvents(480, {}, {{0, 3, 2}}, 100000, 100000);
    struct Case {
        const char *why;
        QByteArray script;
        int line;
        int white; // the level of palette entry 7
        std::optional<midi::SongTiming> song = {};
    };
    const QList<Case> cases{
        {"the fade's own line: its first step", quarters, 2, 14},
        {"a quarter on: the second step", quarters, 3, 13},
        {"a half note on: the fourth", quarters, 4, 10},
        {"the line before the last step", quarters, 9, 2},
        {"past the last step: faded", quarters, 10, 0},
        {"a bar a line: a bar on", start + "@fade(0,1,191)\r\nA", 2, 7},
        {"in 3/4 a bar is shorter", start + "@fade(0,1,191)\r\nA", 2, 9, threeFour},
        {"a line a character at a time has run at its line break",
         start + "@wmode(23,1);\r\n@fade(0,1,191);\r\nabc", 3, 9},
        {"a later fade at the same tick is not yet run", start + "@fade(0,1,191);\r\n@fade(1,2,191)", 1, 14},
        {"but shows its own first step once run", start + "@fade(0,1,191);\r\n@fade(1,2,191)", 2, 1},
        {"a fade at once ends it", start + "@fade(0,1,191);\r\n@fade(0,2,0)", 2, 15},
        {"a line never reached shows the end", start + "@fade(0,1,191)\r\n@stop\r\nA", 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const SongOfScript song = c.song ? SongOfScript([&c] { return *c.song; }) : SongOfScript();
        const Screen screen = screenAfterLine(c.script, c.line, song);
        EXPECT_EQ(screen.palette[7], rgb(c.white, c.white, c.white));
    }
}

TEST(GraphicPicture, EachPixelInItsPaletteColour)
{
    const Screen screen = run("@pal(000,f80,222,333,444,555,666,777,888,999,aaa,bbb,ccc,ddd,eee,fff);\n"
                              "@gline(10,20,10,20,1,0,0)\n@gscreen(1,1)\n@gline(0,0,0,0,15,0,0)");
    const QImage front = graphicPicture(screen, 0);
    EXPECT_EQ(front.size(), QSize(kScreenWidth, kScreenHeight));
    EXPECT_EQ(front.format(), QImage::Format_RGB32);
    EXPECT_EQ(front.pixel(10, 20), qRgb(255, 136, 0));
    EXPECT_EQ(front.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(graphicPicture(screen, 1).pixel(0, 0), qRgb(255, 255, 255));

    Screen off = screen;
    off.graphicsOn = false;
    EXPECT_EQ(graphicPicture(off, 0).pixel(10, 20), qRgb(0, 0, 0));
}

} // namespace
} // namespace preview

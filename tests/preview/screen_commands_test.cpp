// The commands on the screen as a whole: resets, pages, the graphic
// screen's switch, image loads that are listed rather than drawn, and
// commands that a player could not read.
#include "screen_test_support.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::countColour;
using preview_test::run;
using preview_test::textRow;

constexpr int kAllPixels = kScreenWidth * kScreenHeight;
constexpr const char *kBusyScreen = "@gline(0,0,639,399,3,2,3)\n@gscreen(1,1)\n@gline(0,0,639,399,4,2,4)\n"
                                    "@gon(0)\n@pal(#2,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff);\n"
                                    "@fade(0,2,0)\n@color(41)\n@locate(5,5)\nabc\n@ton(2)\n@mag(SONG.MAG,0,0,1,0) \n"
                                    "@gmode(3)\n@wmode(23,1);\n";

TEST(Reset, GinitResetsTheGraphicScreen)
{
    const Screen screen = run(QByteArray(kBusyScreen) + "@ginit() ");
    EXPECT_EQ(countColour(screen.pages[0], 0), kAllPixels);
    EXPECT_EQ(countColour(screen.pages[1], 0), kAllPixels);
    EXPECT_EQ(screen.activePage, 0);
    EXPECT_EQ(screen.displayPage, 0);
    EXPECT_TRUE(screen.graphicsOn);
    EXPECT_EQ(screen.writablePlanes, 15);
    EXPECT_EQ(screen.palette, defaultPalette());
    EXPECT_TRUE(screen.notDrawn.isEmpty());
    // The text stays, @ton's setting with it, and the memories.
    EXPECT_EQ(screen.text.mode, 2);
    EXPECT_EQ(textRow(screen.text, 4), "    abc");
    EXPECT_EQ(screen.paletteMemories[2][0], (PaletteColour{15, 15, 15}));
}

TEST(Reset, StartupAlsoClearsTheTextScreen)
{
    const Screen screen = run(QByteArray(kBusyScreen) + "@startup(1) ");
    EXPECT_EQ(countColour(screen.pages[1], 0), kAllPixels);
    EXPECT_EQ(screen.palette, defaultPalette());
    EXPECT_EQ(screen.text, TextScreen{});
    // Only the display mode, which is the timing's, stays.
    Screen fresh;
    fresh.characterDisplay = true;
    EXPECT_EQ(screen, fresh);
}

TEST(Pages, DrawnOnTheActivePageShownOnTheDisplayPage)
{
    const Screen screen = run("@gscreen(1,0)\n@gline(0,0,9,0,5,0,0)\n@gscreen(2,1)");
    EXPECT_EQ(screen.activePage, 1);
    EXPECT_EQ(screen.displayPage, 1);
    EXPECT_EQ(countColour(screen.pages[0], 5), 0);
    EXPECT_EQ(countColour(screen.pages[1], 5), 10);
    // An empty value is 0.
    EXPECT_EQ(run("@gscreen(1,1)\n@gscreen(,1)").activePage, 0);
    EXPECT_FALSE(run("@gon(0)").graphicsOn);
    EXPECT_FALSE(run("@gon(0)\n@gon()").graphicsOn);
    EXPECT_TRUE(run("@gon(0)\n@gon(2)").graphicsOn);
}

TEST(ImageLoads, ListedWithTheirLinesNotDrawn)
{
    const Screen screen = run("@wait(1,0)\n@mag(SONG.MAG,0,0,1,0) \n@PLOAD( BACK.PHO ) ");
    ASSERT_EQ(screen.notDrawn.size(), 2);
    EXPECT_EQ(screen.notDrawn[0], (NotDrawn{1, "@mag SONG.MAG"}));
    EXPECT_EQ(screen.notDrawn[1], (NotDrawn{2, "@pload BACK.PHO"}));
    EXPECT_EQ(countColour(screen.pages[0], 0), kAllPixels);

    // Only the latest are kept.
    QByteArray many;
    for (int i = 0; i < kNotDrawnKept + 5; ++i)
        many += "@pload(P" + QByteArray::number(i) + ".PHO)\n";
    const Screen listed = run(many);
    ASSERT_EQ(listed.notDrawn.size(), kNotDrawnKept);
    EXPECT_EQ(listed.notDrawn.last().line, kNotDrawnKept + 4);
}

TEST(Skipped, CommandsAPlayerSkipsLeaveTheScreen)
{
    const char *skipped[] = {
        "@gline(0,0,9)",               // too few arguments
        "@gcircle(100,100,1)",
        "@gscreen(1)",
        "@pal(F00,0F0)",
        "@mag(,1,2)",                  // no file
        "@glin(0,0,9,0,5,0,0)",        // no such command
        "@ gline(0,0,9,0,5,0,0)",      // a blank after "@"
        "^gline(0,0,9,0,5,0,0)",       // an ordinary command after "^"
        "@gcls(1) x @gline(0,0,9,0,5,0,0)",
        "@wait(1,0) @wmode(47) @offset(3) @End() ",
    };
    for (const char *line : skipped) {
        SCOPED_TRACE(line);
        EXPECT_EQ(run(line), Screen{});
    }
    // What reads otherwise than it looks still runs as the player reads it.
    EXPECT_EQ(countColour(run("@gline(0,0,9,0,5,0,0,1)").pages[0], 5), 10);
    EXPECT_EQ(countColour(run("@gline(0,0,9,x,5,0,0)").pages[0], 5), 10);
    EXPECT_EQ(countColour(run("@gline(0,0,9,0,5,0,0").pages[0], 5), 10);
}

// Lines of any bytes, commands with numbers of every size among them: the
// screen takes them all and its cursor stays on the text screen.
TEST(AnyLine, NeverLeavesTheScreen)
{
    const char *names[] = {"gline", "gcircle", "gmove", "gcls", "gscreen", "gon", "pal", "palrev", "gmode", "esc", "wmode",
                           "fade", "locate", "color", "ton", "tcls", "scroll", "startup", "mag"};
    const char *numbers[] = {"0", "1", "-1", "15", "16", "79", "80", "399", "640", "32767",
                             "2147483647", "-2147483648", "99999999999", "", " 3 ", "#3", "fff"};
    std::uint32_t seed = 1;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 8) % range;
    };
    QByteArray script;
    for (int line = 0; line < 3000; ++line) {
        if (line % 3 == 0) {
            for (std::uint32_t i = next(120); i > 0; --i)
                script += char(next(2) ? 0x81 + next(0x7c) : 0x20 + next(0x60));
        } else {
            script += '@' + QByteArray(names[next(std::size(names))]) + '(';
            for (std::uint32_t i = next(18); i > 0; --i)
                script += QByteArray(numbers[next(std::size(numbers))]) + (i > 1 ? "," : "");
            script += ")";
        }
        script += "\r\n";
    }
    preview_test::ScriptRun lines(script);
    Screen screen;
    for (int line = 0; line < lines.lineCount(); ++line) {
        const QByteArray bytes = lines.line(line);
        runLine(screen, line, script::readLine(bytes, line), bytes);
        ASSERT_GE(screen.text.cursorRow, 0);
        ASSERT_LT(screen.text.cursorRow, kTextRows);
        ASSERT_GE(screen.text.cursorColumn, 0);
        ASSERT_LE(screen.text.cursorColumn, kTextColumns);
        ASSERT_TRUE(screen.activePage == 0 || screen.activePage == 1);
    }
}

} // namespace
} // namespace preview

// @mag, @pload, @path and the @startup picture on small screens: where a
// picture lands, what of its strip is drawn, which palettes it sets in
// which mode, where its file is found, and what is left in the player's
// decode buffer for the PHO after it.
#include "picture_test_support.h"
#include "screen_history.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::blankPho;
using preview_test::countColour;
using preview_test::paletteOf;
using preview_test::picture;
using preview_test::PictureFolder;
using preview_test::plainImage;
using preview_test::ScriptRun;
using preview_test::setPhoBit;
using preview_test::smallImage;

// The small picture as drawn from one column left of its padding: the
// padding (e) is drawn, the picture after it, and nothing of the padding
// right of the picture.
const QStringList kSmallDrawn{".eee123456........", ".eee789abc........", ".eeed12345........"};
constexpr int kSmallDrawnPixels = 27;

class PictureCommands : public ::testing::Test {
protected:
    void SetUp() override { m_folder.writeMag("small.mag", smallImage()); }

    Screen run(const QByteArray &script, int last = -1) { return m_folder.run(script, {}, last); }

    PictureFolder m_folder;
};

struct PlaceCase {
    const char *script;
    int left; // where the padding starts
    int top;
};

TEST_F(PictureCommands, PlacedAtTheStoredOrGivenPositionWithItsLeftPadding)
{
    const PlaceCase cases[] = {
        {"@mag(small.mag)", 160, 100},
        {"@mag(small.mag,300,50)", 297, 50},
        // An odd x is used as it is: the padding starts three columns left.
        {"@mag(small.mag,301,50)", 298, 50},
        {"@mag(small.mag,32767,50)", 160, 50},
        {"@mag(small.mag,200,32767)", 197, 100},
        {"@mag(small.mag,,10)", 160, 10},
        {"@mag(small.mag,abc,10)", 160, 10},
        // The sign is lost; numbers are kept modulo 65536.
        {"@mag(small.mag,-20,10)", 17, 10},
        {"@mag(small.mag,65836,50)", 297, 50},
        // The strip may start at the screen's edge.
        {"@mag(small.mag,3,10)", 0, 10},
        // The ratio changes nothing, 0 included.
        {"@mag(small.mag,300,50,4)", 297, 50},
        {"@mag(small.mag,300,50,0,1)", 297, 50},
        // @gmode does not hold it back.
        {"@gmode(1)\r\n@mag(small.mag)", 160, 100},
    };
    for (const PlaceCase &test : cases) {
        SCOPED_TRACE(test.script);
        const Screen screen = run(test.script);
        EXPECT_EQ(picture(screen.pages[0], test.left - 1, test.top, 18, 3), kSmallDrawn);
        EXPECT_EQ(kScreenWidth * kScreenHeight - countColour(screen.pages[0], 0), kSmallDrawnPixels);
    }
}

TEST_F(PictureCommands, ClippedAtTheRightAndBottomAndNothingLeftOfTheScreen)
{
    const Screen clipped = run("@mag(small.mag,636,398)");
    EXPECT_EQ(picture(clipped.pages[0], 632, 397, 8, 3), (QStringList{"........", ".eee1234", ".eee789a"}));
    EXPECT_EQ(kScreenWidth * kScreenHeight - countColour(clipped.pages[0], 0), 14);

    // Off the screen nothing shows, but the palette is set.
    const Screen off = run("@mag(small.mag,700,10)");
    EXPECT_TRUE(off.pages[0].isBlank());
    EXPECT_EQ(off.palette, paletteOf(smallImage()));

    // A strip that would start left of 0 crashes the player: nothing is
    // done, and the command is listed as not drawn.
    const Screen crossing = run("@mag(small.mag,2,10)");
    EXPECT_TRUE(crossing.pages[0].isBlank());
    EXPECT_EQ(crossing.palette, defaultPalette());
    EXPECT_EQ(crossing.paletteMemories[17], defaultPalette());
    ASSERT_EQ(crossing.notDrawn.size(), 1);
    EXPECT_EQ(crossing.notDrawn[0].command, "@mag small.mag");
}

TEST_F(PictureCommands, ColourZeroIsDrawnLikeAnyOther)
{
    m_folder.writeMag("zero.mag", plainImage(8, 8, 8, 2, 0));
    const Screen screen = run("@gline(0,0,639,399,5,2,5)\r\n@mag(zero.mag)");
    EXPECT_EQ(picture(screen.pages[0], 7, 7, 10, 4), (QStringList{"5555555555", "5........5", "5........5",
                                                                  "5555555555"}));
}

struct ModeCase {
    const char *script;
    bool drawn;
    bool current;  // the picture's palette made current
    int page;      // drawn on
};

TEST_F(PictureCommands, ModesDrawAndSetThePaletteAndMemoriesTakeItWhateverTheMode)
{
    const ModeCase cases[] = {
        {"@mag(small.mag)", true, true, 0},
        {"@mag(small.mag,,,,0)", true, true, 0},
        {"@mag(small.mag,,,,1)", true, false, 0},
        {"@mag(small.mag,,,,2)", false, true, 0},
        {"@mag(small.mag,,,,3)", true, false, 0},
        {"@mag(small.mag,,,,4)", true, true, 0},
        {"@mag(small.mag,,,,-1)", true, false, 0},
        {"@gscreen(1,0)\r\n@mag(small.mag,,,,1)", true, false, 1},
        {"@gscreen(1,0)\r\n@mag(small.mag,,,,2)", false, true, 1},
    };
    const Palette pictures = paletteOf(smallImage());
    for (const ModeCase &test : cases) {
        SCOPED_TRACE(test.script);
        const Screen screen = run(test.script);
        EXPECT_EQ(screen.pages[size_t(test.page)].pixel(163, 100), test.drawn ? 1 : 0);
        EXPECT_TRUE(screen.pages[size_t(1 - test.page)].isBlank());
        EXPECT_EQ(screen.palette, test.current ? pictures : defaultPalette());
        EXPECT_EQ(screen.paletteMemories[17], pictures);
        EXPECT_EQ(screen.paletteMemories[18], test.page == 0 ? pictures : defaultPalette());
        EXPECT_EQ(screen.paletteMemories[19], test.page == 1 ? pictures : defaultPalette());
    }
}

TEST_F(PictureCommands, LaterFadesAndPalettesWorkOnThePicturesColours)
{
    const Palette pictures = paletteOf(smallImage());
    for (const char *script : {"@mag(small.mag,,,,1)\r\n@fade(0,18,0)", "@mag(small.mag,,,,1)\r\n@fade(0,17,0)",
                               "@gscreen(1,1)\r\n@mag(small.mag,,,,1)\r\n@fade(0,19,0)"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(run(script).palette, pictures);
    }
    // A later @pal replaces the colours; the picture keeps its indices.
    const Screen after = run("@mag(small.mag)\r\n@pal(fff,fff,fff,fff,fff,fff,fff,fff,"
                             "fff,fff,fff,fff,fff,fff,fff,fff)");
    EXPECT_EQ(after.palette[1], (PaletteColour{15, 15, 15}));
    EXPECT_EQ(picture(after.pages[0], 159, 100, 18, 3), kSmallDrawn);
    // Of two pictures the last to set the palette colours everything.
    m_folder.writeMag("other.mag", plainImage(0, 0, 8, 1, 3));
    EXPECT_EQ(run("@mag(small.mag)\r\n@mag(other.mag)").palette, paletteOf(plainImage(0, 0, 8, 1, 3)));
    EXPECT_EQ(run("@mag(small.mag)\r\n@mag(other.mag,,,,1)").palette, pictures);
}

TEST_F(PictureCommands, NamesAreFoundExactlyAsWritten)
{
    m_folder.writeMag("sub/small.mag", smallImage());
    const QByteArray absolute = QFile::encodeName(m_folder.path("small.mag"));
    const std::pair<QByteArray, bool> cases[] = {
        {"small.mag", true},
        {"sub/small.mag", true},
        {absolute, true},
        {" small.mag", false},
        {"small.mag ", false},
        {"SMALL.MAG", false},
        {"small", false},
        {"sub\\small.mag", false},
        {"nothing.mag", false},
    };
    for (const auto &[name, found] : cases) {
        SCOPED_TRACE(name.toStdString());
        const Screen screen = run("@mag(" + name + ")");
        EXPECT_EQ(screen.pages[0].pixel(163, 100), found ? 1 : 0);
        // What is not found changes no palette and is listed.
        EXPECT_EQ(screen.paletteMemories[17] == defaultPalette(), !found);
        EXPECT_EQ(screen.notDrawn.size(), found ? 0 : 1);
    }
}

TEST_F(PictureCommands, ADamagedFileChangesNothing)
{
    QByteArray damaged = picture::writeMag(smallImage()).bytes;
    damaged.replace(0, 8, "MAKI03  ");
    m_folder.write("damaged.mag", damaged);
    m_folder.write("cut.mag", picture::writeMag(smallImage()).bytes.chopped(3));
    for (const char *script : {"@mag(damaged.mag)", "@mag(cut.mag)"}) {
        SCOPED_TRACE(script);
        const Screen screen = run(script);
        EXPECT_TRUE(screen.pages[0].isBlank());
        EXPECT_EQ(screen.palette, defaultPalette());
        EXPECT_EQ(screen.paletteMemories[17], defaultPalette());
    }
}

struct PathCase {
    const char *script;
    bool found;
};

TEST_F(PictureCommands, PathFoldersCountForMagsWhereverReadAndForPhosOnceRun)
{
    m_folder.writeMag("pics/a.mag", smallImage());
    QByteArray pho = blankPho();
    setPhoBit(pho, 0, 0, 0);
    m_folder.write("pics/p.pho", pho);
    const PathCase cases[] = {
        {"@path(pics)\r\n@mag(a.mag)", true},
        {"@mag(a.mag)\r\n@path(pics)", false},
        // A @startup does not reset the folders MAG files are loaded with.
        {"@path(pics)\r\n@startup\r\n@mag(a.mag)", true},
        {"@path(pics)\r\n@pload(p.pho)", true},
        {"@pload(p.pho)\r\n@path(pics)", false},
        {"@path(pics)\r\n@startup\r\n@pload(p.pho)", false},
        {"@startup\r\n@path(pics)\r\n@pload(p.pho)", true},
        {"@path(nowhere)\r\n@path(pics)\r\n@pload(p.pho)", true},
    };
    for (const PathCase &test : cases) {
        SCOPED_TRACE(test.script);
        const Screen screen = run(test.script);
        const bool mag = QByteArray(test.script).contains("@mag");
        EXPECT_EQ(screen.pages[0].pixel(mag ? 163 : 0, mag ? 100 : 0), test.found ? 1 : 0);
    }
    // A @mag before the @path draws the file that a later @mag of its name
    // finds through it.
    const Screen first = run("@mag(a.mag)\r\n@path(pics)\r\n@mag(a.mag,300,50)", 0);
    EXPECT_EQ(picture(first.pages[0], 159, 100, 18, 3), kSmallDrawn);
    // An absolute folder is taken as it is.
    const Screen absolute = run("@path(" + QFile::encodeName(m_folder.path("pics")) + ")\r\n@mag(a.mag)");
    EXPECT_EQ(absolute.pages[0].pixel(163, 100), 1);
}

TEST_F(PictureCommands, TheSongsFolderComesBeforeTheCurrentOne)
{
    m_folder.writeMag("songs/both.mag", plainImage(0, 0, 8, 1, 2));
    m_folder.writeMag("both.mag", plainImage(0, 0, 8, 1, 3));
    m_folder.writeMag("here.mag", plainImage(0, 0, 8, 1, 4));
    const Screen screen = m_folder.run("@mag(both.mag)\r\n@mag(here.mag,0,1)", "songs/tune.mid");
    EXPECT_EQ(screen.pages[0].pixel(0, 0), 2);
    EXPECT_EQ(screen.pages[0].pixel(0, 1), 4);
}

struct StartupCase {
    const char *name;
    QList<std::pair<QString, int>> files; // MAG name and its colour; a PHO sets plane 0's first bit
    const char *song;
    int colour; // at (0, 0)
};

TEST_F(PictureCommands, EveryStartupShowsTheSongsPicture)
{
    QByteArray damaged = picture::writeMag(plainImage(0, 0, 8, 8, 6)).bytes;
    damaged.replace(0, 8, "MAKI03  ");
    QByteArray pho = blankPho();
    setPhoBit(pho, 0, 0, 0);
    const StartupCase cases[] = {
        {"MAG", {{"tune.mag", 6}}, "tune.mid", 6},
        {"upper-case extension", {{"TUNE.mag", 6}, {"TUNE.MAG", 7}}, "TUNE.MID", 7},
        {"upper-case letter after the dot", {{"tune.MAG", 7}}, "tune.Mid", 7},
        {"no picture for the case", {{"TUNE.mag", 6}}, "TUNE.MID", 0},
        {"PHO", {{"tune.pho", -1}}, "tune.mid", 1},
        {"MAG before PHO", {{"tune.pho", -1}, {"tune.mag", 6}}, "tune.mid", 6},
        {"damaged MAG, PHO", {{"tune.pho", -1}, {"tune.mag", -2}}, "tune.mid", 1},
        {"none", {}, "tune.mid", 0},
    };
    for (const StartupCase &test : cases) {
        SCOPED_TRACE(test.name);
        PictureFolder folder;
        for (const auto &[name, colour] : test.files) {
            if (colour == -1)
                folder.write(name, pho);
            else if (colour == -2)
                folder.write(name, damaged);
            else
                folder.writeMag(name, plainImage(0, 0, 8, 8, colour));
        }
        const Screen screen = folder.run("@color(7)", test.song);
        EXPECT_EQ(screen.pages[0].pixel(0, 0), test.colour);
    }

    // The picture's palette is made current; a @startup later clears the
    // screen and shows it again.
    m_folder.writeMag("tune.mag", plainImage(0, 0, 8, 8, 6));
    const QByteArray script = "@gline(0,0,639,0,9,0,0)\r\n@startup(400)";
    const Screen drawn = m_folder.run(script, "tune.mid", 0);
    EXPECT_EQ(drawn.palette, paletteOf(plainImage(0, 0, 8, 8, 6)));
    EXPECT_EQ(drawn.pages[0].pixel(0, 0), 9);
    const Screen again = m_folder.run(script, "tune.mid", 1);
    EXPECT_EQ(again.pages[0].pixel(0, 0), 6);
    EXPECT_EQ(again.pages[0].pixel(100, 0), 0);
}

TEST_F(PictureCommands, APhoReplacesTheActivePageInThePlayersPlaneOrder)
{
    QByteArray pho = blankPho();
    for (int plane = 0; plane < 4; ++plane)
        setPhoBit(pho, plane, plane, 0);
    setPhoBit(pho, 0, 639, 399);
    m_folder.write("p.pho", pho);
    const Screen screen = run("@gline(0,0,639,399,5,2,5)\r\n@pload(p.pho)");
    EXPECT_EQ(picture(screen.pages[0], 0, 0, 6, 1), (QStringList{"1428.."}));
    EXPECT_EQ(screen.pages[0].pixel(639, 399), 1);
    EXPECT_EQ(kScreenWidth * kScreenHeight - countColour(screen.pages[0], 0), 5);
    // No palette changes.
    EXPECT_EQ(screen.palette, defaultPalette());
    EXPECT_EQ(screen.paletteMemories[17], defaultPalette());

    // On the back page, the front one stays; a missing file changes nothing.
    const Screen back = run("@gscreen(1,0)\r\n@pload(p.pho)\r\n@pload(none.pho)");
    EXPECT_TRUE(back.pages[0].isBlank());
    EXPECT_EQ(back.pages[1].pixel(1, 0), 4);
    ASSERT_EQ(back.notDrawn.size(), 1);
    EXPECT_EQ(back.notDrawn[0].command, "@pload none.pho");
}

TEST_F(PictureCommands, BelowItsTopHundredRowsAPhoKeepsThePictureDecodedBefore)
{
    m_folder.writeMag("full.mag", plainImage(0, 0, 640, 400, 3));
    // 320 columns: in the buffer its rows lie two to a screen row.
    picture::MagImage half = plainImage(0, 0, 320, 400, 0);
    for (int y = 0; y < half.height; ++y)
        std::fill_n(half.pixels.begin() + y * half.width, half.width, std::uint8_t(y % 16));
    m_folder.writeMag("half.mag", half);
    QByteArray pho = blankPho();
    setPhoBit(pho, 0, 0, 0);
    setPhoBit(pho, 1, 1, 150);
    m_folder.write("p.pho", pho);
    QByteArray other = blankPho();
    setPhoBit(other, 0, 0, 150);
    setPhoBit(other, 0, 0, 50);
    m_folder.write("other.pho", other);

    const Screen afterMag = run("@mag(full.mag)\r\n@pload(p.pho)");
    EXPECT_EQ(picture(afterMag.pages[0], 0, 0, 3, 1), (QStringList{"1.."}));
    EXPECT_EQ(picture(afterMag.pages[0], 0, 99, 3, 1), (QStringList{"..."}));
    EXPECT_EQ(picture(afterMag.pages[0], 0, 100, 3, 1), (QStringList{"333"}));
    EXPECT_EQ(picture(afterMag.pages[0], 0, 150, 3, 1), (QStringList{"373"}));

    const Screen afterHalf = run("@mag(half.mag)\r\n@pload(p.pho)");
    EXPECT_EQ(afterHalf.pages[0].pixel(0, 100), 200 % 16);
    EXPECT_EQ(afterHalf.pages[0].pixel(320, 100), 201 % 16);
    EXPECT_EQ(afterHalf.pages[0].pixel(0, 200), 0);

    const Screen afterPho = run("@pload(other.pho)\r\n@pload(p.pho)");
    EXPECT_EQ(afterPho.pages[0].pixel(0, 50), 0);
    EXPECT_EQ(picture(afterPho.pages[0], 0, 150, 3, 1), (QStringList{"14."}));

    // A @mag that only sets the palette decodes nothing; no reset clears
    // the buffer.
    EXPECT_EQ(run("@mag(full.mag,0,0,1,2)\r\n@pload(p.pho)").pages[0].pixel(5, 100), 0);
    EXPECT_EQ(run("@mag(full.mag)\r\n@startup\r\n@ginit\r\n@pload(p.pho)").pages[0].pixel(5, 100), 3);
}

TEST_F(PictureCommands, TheHistoryDrawsAnewWhenThePicturesChange)
{
    const ScriptRun script("@gline(0,0,9,0,5,0,0)\r\n@mag(small.mag)\r\n@pload(p.pho)\r\n@gline(0,2,9,2,5,0,0)");
    ScreenHistory history(script.reading(), [&script](int line) { return script.line(line); });
    EXPECT_EQ(history.screenAfter(1).pages[0].pixel(163, 100), 0);

    std::shared_ptr<const PictureShelf> shelf = m_folder.shelf(script);
    const int changed = shelf->firstChangedLine(nullptr, m_folder.uses(script));
    EXPECT_EQ(changed, 1);
    history.setPictures(shelf, changed);
    EXPECT_EQ(history.screenAfter(3), script.screenAfter(3, shelf.get()));
    EXPECT_EQ(history.screenAfter(1).pages[0].pixel(163, 100), 1);

    // The file changed on the disk: the lines from its @mag on are run
    // again; the PHO that is still missing is answered as before.
    m_folder.writeMag("small.mag", plainImage(163, 100, 8, 1, 9));
    std::shared_ptr<const PictureShelf> next = m_folder.shelf(script);
    EXPECT_EQ(next->firstChangedLine(shelf.get(), m_folder.uses(script)), 1);
    EXPECT_EQ(next->firstChangedLine(next.get(), m_folder.uses(script)), PictureShelf::kNoChange);
    history.setPictures(next, 1);
    EXPECT_EQ(history.screenAfter(3).pages[0].pixel(163, 100), 9);
    EXPECT_EQ(history.screenAfter(3), script.screenAfter(3, next.get()));

    // The song's picture is on every screen: the start screen is made anew.
    m_folder.writeMag("tune.mag", plainImage(600, 300, 8, 1, 7));
    std::shared_ptr<const PictureShelf> withSong = m_folder.shelf(script, "tune.mid");
    EXPECT_EQ(withSong->firstChangedLine(next.get(), m_folder.uses(script)), -1);
    history.setPictures(withSong, -1);
    EXPECT_EQ(history.screenAfter(-1).pages[0].pixel(600, 300), 7);
    EXPECT_EQ(history.screenAfter(3), script.screenAfter(3, withSong.get()));
}

} // namespace
} // namespace preview

// Small scripts and the screen a player leaves: pixels of the two pages
// and rows of the text screen.
#include "screen_history.h"
#include "screen_test_support.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::run;
using preview_test::sjis;
using preview_test::textRow;

struct Pixel {
    int page, x, y, colour;
};

struct Row {
    int row;
    const char *text; // UTF-8, blanks at its end left out
};

struct ScreenCase {
    const char *why;
    QByteArray script; // UTF-8 text, given to the screen as code page 932
    QList<Pixel> pixels;
    QList<Row> rows;
};

// Page 0 filled with colour 15.
const QByteArray kFilled = "@gline(0,0,639,399,15,2,15)\r\n";

QByteArray nineLines()
{
    QByteArrayList commands;
    for (int i = 1; i <= 9; ++i)
        commands.append(QByteArray("@gline(  0, ") + QByteArray::number(i * 10) + ",639, " +
                        QByteArray::number(i * 10) + ", 7,0,  0)");
    return commands.join(';');
}

QByteArray lines(int count)
{
    QByteArrayList all;
    for (int i = 1; i <= count; ++i)
        all.append("line" + QByteArray::number(i));
    return all.join("\r\n");
}

TEST(PlayerScreen, SmallScriptsAsPlayersShowThem)
{
    const ScreenCase cases[] = {
        // What the issue found the preview doing otherwise.
        {"; comments nothing out", kFilled + "; @gcls(15)", {{0, 100, 100, 15}}, {{0, "; @gcls(15)"}}},
        {"blanks before @", "  @gline(0,10,9,10,5,0,0)", {{0, 5, 10, 0}}, {{0, "  @gline(0,10,9,10,5,0,0)"}}},
        {"text before @", "text@gline(0,10,9,10,5,0,0)", {{0, 5, 10, 0}}, {{0, "text@gline(0,10,9,10,5,0,0)"}}},
        {"@rem swallows the line", "@rem @gline(0,10,9,10,5,0,0)", {{0, 5, 10, 0}}, {{0, ""}}},
        {"a blank before ( clears every plane", kFilled + "@gcls (5)", {{0, 100, 100, 0}}, {}},
        {"@gscreen with one argument is skipped", "@gscreen(1)\r\n@gline(0,10,9,10,5,0,0)",
         {{0, 5, 10, 5}, {1, 5, 10, 0}}, {}},
        {"@gcircle with four is skipped", "@gcircle(100,100,20,7)", {{0, 100, 80, 0}, {0, 80, 100, 0}}, {}},
        {"nine commands past 254 bytes", nineLines(),
         {{0, 0, 10, 7}, {0, 600, 70, 7}, {0, 0, 80, 0}, {0, 0, 90, 0}},
         {{0, " 7,0,  0);@gline(  0, 90,639, 90, 7,0,  0)"}}},
        {"@gcls(0) clears every plane", kFilled + "@gcls(0)", {{0, 100, 100, 0}}, {}},
        {"@gcls(5)", kFilled + "@gcls(5)", {{0, 100, 100, 10}}, {}},
        {"@gcls(16) keeps all", kFilled + "@gcls(16)", {{0, 100, 100, 15}}, {}},
        {"@gcls(17)", kFilled + "@gcls(17)", {{0, 100, 100, 14}}, {}},
        {"@gcls(-1)", kFilled + "@gcls(-1)", {{0, 100, 100, 0}}, {}},
        // @gmove in columns of eight pixels, mode 1 an exchange.
        {"@gmove rounds to columns", "@gline(0,0,15,15,9,2,9)\r\n@gmove(3,0,9,15,101,50,0,0,0)",
         {{0, 96, 50, 9}, {0, 111, 65, 9}, {0, 112, 50, 0}, {0, 95, 50, 0}, {0, 0, 0, 9}}, {}},
        {"@gmove 1 exchanges (300 is column 296)",
         "@gline(200,0,215,15,2,2,2)\r\n@gline(296,0,311,15,4,2,4)\r\n@gmove(200,0,215,15,300,0,0,0,1)",
         {{0, 200, 0, 4}, {0, 215, 15, 4}, {0, 296, 0, 2}, {0, 311, 15, 2}, {0, 312, 0, 0}}, {}},
        {"@gmove 2 copies", "@gline(0,0,7,0,3,0,0)\r\n@gline(8,0,15,0,5,0,0)\r\n@gmove(0,0,7,0,8,0,0,0,2)",
         {{0, 8, 0, 3}, {0, 0, 0, 3}}, {}},
        {"@gmove from page 1",
         "@gscreen(1,0)\r\n@gline(296,50,407,155,3,2,3)\r\n@gscreen(0,0)\r\n@gmove(300,50,405,155,500,240,1,0,0)",
         {{0, 496, 240, 3}, {0, 607, 345, 3}, {0, 495, 240, 0}, {0, 608, 240, 0}, {1, 296, 50, 3}}, {}},
        {"@gmove to page 2 does nothing", "@gline(0,0,7,0,3,0,0)\r\n@gmove(0,0,7,0,8,0,0,2,0)",
         {{0, 8, 0, 0}, {1, 8, 0, 0}}, {}},
        // @gmode.
        {"@gmode(1) and a fill of 0", kFilled + "@gmode(1)\r\n@gline(0,0,9,9,0,2,0)", {{0, 5, 5, 14}}, {}},
        {"@gmode(1) and 2 over 5", "@gline(0,0,9,9,5,2,5)\r\n@gmode(1)\r\n@gline(0,0,9,9,2,2,2)", {{0, 5, 5, 4}}, {}},
        {"@gmode(1) and 15 over 0", "@gmode(1)\r\n@gline(0,0,9,9,15,2,15)", {{0, 5, 5, 1}}, {}},
        {"@gmode(0) changes nothing", kFilled + "@gmode(0)\r\n@gline(0,0,9,9,0,2,0)", {{0, 5, 5, 15}}, {}},
        {"@gmode(16) changes nothing", kFilled + "@gmode(16)\r\n@gline(0,0,9,9,0,2,0)", {{0, 5, 5, 15}}, {}},
        {"@gcls ignores @gmode", kFilled + "@gmode(1)\r\n@gcls(0)", {{0, 5, 5, 0}}, {}},
        {"@gmode limits @gmove", kFilled + "@gmode(1)\r\n@gmove(100,0,107,0,0,1,1,0,0)", {{0, 0, 1, 14}}, {}},
        // @gline.
        {"a line, both ends", "@gline(10,10,20,10,7,0,0)", {{0, 10, 10, 7}, {0, 20, 10, 7}, {0, 21, 10, 0}, {0, 9, 10, 0}}, {}},
        {"a line clipped", "@gline(0,20,700,20,7,0,0)", {{0, 0, 20, 7}, {0, 639, 20, 7}}, {}},
        {"a box clipped", "@gline(630,100,660,110,7,1,0)", {{0, 639, 100, 7}, {0, 630, 105, 7}, {0, 635, 105, 0}}, {}},
        {"a filled box", "@gline(50,30,60,40,1,2,2)", {{0, 55, 35, 2}, {0, 50, 30, 1}, {0, 61, 35, 0}}, {}},
        {"four arguments: colour 0", kFilled + "@gline(0,0,9,0)", {{0, 5, 0, 0}, {0, 5, 1, 15}}, {}},
        {"mode 3 is a line", "@gline(10,10,20,20,7,3,0)", {{0, 15, 15, 7}, {0, 10, 20, 0}}, {}},
        // Corners at one point: no box outline, but a line's pixel and a
        // filled box as before.
        {"a box of one point draws nothing", "@gline(50,50,50,50,5,1,0)",
         {{0, 50, 50, 0}, {0, 49, 50, 0}, {0, 51, 50, 0}, {0, 50, 49, 0}, {0, 50, 51, 0}}, {}},
        {"a line of one point is a pixel", "@gline(50,50,50,50,5,0,0)", {{0, 50, 50, 5}, {0, 51, 50, 0}}, {}},
        {"a filled box of one point", "@gline(50,50,50,50,5,2,3)", {{0, 50, 50, 5}, {0, 51, 50, 0}}, {}},
        {"a box one pixel wide is drawn", "@gline(50,50,50,52,5,1,0)", {{0, 50, 50, 5}, {0, 50, 52, 5}}, {}},
        {"a negative corner is off the screen", "@gline(-10,10,50,10,7,0,0)", {{0, 0, 10, 0}, {0, 49, 10, 0}}, {}},
        // @gcircle: 2r pixels across.
        {"a circle", "@gcircle(100,100,20,7,0,0)",
         {{0, 80, 100, 7}, {0, 119, 100, 7}, {0, 79, 100, 0}, {0, 120, 100, 0}, {0, 100, 80, 7},
          {0, 100, 119, 7}, {0, 100, 79, 0}, {0, 100, 120, 0}, {0, 100, 100, 0}},
         {}},
        {"radius 1", "@gcircle(50,50,1,7,0,0)",
         {{0, 49, 49, 7}, {0, 50, 49, 7}, {0, 49, 50, 7}, {0, 50, 50, 7}, {0, 48, 50, 0}, {0, 51, 50, 0}}, {}},
        {"radius 0", kFilled + "@gcircle(50,50,0,7,0,0)", {{0, 50, 50, 15}, {0, 49, 49, 15}}, {}},
        {"a disc", "@gcircle(100,100,20,7,2,3)", {{0, 100, 100, 3}, {0, 80, 100, 7}}, {}},
        {"mode 1 is an outline", "@gcircle(100,100,20,7,1,3)", {{0, 100, 100, 0}, {0, 80, 100, 7}}, {}},
        {"over the left edge", "@gcircle(0,100,20,7,2,7)", {{0, 0, 100, 7}, {0, 19, 100, 7}, {0, 20, 100, 0}}, {}},
        // Pages.
        {"@gscreen(2,1) keeps the active page", "@gscreen(2,1)\r\n@gline(0,0,0,0,5,0,0)", {{0, 0, 0, 5}}, {}},
        // Text lines.
        {"a final ; joins", "abc;\r\ndef", {}, {{0, "abcdef"}, {1, ""}}},
        {"one ; of two", "ghi;;\r\njkl", {}, {{0, "ghi;jkl"}}},
        {"a blank before ;", "qrs ;\r\ntuv", {}, {{0, "qrs tuv"}}},
        {"a ; inside", "mn;op", {}, {{0, "mn;op"}}},
        {"lyric marks as typed in line display", "|あ|い|_う", {}, {{0, "|あ|い|_う"}}},
        {"and gone a character at a time", "@wmode(23,1);\r\n|あい|う\r\nab_c|de|f", {},
         {{0, "あいう"}, {1, "abcdef"}}},
        {"a group keeps its _", "@wmode(23,1);\r\n|a_b|c", {}, {{0, "a_bc"}}},
        {"a backslash shows the next, which is read again", "@wmode(23,1);\r\n\\|z\\_y", {}, {{0, "|z\\_y"}}},
        {"whatever it is", "@wmode(23,1);\r\nC:\\WIN\r\n\\\\x", {}, {{0, "C:WWIN"}, {1, "\\xx"}}},
        {"and as typed in line display", "C:\\WIN", {}, {{0, "C:\\WIN"}}},
        {"@wmode(0) keeps the display", "@wmode(23,1);\r\n@wmode(0);\r\nc|d|", {}, {{0, "cd"}}},
        {"@wmode(,0) goes back to lines", "@wmode(23,1);\r\n@wmode(,0);\r\nc|d|", {}, {{0, "c|d|"}}},
        {"a ^Z ends the script", "ctrlz\x1A after\r\nmore", {}, {{0, "ctrlz"}, {1, ""}}},
        {"lines after a ^Z", "A\r\n\x1A\r\n@gline(0,0,9,0,5,0,0)", {{0, 5, 0, 0}}, {{0, "A"}, {1, ""}}},
        {"a CR returns to column 1", "abcdef\rXY", {}, {{0, "XYcdef"}}},
        {"a TAB to column 17", "a\tb\tc", {}, {{0, "a       b       c"}}},
        {"a BS", "ab\bc", {}, {{0, "ac"}}},
        {"an empty line moves on", "A\r\n\r\nB", {}, {{0, "A"}, {1, ""}, {2, "B"}}},
        {"blanks write blanks", "abc\r\n@locate(1,1)\r\n  ", {}, {{0, "  c"}}},
        {"300 bytes are two lines", QByteArray(300, 'C'), {},
         {{2, "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
          {3, "CCCCCCCCCCCCCC"},
          {4, "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"}}},
        // The cursor.
        {"27 lines scroll", lines(27), {}, {{0, "line4"}, {23, "line27"}, {24, ""}}},
        {"@locate(0,0) is home", "abc\r\n@locate(0,0)\r\nX", {}, {{0, "Xbc"}}},
        {"@locate(y;x)", "@locate(2;5)\r\nX", {}, {{1, "    X"}}},
        {"@locate with one value is skipped", "abc\r\n@locate(3)\r\nX", {}, {{1, "X"}}},
        // @tcls, @ton, @esc.
        {"@tcls takes x2", "0123456789\r\n@tcls(3,1,6,1,0,32)", {}, {{0, "01    6789"}}},
        {"@tcls with a character", "@tcls(2,3,10,5,0,65)", {}, {{2, " AAAAAAAAA"}, {4, " AAAAAAAAA"}, {5, ""}}},
        {"@tcls with x2 before x1", "abc\r\n@tcls(3,1,1,1,0,66)", {}, {{0, "abc"}}},
        {"@tcls() clears all", "abc\r\n@tcls()", {}, {{0, ""}}},
        {"@tcls's character 0 is a blank", "abc\r\n@tcls(1,1,1,1,0,0)", {}, {{0, " bc"}}},
        {"hidden text is kept", "@ton(0)\r\nHIDDEN\r\n@ton(1)", {}, {{0, "HIDDEN"}}},
        {"@esc(2J) clears", "abc\r\n@esc(2J)\r\nX", {}, {{0, "X"}, {1, ""}}},
        {"ESC [ H in a text line", "\x1b[3;5HX", {}, {{2, "    X"}}},
        {"ESC [ K", "abcdef\r\n\x1b[1;3H\x1b[K", {}, {{0, "ab"}}},
        {"ESC [ s and u", "\x1b[s\x1b[5;5HX\x1b[uY", {}, {{0, "Y"}, {4, "    X"}}},
        // Resets.
        {"@startup clears text and pages", kFilled + "abc\r\n@startup(0)", {{0, 5, 5, 0}}, {{0, ""}}},
        {"@ginit keeps the text", kFilled + "abc\r\n@ginit()", {{0, 5, 5, 0}}, {{0, "abc"}}},
    };
    for (const ScreenCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Screen screen = run(sjis(c.script.constData()));
        for (const Pixel &pixel : c.pixels)
            EXPECT_EQ(screen.pages[size_t(pixel.page)].pixel(pixel.x, pixel.y), pixel.colour)
                << "page " << pixel.page << " at " << pixel.x << "," << pixel.y;
        for (const Row &row : c.rows)
            EXPECT_EQ(textRow(screen.text, row.row), QString::fromUtf8(row.text)) << "row " << row.row;
    }
}

// Past the last column the text goes on in the first column of the next
// row; a double-byte character that would not fit there goes whole.
TEST(PlayerScreen, TheRightEdge)
{
    const Screen wrapped = run("@locate(75,1)\r\n0123456789");
    EXPECT_EQ(textRow(wrapped.text, 0), QString(74, ' ') + "012345");
    EXPECT_EQ(textRow(wrapped.text, 1), "6789");
    const Screen last = run(sjis("@locate(80,7)\r\nかき"));
    EXPECT_EQ(textRow(last.text, 6), "");
    EXPECT_EQ(textRow(last.text, 7), QString::fromUtf8("かき"));
    const Screen fits = run(sjis("@locate(79,4)\r\nあいう"));
    EXPECT_EQ(textRow(fits.text, 3), QString(78, ' ') + QString::fromUtf8("あ"));
    EXPECT_EQ(textRow(fits.text, 4), QString::fromUtf8("いう"));
    // @locate past the screen stops at its edge.
    EXPECT_EQ(textRow(run("@locate(100,1)\r\nX").text, 0), QString(79, ' ') + "X");
    // A line of exactly 80 characters ends on its row, and a joined line
    // after it starts the next.
    EXPECT_EQ(run(QByteArray(80, 'x')).text.cursorRow, 1);
    const Screen joined = run(QByteArray(80, 'x') + ";\r\nyz");
    EXPECT_EQ(textRow(joined.text, 1), "yz");
}

// The palette memory set by @pal(#n,...) and a blank that turns an entry
// black, compared through the palette shown.
TEST(PlayerScreen, PaletteEntriesAsPlayersReadThem)
{
    const Screen blanks = run("@pal(000, F00, 0F0,00F,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff)");
    EXPECT_EQ(blanks.palette[1], (PaletteColour{0, 0, 0}));
    EXPECT_EQ(blanks.palette[2], (PaletteColour{0, 0, 0}));
    EXPECT_EQ(blanks.palette[3], (PaletteColour{0, 0, 15}));
    // Too few entries: the palette stays.
    EXPECT_EQ(run("@pal(F00,0F0)").palette, defaultPalette());
    // A short entry is a small value.
    EXPECT_EQ(run("@pal(F,F0,1234,-1,,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff)").palette[0],
              (PaletteColour{0, 0, 15}));
}

// "\\" before a double-byte character, a character at a time, shows its
// first byte alone in a cell of its own; the character then follows whole,
// never paired with that byte.
TEST(PlayerScreen, TheFirstByteABackslashShows)
{
    using Half = TextCell::Half;
    struct Cell {
        std::uint16_t code;
        Half half;
    };
    struct Case {
        const char *why;
        QByteArray script;
        QList<Cell> cells; // from column 1 of row 1
    };
    const QList<Case> cases{
        {"before あ", "@wmode(23,1);\r\n\\\x82\xa0X",
         {{0x82, Half::Whole}, {0x82a0, Half::Left}, {0x82a0, Half::Right}, {'X', Half::Whole}}},
        {"a first byte at the end, read again", "@wmode(23,1);\r\n\\\x82",
         {{0x82, Half::Whole}, {0x82, Half::Whole}, {' ', Half::Whole}}},
        {"before ソ, whose second byte is a backslash", "@wmode(23,1);\r\n\\\x83\\X",
         {{0x83, Half::Whole}, {0x835c, Half::Left}, {0x835c, Half::Right}, {'X', Half::Whole}}},
        {"in a group the backslash is a character", "@wmode(23,1);\r\n|\\\x82\xa0|",
         {{'\\', Half::Whole}, {0x82a0, Half::Left}, {0x82a0, Half::Right}}},
        {"in line display as typed", "\\\x82\xa0", {{'\\', Half::Whole}, {0x82a0, Half::Left}, {0x82a0, Half::Right}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const Screen screen = run(c.script);
        for (int column = 0; column < c.cells.size(); ++column) {
            EXPECT_EQ(screen.text.cell(column, 0).code, c.cells[column].code) << "column " << column + 1;
            EXPECT_EQ(screen.text.cell(column, 0).half, c.cells[column].half) << "column " << column + 1;
        }
    }
}

// A text piece whose first byte is A0 stops all text after it: the text
// screen keeps what it showed, whatever text lines and text commands
// follow, while graphics go on.
TEST(PlayerScreen, APieceStartingWithA0StopsAllLaterText)
{
    QByteArray longLine = "a";
    for (int i = 0; i < 127; ++i)
        longLine += "\x82\xa0"; // あ: the player reads 254 bytes, so the second piece starts with A0
    struct Case {
        const char *why;
        QByteArray script;
        QByteArray textAsAfter; // the script whose text screen it keeps
    };
    const QList<Case> cases{
        {"a line of A0 alone", "A\r\n\xa0\r\nB\r\n@gline(0,0,9,0,5,0,0)", "A"},
        {"the second piece of a long line", longLine + "\r\nB\r\n@gline(0,0,9,0,5,0,0)", {}},
        {"a character at a time", "@wmode(23,1);\r\nA\r\n\xa0z\r\nB\r\n@gline(0,0,9,0,5,0,0)", "A"},
        {"text commands after it",
         "A\r\n\xa0\r\n@locate(1,1)\r\n@tcls(1,1,80,25,0,66)\r\n@color(31)\r\n@esc(2J)\r\n@ton(0)\r\n"
         "@scroll(1,1,80,25,0,0,32)\r\n@startup(0)\r\nB\r\n@gline(0,0,9,0,5,0,0)",
         "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const Screen screen = run(c.script);
        EXPECT_TRUE(screen.textStopped);
        EXPECT_EQ(screen.pages[0].pixel(5, 0), 5);
        if (!c.textAsAfter.isEmpty()) {
            EXPECT_EQ(screen.text, run(c.textAsAfter).text);
        }
    }
    // The long line's first piece is shown, its cut character's first byte
    // last, and nothing after it.
    const Screen cut = run(longLine + "\r\nB");
    EXPECT_EQ(textRow(cut.text, 0), "a" + QString(39, QChar(u'あ')));
    EXPECT_EQ(textRow(cut.text, 2), QString(40, QChar(u'あ')));
    EXPECT_EQ(textRow(cut.text, 3), QString(7, QChar(u'あ')) + cp932::decode(QByteArray("\x82")));
    EXPECT_EQ(textRow(cut.text, 4), "");
    EXPECT_EQ(cut.text.cursorRow, 4);
    EXPECT_EQ(cut.text.cursorColumn, 0);
    // A0 elsewhere in a piece stops nothing.
    const Screen inside = run("x\xa0y\r\nB");
    EXPECT_FALSE(inside.textStopped);
    EXPECT_EQ(textRow(inside.text, 1), "B");
}

// Playback shows a line in part as its steps come; a step of a piece that
// starts with A0 stops the text there too.
TEST(PlayerScreen, A0StopsTextAsPlaybackReachesIt)
{
    using Kind = LineStep::Kind;
    const preview_test::ScriptRun script("@wmode(23,1);\r\nA\r\n\xa0z\r\nBC");
    ScreenHistory history(script.reading(), [&](int line) { return script.line(line); });
    const TextScreen before = history.screenAfter(1).text;
    const Screen stopped = history.screenPartway(2, {{Kind::Characters, 0, "\xa0"}, {Kind::Characters, 1, "z"},
                                                     {Kind::LineBreak, 0, {}}});
    EXPECT_TRUE(stopped.textStopped);
    EXPECT_EQ(stopped.text, before);
    EXPECT_EQ(history.screenPartway(3, {{Kind::Characters, 0, "B"}}).text, before);

    // Before the stop a step shows its characters.
    const preview_test::ScriptRun going("@wmode(23,1);\r\nBC");
    ScreenHistory goingHistory(going.reading(), [&](int line) { return going.line(line); });
    EXPECT_EQ(textRow(goingHistory.screenPartway(1, {{Kind::Characters, 0, "B"}}).text, 0), "B");
}

} // namespace
} // namespace preview

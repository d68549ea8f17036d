// The text screen: lyric and text lines written at the cursor, the line
// end, and @locate, @color, @ton, @tcls and @scroll.
#include "screen_test_support.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::run;
using preview_test::sjis;
using preview_test::textRow;

TEST(TextLine, TheBottomScrollsAndTheLastEmptyLineIsNone)
{
    QByteArray lines;
    for (int i = 0; i < 26; ++i)
        lines += "line" + QByteArray::number(i) + "\r\n";
    // The empty line after the last line end is no line to a player.
    const Screen scrolled = run(lines);
    EXPECT_EQ(textRow(scrolled.text, 0), "line2");
    EXPECT_EQ(textRow(scrolled.text, 23), "line25");
    EXPECT_EQ(textRow(scrolled.text, 24), "");
    EXPECT_EQ(scrolled.text.cursorRow, 24);
    EXPECT_EQ(run("A\r\n").text.cursorRow, 1);
    // Command lines leave the cursor where it is.
    EXPECT_EQ(run("@wait(1,0) \r\n@gcls()").text.cursorRow, 0);
}

TEST(TextLine, DoubleByteCharactersNeverLeaveTheScreen)
{
    // Twelve rows of double-byte text from the last cell.
    QByteArray many = "@locate(80,25)\n";
    for (int i = 0; i < 12; ++i)
        many += sjis("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ") + "x";
    const Screen full = run(many);
    EXPECT_EQ(full.text.cursorRow, 24);
    EXPECT_EQ(textRow(run(sjis("ポソ")).text, 0), QString::fromUtf8("ポソ"));
}

TEST(TextLine, OverwritingHalfOfADoubleByteCharacterBlanksTheOtherHalf)
{
    const Screen right = run(sjis("漢字\n@locate(2,1)\nx"));
    EXPECT_EQ(textRow(right.text, 0), QString::fromUtf8(" x字"));
    const Screen left = run(sjis("漢字か\n@locate(1,1)\nbあ"));
    EXPECT_EQ(textRow(left.text, 0), QString::fromUtf8("bあ か"));
}

struct AttributeCase {
    QByteArray script; // before a line "A"
    int colour;        // 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white
    bool reverse;
};

TEST(Attributes, ColorAndEscapeSequences)
{
    const AttributeCase cases[] = {
        {"@color(31)", 1, false}, {"@color(37)", 7, false}, {"@color(44)", 4, true},
        {"@color(44)\n@color(0)", 7, false}, {"@color()", 7, false}, {"@color(30)", 0, false},
        // 16-23 in the old order: blue before green.
        {"@color(18)", 4, false}, {"@color(20)", 2, false}, {"@color(21)", 3, false},
        // Anything else is white.
        {"@color(33)\n@color(5)", 7, false}, {"@color(41)\n@color(99)", 7, false},
        // The attribute lasts over lines.
        {"@color(32)\nxyz", 2, false},
        {"@esc(33m)", 3, false}, {"@esc(31;44m)", 4, true}, {"@esc(31m)\n@esc(m)", 7, false},
        {"@startup(0)", 7, false}, {"@color(31)\n@startup(0)", 7, false},
    };
    for (const AttributeCase &test : cases) {
        SCOPED_TRACE(test.script.toStdString());
        const Screen screen = run(test.script + "\nA");
        const int row = screen.text.cursorRow - 1;
        EXPECT_EQ(textRow(screen.text, row), "A");
        EXPECT_EQ(screen.text.cell(0, row).colour, test.colour);
        EXPECT_EQ(screen.text.cell(0, row).reverse, test.reverse);
    }
    // In a text line the sequence takes effect where it stands.
    const Screen inLine = run("a\x1b[31mb");
    EXPECT_EQ(inLine.text.cell(0, 0).colour, 7);
    EXPECT_EQ(inLine.text.cell(1, 0).colour, 1);
}

TEST(Erasing, EscapeSequencesClearParts)
{
    const QByteArray grid = "abc\r\ndef\r\nghi\r\n";
    EXPECT_EQ(textRow(run(grid + "\x1b[2;2H\x1b[J").text, 0), "abc");
    EXPECT_EQ(textRow(run(grid + "\x1b[2;2H\x1b[J").text, 1), "d");
    EXPECT_EQ(textRow(run(grid + "\x1b[2;2H\x1b[J").text, 2), "");
    EXPECT_EQ(textRow(run(grid + "\x1b[2;2H\x1b[1J").text, 0), "");
    EXPECT_EQ(textRow(run(grid + "\x1b[2;2H\x1b[1J").text, 1), "  f");
    EXPECT_EQ(textRow(run(grid + "\x1b[2;2H\x1b[2K").text, 1), "");
    // Cursor moves stop at the edges.
    const Screen moved = run("\x1b[9;9H\x1b[99A\x1b[3B\x1b[99D\x1b[2CX");
    EXPECT_EQ(textRow(moved.text, 3), "  X");
}

TEST(Ton, OffOnAndDoubleWidth)
{
    EXPECT_EQ(run("@ton(2)").text.mode, 2);
    EXPECT_EQ(run("@ton(0)").text.mode, 0);
    EXPECT_EQ(run("@ton(0)\n@ton(5)").text.mode, 1);
    EXPECT_EQ(run("@ton()").text.mode, 0);
    // @ginit leaves the text screen alone; @startup shows it.
    EXPECT_EQ(run("@ton(0)\n@ginit()").text.mode, 0);
    EXPECT_EQ(run("@ton(0)\n@startup()").text.mode, 1);
}

TEST(Tcls, FillsTheRectangleWithTheCharacterInTheColour)
{
    const Screen screen = run("@tcls(2,2,4,3,9,65) ");
    EXPECT_EQ(textRow(screen.text, 0), "");
    EXPECT_EQ(textRow(screen.text, 1), " AAA");
    EXPECT_EQ(textRow(screen.text, 2), " AAA");
    // 0-15 as the Text library writes them: 8-15 reversed.
    EXPECT_EQ(screen.text.cell(1, 1).colour, 1);
    EXPECT_TRUE(screen.text.cell(1, 1).reverse);
    // Other values as @color reads them.
    EXPECT_EQ(run("@tcls(1,1,1,1,33,65)").text.cell(0, 0).colour, 3);
    EXPECT_TRUE(run("@tcls(1,1,1,1,41,32)").text.cell(0, 0).reverse);
    // The cursor and the attribute stay.
    const Screen after = run("ab\r\n@color(31)\r\n@tcls(1,1,80,25,0,32)\r\nX");
    EXPECT_EQ(after.text.cell(0, 1).colour, 1);
    EXPECT_EQ(textRow(after.text, 1), "X");
    // A rectangle that cuts a double-byte character leaves no half of it.
    EXPECT_EQ(textRow(run(sjis("漢字\n@tcls(1,1,1,1,0,66)")).text, 0), QString::fromUtf8("B 字"));
    // Off the screen: nothing.
    EXPECT_EQ(textRow(run("abc\n@tcls(81,1,90,1,0,66)").text, 0), "abc");
}

struct ScrollCase {
    const char *command;
    QStringList rows; // rows 0 to 2
};

TEST(Scroll, MovesTheRectangleByOneAndFillsWhatIsFreed)
{
    const QByteArray grid = "abc\ndef\nghi\n";
    const ScrollCase cases[] = {
        {"@scroll(1,1,3,3,0,0,46)", {"def", "ghi", "..."}},
        {"@scroll(1,1,3,3,1,0,46)", {"...", "abc", "def"}},
        {"@scroll(1,1,3,3,2,0,46)", {".ab", ".de", ".gh"}},
        {"@scroll(1,1,3,3,3,0,46)", {"bc.", "ef.", "hi."}},
        {"@scroll(2,2,3,3,0,0,46)", {"abc", "dhi", "g.."}},
        {"@scroll(1,1,3,3,4,0,46)", {"abc", "def", "ghi"}},
    };
    for (const ScrollCase &test : cases) {
        SCOPED_TRACE(test.command);
        const Screen screen = run(grid + test.command);
        EXPECT_EQ((QStringList{textRow(screen.text, 0), textRow(screen.text, 1), textRow(screen.text, 2)}),
                  test.rows);
    }
    // The defaults: the whole screen up by one, blanks below.
    EXPECT_EQ(textRow(run(grid + "@scroll()").text, 0), "def");
}

} // namespace
} // namespace preview

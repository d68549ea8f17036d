// The text screen: lyric and text lines written at the cursor, the line
// end, and @locate, @color, @ton, @tcls and @scroll.
#include "screen_test_support.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::run;
using preview_test::sjis;
using preview_test::textRow;

TEST(TextLine, WrittenWithoutItsLyricMarksAndEndedByTheLineEnd)
{
    const Screen screen = run(sjis("|さく|_ら_ やよいの\n歌|う|__"));
    EXPECT_EQ(textRow(screen.text, 0), QString::fromUtf8("さくら やよいの"));
    EXPECT_EQ(textRow(screen.text, 1), QString::fromUtf8("歌う"));
    EXPECT_EQ(screen.text.cursorRow, 2);
    EXPECT_EQ(screen.text.cursorColumn, 0);
    // A "|" that is the second byte of a double-byte character stays in it.
    EXPECT_EQ(textRow(run(sjis("ポソ")).text, 0), QString::fromUtf8("ポソ"));
    // A command on a text line runs where it stands.
    EXPECT_EQ(textRow(run("ab@locate(10,1)cd").text, 0), QString::fromUtf8("ab       cd"));
    // Blank and command lines leave the cursor.
    EXPECT_EQ(run("\n@wait(1,0) \n").text.cursorRow, 0);
}

TEST(TextLine, ALongLineWrapsAndTheBottomScrolls)
{
    const Screen wrapped = run(QByteArray(85, 'x'));
    EXPECT_EQ(textRow(wrapped.text, 0), QString(80, 'x'));
    EXPECT_EQ(textRow(wrapped.text, 1), QString(5, 'x'));
    EXPECT_EQ(wrapped.text.cursorRow, 2);
    // Exactly 80 characters: the line end takes one row, not two.
    EXPECT_EQ(run(QByteArray(80, 'x')).text.cursorRow, 1);

    QByteArray lines;
    for (int i = 0; i < 26; ++i)
        lines += "line" + QByteArray::number(i) + "\n";
    const Screen scrolled = run(lines);
    EXPECT_EQ(textRow(scrolled.text, 0), "line2");
    EXPECT_EQ(textRow(scrolled.text, 23), "line25");
    EXPECT_EQ(textRow(scrolled.text, 24), "");
    EXPECT_EQ(scrolled.text.cursorRow, 24);
}

TEST(TextLine, DoubleByteCharactersAtTheRightEdge)
{
    // At column 79 a double-byte character fits; the text after it goes on
    // at the start of the next row, scrolling at the bottom, and so does
    // the line end.
    const Screen fits = run("@locate(79,25)\n" + sjis("漢xy"));
    EXPECT_EQ(textRow(fits.text, 22), QString(78, ' ') + QString::fromUtf8("漢"));
    EXPECT_EQ(fits.text.cell(78, 22).half, TextCell::Half::Left);
    EXPECT_EQ(fits.text.cell(79, 22).half, TextCell::Half::Right);
    EXPECT_EQ(textRow(fits.text, 23), "xy");
    EXPECT_EQ(textRow(fits.text, 24), "");

    // At column 80 it would not fit: it goes to the next row whole.
    const Screen next = run("@locate(80,25)\n" + sjis("漢字"));
    EXPECT_EQ(textRow(next.text, 22), "");
    EXPECT_EQ(textRow(next.text, 23), QString::fromUtf8("漢字"));

    // Twelve rows of double-byte text from the last cell never write
    // outside the screen.
    QByteArray many = "@locate(80,25)\n";
    for (int i = 0; i < 12; ++i)
        many += sjis("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ") + "x";
    const Screen full = run(many);
    EXPECT_EQ(full.text.cursorRow, 24);
}

TEST(TextLine, OverwritingHalfOfADoubleByteCharacterBlanksTheOtherHalf)
{
    const Screen right = run(sjis("漢字\n@locate(2,1)\nx"));
    EXPECT_EQ(textRow(right.text, 0), QString::fromUtf8(" x字"));
    const Screen left = run(sjis("漢字か\n@locate(1,1)\nbあ"));
    EXPECT_EQ(textRow(left.text, 0), QString::fromUtf8("bあ か"));
}

struct AttributeCase {
    const char *command;
    int colour;
    bool reverse;
};

TEST(Color, TheAttributeOfTheTextWrittenAfterIt)
{
    const AttributeCase cases[] = {
        {"@color(31)", 1, false}, {"@color(37)", 7, false}, {"@color(44)", 4, true},
        {"@color(44)\n@color(0)", 7, false}, {"@color()", 7, false}, {"@color(30)", 0, false},
    };
    for (const AttributeCase &test : cases) {
        SCOPED_TRACE(test.command);
        const Screen screen = run(QByteArray(test.command) + "\nA");
        EXPECT_EQ(screen.text.cell(0, 0).colour, test.colour);
        EXPECT_EQ(screen.text.cell(0, 0).reverse, test.reverse);
    }
}

TEST(Locate, MovesTheCursorOneBased)
{
    const Screen screen = run("@locate(3,2)\nA\n@locate()\nB");
    EXPECT_EQ(textRow(screen.text, 1), "  A");
    EXPECT_EQ(textRow(screen.text, 0), "B");
    EXPECT_EQ(run("@ton(2)").text.mode, 2);
    EXPECT_EQ(run("@ton(0)\n@ton()").text.mode, 1);
}

TEST(Tcls, FillsTheRectangleWithTheCharacterInTheColour)
{
    const Screen screen = run("@tcls(2,2,4,3,9,65) ");
    EXPECT_EQ(textRow(screen.text, 0), "");
    EXPECT_EQ(textRow(screen.text, 1), " AAA");
    EXPECT_EQ(textRow(screen.text, 2), " AAA");
    EXPECT_EQ(screen.text.cell(1, 1).colour, 1);
    EXPECT_TRUE(screen.text.cell(1, 1).reverse);
    // With the defaults, the whole screen blank in colour 0.
    const Screen cleared = run("abc\n@tcls()");
    EXPECT_EQ(textRow(cleared.text, 0), "");
    EXPECT_EQ(cleared.text.cell(79, 24).colour, 0);
    // A rectangle that cuts a double-byte character leaves no half of it.
    EXPECT_EQ(textRow(run(sjis("漢字\n@tcls(1,1,1,1,0,66)")).text, 0), QString::fromUtf8("B 字"));
    // Corners out of order: nothing.
    EXPECT_EQ(textRow(run("abc\n@tcls(3,1,1,1,0,66)").text, 0), "abc");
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

// @gline, @gcircle, @gcls and @gmove on small screens, compared with the
// pictures they must leave.
#include "screen_test_support.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

using preview_test::countColour;
using preview_test::picture;
using preview_test::run;

constexpr int kAllPixels = kScreenWidth * kScreenHeight;

TEST(Gline, TheDiagonalOfTheScreenFromCornerToCorner)
{
    const Screen screen = run("@gline(  0,  0,639,399,15,0, 0);");
    const GraphicPage &page = screen.pages[0];
    EXPECT_EQ(picture(page, 0, 0, 6, 4), (QStringList{"f.....", ".ff...", "...ff.", ".....f"}));
    EXPECT_EQ(picture(page, 634, 397, 6, 3), (QStringList{".ff...", "...ff.", ".....f"}));
    // One pixel in each column, nothing else.
    EXPECT_EQ(countColour(page, 15), kScreenWidth);
    // Drawn from the other end it is the same line.
    EXPECT_EQ(run("@gline(639,399,  0,  0,15,0, 0);").pages[0], page);
}

TEST(Gline, RectangleOutlineAndFilledRectangle)
{
    EXPECT_EQ(picture(run("@gline( 10, 10, 13, 12, 5,1, 0);").pages[0], 9, 9, 6, 5),
              (QStringList{"......", ".5555.", ".5..5.", ".5555.", "......"}));
    // Filled in the 7th argument's colour, the outline in the drawing colour;
    // corners in any order.
    EXPECT_EQ(picture(run("@gline( 13, 12, 10, 10, 5,2, 9);").pages[0], 9, 9, 6, 5),
              (QStringList{"......", ".5555.", ".5995.", ".5555.", "......"}));
    // Another line style is drawn solid.
    EXPECT_EQ(picture(run("@gline(  0,  0,  4,  0, 3,0, 7);").pages[0], 0, 0, 6, 1),
              (QStringList{"33333."}));
}

struct ClippedCase {
    const char *command;
    int colour;
    int count;
};

// Players keep numbers modulo 65536: -1 is 65535, far off the screen, and
// 65536 is 0 again.
TEST(Gline, CoordinatesAreKeptModulo65536AndClipped)
{
    const ClippedCase cases[] = {
        {"@gline(0,10,65535,10,3,0,0)", 3, kScreenWidth},
        {"@gline(65535,65535,0,0,4,0,0)", 4, kScreenHeight},
        {"@gline(0,0,2147483647,399,1,0,0)", 1, kScreenWidth},
        {"@gline(320,0,320,99999,9,0,0)", 9, kScreenHeight},
        {"@gline(700,0,700,500,6,0,0)", 6, 0},
        {"@gline(-1,-1,-1,-1,7,1,0)", 7, 0},
        {"@gline(65536,65536,700,500,2,2,2)", 2, kAllPixels},
    };
    for (const ClippedCase &test : cases) {
        SCOPED_TRACE(test.command);
        EXPECT_EQ(countColour(run(test.command).pages[0], test.colour), test.count);
    }
}

TEST(Gcircle, SmallCircleOutlineAndFilled)
{
    // Radius 2 around (5, 5): the box from 3 to 6.
    EXPECT_EQ(picture(run("@gcircle(  5,  5,  2,15,0, 0);").pages[0], 2, 2, 6, 6),
              (QStringList{"......", "..ff..", ".f..f.", ".f..f.", "..ff..", "......"}));
    EXPECT_EQ(picture(run("@gcircle(  5,  5,  2,15,2, 9);").pages[0], 2, 2, 6, 6),
              (QStringList{"......", "..ff..", ".f99f.", ".f99f.", "..ff..", "......"}));
}

TEST(Gcircle, RadiusOf1000ClippedToTheScreen)
{
    // Centre below the screen: only the top of the circle shows.
    const GraphicPage page = run("@gcircle(320,1100,1000,12,0,0)").pages[0];
    EXPECT_EQ(page.pixel(320, 100), 12);
    EXPECT_EQ(picture(page, 0, 0, kScreenWidth, 100).join("").count('c'), 0);
    for (int x = 0; x < kScreenWidth; x += 64) {
        int inColumn = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            inColumn += page.pixel(x, y) == 12;
        EXPECT_GE(inColumn, 1) << x;
    }
}

TEST(Gcircle, HugeRadiiAndCentres)
{
    const ClippedCase cases[] = {
        {"@gcircle(320,200,32767,3,0,0)", 3, 0}, // the screen lies inside
        {"@gcircle(320,200,1000,2,2,6)", 6, kAllPixels},
        {"@gcircle(0,0,2147483647,5,2,5)", 5, kAllPixels},
        {"@gcircle(2147483647,2147483647,2147483647,5,0,0)", 5, 0},
        {"@gcircle(100,100,-5,5,2,5)", 5, kAllPixels}, // a radius of 65531
    };
    for (const ClippedCase &test : cases) {
        SCOPED_TRACE(test.command);
        EXPECT_EQ(countColour(run(test.command).pages[0], test.colour), test.count);
    }
    const GraphicPage top = run("@gcircle(320,32967,32767,3,0,0)").pages[0];
    EXPECT_EQ(top.pixel(320, 200), 3);
    EXPECT_EQ(top.pixel(320, 199), 0);
}

TEST(Gcls, ClearsThePlanesOfTheMaskOnTheActivePageOnly)
{
    const Screen other = run("@gline(0,0,639,399,15,2,15)\n@gscreen(1,0)\n@gcls()");
    EXPECT_EQ(countColour(other.pages[0], 15), kAllPixels);
}

// Row 0 of page 0 holds colours 1 to 8 in x 0 to 7.
QByteArray rowOfEight()
{
    QByteArray script;
    for (int x = 0; x < 8; ++x)
        script += QStringLiteral("@gline(%1,0,%1,0,%2,0,0)\n").arg(x).arg(x + 1).toLatin1();
    return script;
}

struct MoveCase {
    const char *command;
    QStringList page0Rows01; // x 0-23 of rows 0 and 1 on page 0
    QStringList page1Rows01;
};

TEST(Gmove, CopyAndExchangeInColumnsOfEight)
{
    const QString none(24, '.');
    const MoveCase cases[] = {
        {"@gmove(  0,  0,  7,  0,  8,  0,0,0,0) ", {"1234567812345678........", none}, {none, none}},
        // Overlapping on one page: as if the source were read whole first.
        {"@gmove(  0,  0, 15,  0,  8,  0,0,0,0) ", {"1234567812345678........", none}, {none, none}},
        // x1 and the destination rounded down, x2 up to its column's end.
        {"@gmove(  5,  0,  2,  0, 13,  1,0,0,0) ", {"12345678................", "........12345678........"},
         {none, none}},
        // Exchanged with page 1's blank row.
        {"@gmove(  0,  0,  7,  0,  0,  1,0,1,1) ", {none, none}, {none, "12345678................"}},
        // An end before its start is an empty area: nothing happens.
        {"@gmove(  8,  0,  0,  0,  0,  1,0,0,0) ", {"12345678................", none}, {none, none}},
    };
    for (const MoveCase &test : cases) {
        SCOPED_TRACE(test.command);
        const Screen screen = run(rowOfEight() + test.command);
        EXPECT_EQ(picture(screen.pages[0], 0, 0, 24, 2), test.page0Rows01);
        EXPECT_EQ(picture(screen.pages[1], 0, 0, 24, 2), test.page1Rows01);
    }
}

TEST(Gmove, AreasReachingPastTheScreenAreClipped)
{
    const Screen toCorner = run(rowOfEight() + "@gmove(0,0,7,0,636,399,0,0,0)");
    EXPECT_EQ(picture(toCorner.pages[0], 632, 399, 8, 1), (QStringList{"12345678"}));
    // X 640 is past the screen: the source ends at 639.
    const Screen fromEdge = run("@gline(632,0,639,0,7,0,0)\n@gmove(636,0,640,0,0,1,0,0,0)");
    EXPECT_EQ(picture(fromEdge.pages[0], 0, 1, 10, 1), (QStringList{"77777777.."}));
}

} // namespace
} // namespace preview

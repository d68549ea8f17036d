// The text commands' composition rules, without a window.
#include "color_command.h"
#include "locate_command.h"
#include "scroll_command.h"
#include "tcls_command.h"
#include "text_screen.h"
#include "ton_command.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

// One row: name becomes the generated test's suffix, so it may hold only letters, digits and
// underscores, as gtest requires. composed is built when the value list is built, before any test
// runs.
struct CommandCase {
    const char *name;
    QString composed;
    const char *expected;
};

class TextCommandTest : public testing::TestWithParam<CommandCase> {};

// Every expected string has its numbers unpadded and comma-separated, and ends in exactly one
// blank after the closing parenthesis. For example, composeLocateCommand(80, 25) gives
// "@locate(80,25) ".
TEST_P(TextCommandTest, WritesEveryParameterUnpaddedWithOneBlankBehind)
{
    EXPECT_EQ(GetParam().composed.toStdString(), GetParam().expected);
}

// Colours are written as 30 plus the colour when plain and 40 plus it when reversed, so red (1)
// reversed gives 41, and kNormalAttribute gives 0. Tcls writes the rectangle's four numbers and
// then the cell pair; scroll puts the direction between them, with kScrollUp written as 0 and
// kScrollLeft as 3.
INSTANTIATE_TEST_SUITE_P(
    Commands, TextCommandTest,
    testing::Values(
        CommandCase{"LocateHome", composeLocateCommand(1, 1), "@locate(1,1) "},
        CommandCase{"LocateLastCell", composeLocateCommand(80, 25), "@locate(80,25) "},
        CommandCase{"TonOff", composeTonCommand(kTextOff), "@ton(0) "},
        CommandCase{"TonDoubleWidth", composeTonCommand(kTextOnDoubleWidth), "@ton(2) "},
        CommandCase{"ColorBlack", composeColorCommand(colorAttribute(0, false)), "@color(30) "},
        CommandCase{"ColorWhite", composeColorCommand(colorAttribute(7, false)), "@color(37) "},
        CommandCase{"ColorRedReversed", composeColorCommand(colorAttribute(1, true)), "@color(41) "},
        CommandCase{"ColorWhiteReversed", composeColorCommand(colorAttribute(7, true)),
                    "@color(47) "},
        CommandCase{"ColorNormal", composeColorCommand(kNormalAttribute), "@color(0) "},
        // The player's defaults are written all the same.
        CommandCase{"TclsDefaults", composeTclsCommand(kWholeScreen, {0, 32}),
                    "@tcls(1,1,80,25,0,32) "},
        CommandCase{"TclsOneCell", composeTclsCommand({5, 7, 5, 7}, {cellColour(7, true), 35}),
                    "@tcls(5,7,5,7,15,35) "},
        CommandCase{"ScrollDefaults", composeScrollCommand(kWholeScreen, kScrollUp, {0, 32}),
                    "@scroll(1,1,80,25,0,0,32) "},
        CommandCase{"ScrollLeft",
                    composeScrollCommand({2, 3, 40, 12}, kScrollLeft, {cellColour(4, false), 177}),
                    "@scroll(2,3,40,12,3,4,177) "}),
    [](const auto &info) { return std::string(info.param.name); });

// isOrdered fails as soon as either coordinate of the first corner passes the second, even when
// the other coordinate is equal.
TEST(TextRectangle, IsOrderedWhenTheFirstCornerIsNeitherRightOfNorBelowTheSecond)
{
    EXPECT_TRUE(isOrdered(kWholeScreen));
    EXPECT_TRUE(isOrdered({10, 10, 10, 10})); // a single cell
    EXPECT_FALSE(isOrdered({11, 10, 10, 10}));
    EXPECT_FALSE(isOrdered({10, 11, 10, 10}));
    EXPECT_FALSE(isOrdered({80, 25, 1, 1}));
}

TEST(TextColours, EightColoursEachPlainAndReversed)
{
    ASSERT_EQ(kTextColours.size(), 8u);
    // Reversed adds 8 to the colour: 0 gives 8 and 7 gives 15, so the cell colours run from 0 to
    // 15.
    EXPECT_EQ(cellColour(0, false), 0);
    EXPECT_EQ(cellColour(7, false), 7);
    EXPECT_EQ(cellColour(0, true), 8);
    EXPECT_EQ(cellColour(7, true), 15);
}

} // namespace

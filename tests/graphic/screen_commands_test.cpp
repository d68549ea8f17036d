// The clear, screen-setting and display-switch commands.
#include "gcls_command.h"
#include "gon_command.h"
#include "gscreen_command.h"
#include "screen_x_updown.h"

#include <gtest/gtest.h>

namespace {

// One row of the gcls table: the four plane ticks and the exact command text, trailing space
// included, that they must compose.
struct PlaneCase {
    const char *name;
    bool blue, red, green, e;
    const char *expected;
};

class GclsPlanes : public testing::TestWithParam<PlaneCase> {};

// The rows fix the mask bits: blue 1, red 2, green 4 (BlueAndGreen is 1 + 4 = 5) and E 8. All four
// ticked drops the argument instead of writing 15, while none ticked still writes 0.
TEST_P(GclsPlanes, AllPlanesNeedNoArgument)
{
    const PlaneCase &c = GetParam();
    EXPECT_EQ(pixmor::composeGclsCommand(pixmor::planeMask(c.blue, c.red, c.green, c.e))
                  .toStdString(),
              c.expected);
}

// The row name becomes the test name, so a failure names its plane set.
INSTANTIATE_TEST_SUITE_P(
    Cases, GclsPlanes,
    testing::Values(PlaneCase{"All", true, true, true, true, "@gcls() "},
                    PlaneCase{"Blue", true, false, false, false, "@gcls(1) "},
                    PlaneCase{"Red", false, true, false, false, "@gcls(2) "},
                    PlaneCase{"BlueAndGreen", true, false, true, false, "@gcls(5) "},
                    PlaneCase{"E", false, false, false, true, "@gcls(8) "},
                    PlaneCase{"AllButE", true, true, true, false, "@gcls(7) "},
                    PlaneCase{"None", false, false, false, false, "@gcls(0) "}),
    [](const auto &info) { return std::string(info.param.name); });

// The 1,0 and 0,1 cases fix the order: the first argument is the one written first.
TEST(GscreenCommand, NamesActiveThenDisplayPage)
{
    EXPECT_EQ(pixmor::composeGscreenCommand(0, 0).toStdString(), "@gscreen(0,0) ");
    EXPECT_EQ(pixmor::composeGscreenCommand(1, 0).toStdString(), "@gscreen(1,0) ");
    EXPECT_EQ(pixmor::composeGscreenCommand(0, 1).toStdString(), "@gscreen(0,1) ");
}

TEST(GonCommand, OneShowsZeroHides)
{
    EXPECT_EQ(pixmor::composeGonCommand(true).toStdString(), "@gon(1) ");
    EXPECT_EQ(pixmor::composeGonCommand(false).toStdString(), "@gon(0) ");
}

TEST(ScreenXUpDown, ShowsOneLessThanItsPosition)
{
    // Each pair is a position and the x shown for it: 640 shows 639, but 0 shows 0, not -1.
    const std::pair<int, int> shown[] = {{0, 0}, {1, 0}, {8, 7}, {16, 15}, {632, 631}, {640, 639}};
    for (const auto &[position, x] : shown)
        EXPECT_EQ(pixmor::shownScreenX(position), x) << position;
}

} // namespace

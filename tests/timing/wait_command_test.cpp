/*
 * Checks the two plain helpers behind the wait dialog. composeWaitCommand puts the bar and beat
 * texts verbatim into "@wait(bar,beat) " followed by one space. Empty, zero-padded and
 * out-of-range texts are all kept as they are. beatForTrackbarPosition turns a trackbar position
 * into beat text.
 */
#include "wait_command.h"

#include <gtest/gtest.h>

namespace {

struct WaitCase {
    const char *name;
    const char *bar;
    const char *beat;
    const char *expected;
};

class WaitCommandTest : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitCommandTest, TakesBothTextsAsTheyAre)
{
    const WaitCase &c = GetParam();
    EXPECT_EQ(timing::composeWaitCommand(c.bar, c.beat).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitCommandTest,
                         testing::Values(WaitCase{"StartValues", "1", "0", "@wait(1,0) "},
                                         WaitCase{"HalfABar", "2", "96", "@wait(2,96) "},
                                         WaitCase{"EmptyBar", "", "0", "@wait(,0) "},
                                         WaitCase{"EmptyBeat", "1", "", "@wait(1,) "},
                                         WaitCase{"BothEmpty", "", "", "@wait(,) "},
                                         WaitCase{"OutsideTheUpDownRanges", "0", "40000",
                                                  "@wait(0,40000) "},
                                         WaitCase{"LeadingZeros", "01", "007", "@wait(01,007) "}),
                         [](const auto &info) { return std::string(info.param.name); });

// The beat is twelve times the position, so 8 gives 96 and the top position 16 gives 192.
TEST(WaitTrackbar, EachPositionIsWorthTwelve)
{
    const std::pair<int, const char *> cases[] = {
        {0, "0"}, {1, "12"}, {4, "48"}, {8, "96"}, {16, "192"}};
    for (const auto &[position, beat] : cases)
        EXPECT_EQ(timing::beatForTrackbarPosition(position).toStdString(), beat) << position;
}

} // namespace

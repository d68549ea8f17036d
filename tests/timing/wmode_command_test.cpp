/*
 * Checks timing::composeWmodeCommand against a table of mode and note-index pairs, and checks that
 * timing::kNoteLengths holds six named lengths in a fixed order with fixed values. In the table,
 * mode 0 with index 2 takes the third value, 23, and gives "@wmode(23,0) ". Mode 2 gives
 * "@wmode(0) " whatever the index, and so does mode -1. An index of -1, or one past the sixth
 * entry, gives no command for modes 0 and 1.
 */
#include "wmode_command.h"

#include <gtest/gtest.h>

namespace {

struct WmodeCase {
    const char *name;
    int mode;
    int noteIndex;
    const char *expected; // nullptr: no command yet
};

class WmodeCommandTest : public testing::TestWithParam<WmodeCase> {};

TEST_P(WmodeCommandTest, ComposesFromModeAndNoteLength)
{
    const WmodeCase &c = GetParam();
    const std::optional<QString> command = timing::composeWmodeCommand(c.mode, c.noteIndex);
    // A null expected text means the function must return an empty optional, so the test returns
    // before it reads the text.
    if (!c.expected) {
        EXPECT_FALSE(command.has_value());
        return;
    }
    ASSERT_TRUE(command.has_value());
    // The command is converted to std::string so that it can be compared with the case's plain C
    // string.
    EXPECT_EQ(command->toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WmodeCommandTest,
    testing::Values(WmodeCase{"LineAtATimeWholeNote", 0, 0, "@wmode(95,0) "},
                    WmodeCase{"LineAtATimeQuarterNote", 0, 2, "@wmode(23,0) "},
                    WmodeCase{"CharacterAtATimeSixteenthNote", 1, 4, "@wmode(5,1) "},
                    WmodeCase{"CharacterAtATimeThirtySecondNote", 1, 5, "@wmode(3,1) "},
                    WmodeCase{"LineAtATimeWithoutNoteLength", 0, -1, nullptr},
                    WmodeCase{"CharacterAtATimeWithoutNoteLength", 1, -1, nullptr},
                    WmodeCase{"IndexPastTheList", 1, 6, nullptr},
                    WmodeCase{"BarPerLineIgnoresTheNoteLength", 2, 3, "@wmode(0) "},
                    WmodeCase{"BarPerLineWithoutNoteLength", 2, -1, "@wmode(0) "},
                    WmodeCase{"NoModeChosenCountsAsBarPerLine", -1, -1, "@wmode(0) "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WmodeNoteLengths, AreTheSixInTheirListOrder)
{
    // The names are UTF-16 literals, and both sides are turned into QString so that the comparison
    // is of text rather than of pointers.
    const char16_t *names[] = {u"全音符",  u"2分音符",  u"4分音符",
                               u"8分音符", u"16分音符", u"32分音符"};
    // These are the values in list order, which is the order the dialog test also expects in its
    // list.
    const int values[] = {95, 47, 23, 11, 5, 3};
    ASSERT_EQ(timing::kNoteLengths.size(), 6u);
    for (size_t i = 0; i < timing::kNoteLengths.size(); ++i) {
        EXPECT_EQ(QString::fromUtf16(timing::kNoteLengths[i].name), QString::fromUtf16(names[i]));
        EXPECT_EQ(timing::kNoteLengths[i].value, values[i]);
    }
}

} // namespace

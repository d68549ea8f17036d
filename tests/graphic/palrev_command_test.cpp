/*
 * Checks composePalrevCommand, which turns the current-palette flag and the text of the memory
 * field into a @palrev command or refuses to. With the flag set the field is ignored and memory 0
 * is named; without it the text is read as atoi reads it, and only 1 to 19 is accepted.
 */
#include "palrev_command.h"

#include <gtest/gtest.h>

namespace {

struct PalrevCase {
    const char *name;
    bool current;
    const char *memory;   // the text in the list's edit field
    const char *expected; // nullptr: refused
};

class PalrevCommandTest : public testing::TestWithParam<PalrevCase> {};

TEST_P(PalrevCommandTest, NamesTheCurrentPaletteOrAMemory)
{
    const PalrevCase &c = GetParam();
    // An empty optional means refused.
    const std::optional<QString> command = pixmor::composePalrevCommand(c.current, c.memory);
    if (!c.expected) {
        EXPECT_FALSE(command.has_value());
        return;
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PalrevCommandTest,
    testing::Values(PalrevCase{"CurrentIgnoresTheField", true, "7", "@palrev(0) "},
                    PalrevCase{"CurrentWithEmptyField", true, "", "@palrev(0) "},
                    PalrevCase{"FirstMemory", false, "1", "@palrev(1) "},
                    PalrevCase{"LastMemory", false, "19", "@palrev(19) "},
                    PalrevCase{"ReadAsAtoiReads", false, " 5x", "@palrev(5) "},
                    PalrevCase{"Empty", false, "", nullptr},
                    PalrevCase{"Zero", false, "0", nullptr},
                    PalrevCase{"PastTheList", false, "20", nullptr},
                    PalrevCase{"Negative", false, "-3", nullptr},
                    PalrevCase{"NotANumber", false, "abc", nullptr},
                    // atoi would wrap this to 5
                    PalrevCase{"PastTheIntRange", false, "4294967301", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks that composeOffsetCommand wraps the given text into "@offset(...) " exactly as it is,
 * followed by one space. The rows cover the start value, a typed value, one beyond the up-down's
 * range, leading zeros and an empty text. Each row's name becomes the test's suffix.
 */
#include "offset_command.h"

#include <gtest/gtest.h>

namespace {

struct OffsetCase {
    const char *name;
    const char *offset;
    const char *expected;
};

class OffsetCommandTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetCommandTest, TakesTheTextAsItIs)
{
    const OffsetCase &c = GetParam();
    EXPECT_EQ(timing::composeOffsetCommand(c.offset).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetCommandTest,
                         testing::Values(OffsetCase{"StartValue", "0", "@offset(0) "},
                                         OffsetCase{"Typed", "120", "@offset(120) "},
                                         OffsetCase{"BeyondTheUpDownRange", "40000",
                                                    "@offset(40000) "},
                                         OffsetCase{"LeadingZeros", "007", "@offset(007) "},
                                         OffsetCase{"Empty", "", "@offset() "}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks that the start-up command is written with its version as a plain decimal number, from the
 * lowest version to the highest, followed by exactly one blank.
 */
#include "startup_command.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupCommand, WritesTheVersionWithoutPaddingAndOneBlankBehind)
{
    const std::pair<int, const char *> cases[] = {
        {startup::kStartVersion, "@startup(1) "},
        {startup::kLowestVersion, "@startup(0) "},
        {3, "@startup(3) "},
        {startup::kHighestVersion, "@startup(32767) "},
    };
    for (const auto &[version, expected] : cases)
        EXPECT_EQ(startup::composeStartupCommand(version).toStdString(), expected) << version;
}

} // namespace

// The hand-back rules: which bytes land in the caller's buffer, and what
// comes back as the result, for OK and Cancel at every size boundary.
#include "handback.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using frame::DialogResult;

// Filler written into all 32 bytes before each case, so any byte a rule writes where it must not
// shows up as a changed '#'.
constexpr char kUntouched = '#';
// What the caller put into the buffer before the call.
constexpr const char *kArgument = "arg";

// Picks which of the three hand-back functions a case runs; applyRule maps each value to its call.
enum class Rule { OrEmpty, OrKeep, OrKeepEmptyOnCancel };

int applyRule(Rule rule, char *buf, int size, const DialogResult &result)
{
    switch (rule) {
    case Rule::OrEmpty: return frame::handBackOrEmpty(buf, size, result);
    case Rule::OrKeep: return frame::handBackOrKeep(buf, size, result);
    case Rule::OrKeepEmptyOnCancel: return frame::handBackOrKeepEmptyOnCancel(buf, size, result);
    }
    // Reached only for a value outside the three enumerators; no case in the table expects -1, so
    // such a case fails.
    return -1;
}

// One row of the table; name becomes the test's suffix through the lambda at the instantiation,
// and size is the size the rule is told, not the buffer's real 32 bytes.
struct Case {
    const char *name;
    Rule rule;
    DialogResult result;
    int size;
    std::string expectedText; // what the buffer holds afterwards
    // The text's full length (7 for kText) even when nothing was written, and 0 for Cancel or
    // empty text.
    int expectedReturn;
};

class HandBackRule : public testing::TestWithParam<Case> {};

TEST_P(HandBackRule, WritesOnlyWhatTheRuleAllows)
{
    const Case &c = GetParam();
    std::array<char, 32> buffer;
    buffer.fill(kUntouched);
    // Leaves "arg\0" in bytes 0 to 3 and '#' in bytes 4 to 31.
    std::strcpy(buffer.data(), kArgument);

    EXPECT_EQ(applyRule(c.rule, buffer.data(), c.size, c.result), c.expectedReturn);
    // The string stops at the first zero, so an untouched buffer reads "arg"; the loop below
    // starts at max(size, 4) because bytes 0 to 3 were written here, so for size 3 it checks from
    // byte 4.
    EXPECT_EQ(std::string(buffer.data()), c.expectedText);
    // Nothing is ever written at or past size.
    for (std::size_t i = std::max<std::size_t>(std::size_t(c.size), 4); i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], kUntouched) << "byte " << i;
}

const DialogResult kCancel = std::nullopt;
const DialogResult kText = QByteArray("@cmd() "); // 7 bytes
// OK with no text, unlike kCancel: OrKeep empties the buffer for this but keeps "arg" on Cancel.
const DialogResult kEmptyText = QByteArray();

// The text fits only when size is at least 8, its 7 bytes plus the zero. At size 7 or 3, OrEmpty
// leaves "", while OrKeep and OrKeepEmptyOnCancel leave "arg"; the return is 7 either way.
INSTANTIATE_TEST_SUITE_P(
    Rules, HandBackRule,
    testing::Values(
        Case{"OrEmptyFits", Rule::OrEmpty, kText, 8, "@cmd() ", 7},
        Case{"OrEmptyExactlySize", Rule::OrEmpty, kText, 7, "", 7},
        Case{"OrEmptyTooSmall", Rule::OrEmpty, kText, 3, "", 7},
        Case{"OrEmptyEmptyText", Rule::OrEmpty, kEmptyText, 8, "", 0},
        Case{"OrEmptyCancel", Rule::OrEmpty, kCancel, 8, "", 0},
        Case{"OrKeepFits", Rule::OrKeep, kText, 8, "@cmd() ", 7},
        Case{"OrKeepExactlySize", Rule::OrKeep, kText, 7, "arg", 7},
        Case{"OrKeepCancel", Rule::OrKeep, kCancel, 8, "arg", 0},
        Case{"OrKeepEmptyText", Rule::OrKeep, kEmptyText, 8, "", 0},
        Case{"EmptyOnCancelFits", Rule::OrKeepEmptyOnCancel, kText, 8, "@cmd() ", 7},
        Case{"EmptyOnCancelExactlySize", Rule::OrKeepEmptyOnCancel, kText, 7, "arg", 7},
        Case{"EmptyOnCancelCancel", Rule::OrKeepEmptyOnCancel, kCancel, 8, "", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Sizes 0, 1 and 9 are all smaller than the 10 bytes of text plus zero, so "arg" stays; size 10 is
// the first that writes. The return is 9 throughout.
TEST(HandBackFixed, WritesOnlyWhenTheTextAndItsZeroFit)
{
    const QByteArray text = "@ginit() "; // 9 bytes
    for (int size : {0, 1, 9}) {
        char buffer[16] = "arg";
        EXPECT_EQ(frame::handBackFixed(buffer, size, text), 9) << size;
        EXPECT_STREQ(buffer, "arg") << size;
    }
    char buffer[16] = "arg";
    EXPECT_EQ(frame::handBackFixed(buffer, 10, text), 9);
    EXPECT_STREQ(buffer, "@ginit() ");
}

TEST(HandBackOrEmpty, ZeroOrNegativeSizeWritesNothing)
{
    char buffer[4] = "arg";
    EXPECT_EQ(frame::handBackOrEmpty(buffer, 0, kCancel), 0);
    // With no room at all even the emptying of OrEmpty is skipped, yet the return still reports 7
    // for the text and 0 for Cancel.
    EXPECT_EQ(frame::handBackOrEmpty(buffer, -5, kText), 7);
    EXPECT_STREQ(buffer, "arg");
}

} // namespace

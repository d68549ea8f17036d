/*
 * Checks frame::readNumber against typed texts: leading blanks, signs, zero padding and trailing
 * letters read as atoi reads them, and a text with no number reads as 0. Any value outside int's
 * range, such as 2147483648, gives nullopt instead of wrapping.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct NumberCase {
    const char *typed;
    std::optional<int> read;
};

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsAsAtoiButNeverWraps)
{
    EXPECT_EQ(frame::readNumber(QString::fromUtf8(GetParam().typed)), GetParam().read);
}

// 4294967935 is 2^32 + 639, which a wrap would read as the first row's 639.
INSTANTIATE_TEST_SUITE_P(
    Typed, ReadNumber,
    testing::Values(NumberCase{"639", 639}, NumberCase{"  0012", 12}, NumberCase{"-5", -5},
                    NumberCase{"+7", 7}, NumberCase{"12abc", 12}, NumberCase{"", 0},
                    NumberCase{"abc", 0}, NumberCase{"2147483647", 2147483647},
                    NumberCase{"-2147483648", -2147483647 - 1},
                    NumberCase{"2147483648", std::nullopt},
                    NumberCase{"4294967296", std::nullopt},
                    NumberCase{"4294967935", std::nullopt},
                    NumberCase{"0000000000000000000001", 1},
                    NumberCase{"99999999999999999999999999999999999999", std::nullopt}));

} // namespace

// Which typed characters can fill a cell, and the code written for them.
#include "fill_character.h"

#include <gtest/gtest.h>

namespace {

// One typed text and the code fillCharacterCode must give for it, or no code where the text cannot
// fill a cell.
struct FillCase {
    const char *name;
    QString typed;
    std::optional<int> code;
};

class FillCharacterTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillCharacterTest, TakesOneSingleCellCharacter)
{
    EXPECT_EQ(text::fillCharacterCode(GetParam().typed), GetParam().code);
}

// Printable single-byte characters keep their own codes, from 32 for a blank to 126 for a tilde,
// and half-width kana give 161 to 223. Empty text, two characters, double-byte, full-width,
// control and unmappable characters give no code. Each case takes its test name from its name
// field.
INSTANTIATE_TEST_SUITE_P(
    Typed, FillCharacterTest,
    testing::Values(FillCase{"Blank", " ", 32}, FillCase{"Hash", "#", 35},
                    FillCase{"Tilde", "~", 126}, FillCase{"Comma", ",", 44},
                    FillCase{"HalfWidthKanaFirst", QStringLiteral("｡"), 161},
                    FillCase{"HalfWidthKanaA", QStringLiteral("ｱ"), 177},
                    FillCase{"HalfWidthKanaLast", QStringLiteral("ﾟ"), 223},
                    FillCase{"Empty", "", std::nullopt},
                    FillCase{"TwoCharacters", "ab", std::nullopt},
                    FillCase{"DoubleByte", QStringLiteral("■"), std::nullopt},
                    FillCase{"FullWidthBlank", QStringLiteral("　"), std::nullopt},
                    FillCase{"NotInTheCodePage", QStringLiteral("€"), std::nullopt},
                    FillCase{"Control", "\t", std::nullopt},
                    FillCase{"Delete", QString(QChar(0x7F)), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

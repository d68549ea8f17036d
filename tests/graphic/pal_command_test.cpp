/*
 * Tests the palette helpers behind a @pal line. ParsePalCommand pulls the 48 entry characters out
 * of a line, splitEntries cuts them into sixteen three-character entries, readFactor and
 * ScaleEntries multiply every digit by a typed factor, and composePalCommand writes the entries
 * back as a line or lists the entries that are invalid. The tests build lines as code page 932
 * bytes and decode them, so lead and trailing bytes can be placed exactly.
 */
#include "cp932.h"
#include "pal_command.h"

#include <gtest/gtest.h>

#include <string>

using namespace pixmor;

namespace {

// Sixteen entries joined by `separator`, as a @pal line writes them.
std::string joined(const std::string &entry, const std::string &separator)
{
    // The first entry stands alone and each later one is preceded by the separator: 16 entries and
    // 15 separators.
    std::string text = entry;
    for (int n = 2; n <= kPaletteEntryCount; ++n)
        text += separator + entry;
    return text;
}

std::string repeated(const std::string &text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Encoding back to bytes lets results be compared with the byte strings the cases are written in.
std::string bytesOf(const QString &text) { return cp932::encode(text).toStdString(); }

QString lineOf(const std::string &bytes) { return cp932::decode(QByteArray::fromStdString(bytes)); }

// Gives sixteen copies of the same entry text.
PaletteEntries allEntries(const QString &entry)
{
    PaletteEntries entries;
    entries.fill(entry);
    return entries;
}

struct ParseCase {
    const char *name;
    std::string line;     // code page 932 bytes
    // An expected value of "" means the line must be refused.
    std::string expected; // the 48 entry characters, or empty
};

class ParsePalCommandTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsePalCommandTest, FindsTheEntryCharacters)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(bytesOf(ParsePalCommand(lineOf(c.line))), c.expected);
}

// "ア" is 83 41: its second byte is the letter "A" and must not be lowered.
const std::string kKatakanaA = "\x83\x41";

// A line is read only when @pal or @PAL starts it at the first column; an optional #n, memory
// number is skipped. Commas are dropped and blanks are counted, so "fff, " gives four characters
// per entry and 48 characters run out after twelve entries. ASCII letters are lowered. In
// TooFewCharacters the line is long enough, but only 45 characters stand before ");", so it is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePalCommandTest,
    testing::Values(
        ParseCase{"UpperCaseWithTwoDigitMemory", "@PAL(#12," + joined("FFF", ",") + ");",
                  repeated("fff", 16)},
        ParseCase{"OneDigitMemory", "@pal(#3," + joined("0a1", ",") + ");", repeated("0a1", 16)},
        ParseCase{"NoMemory", "@pal(" + joined("123", ",") + ");", repeated("123", 16)},
        // "@pal(", 48 digits and ");" are 55 bytes: padded to 58 the line is
        // too short to be read, padded to 59 it is read.
        ParseCase{"FiftyEightBytes", "@pal(" + repeated("abc", 16) + ");   ", ""},
        ParseCase{"FiftyNineBytes", "@pal(" + repeated("abc", 16) + ");    ", repeated("abc", 16)},
        ParseCase{"LeadingBlank", " @pal(" + joined("fff", ",") + ");", ""},
        ParseCase{"OtherCommand", "@gcls(" + joined("fff", ",") + ");", ""},
        ParseCase{"BlanksAreKept", "@pal(" + joined("fff", ", ") + ");",
                  repeated("fff ", 12)},
        ParseCase{"TooFewCharacters", "@pal(#1," + joined("fff", ",").substr(4) + ");;;;;;;;;;;", ""},
        ParseCase{"DoubleByteCharacterKeptAsItIs",
                  "@pal(" + kKatakanaA + "AA," + joined("fff", ",").substr(4) + ");",
                  kKatakanaA + "aa" + repeated("fff", 15)},
        // A line cut to 79 bytes behind a lead byte (as the editor cuts
        // it): that byte is one character, the 48th, and no step runs past
        // the end.
        ParseCase{"LoneLeadByteAtTheEnd",
                  "@pal(#16," + repeated("fff,", 15) + repeated(";", 7) + "ff\x82",
                  repeated("fff", 15) + "ff\x82"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SplitEntriesTest, SplitsByCodePageCharacters)
{
    // Three bytes of the first entry are only two characters, so "ア" and "aa" together make one
    // three-character entry.
    const QString characters = lineOf(kKatakanaA + "aa" + repeated("fff", 14) + "ff\x82");
    const std::optional<PaletteEntries> entries = splitEntries(characters);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(bytesOf((*entries)[0]), kKatakanaA + "aa");
    EXPECT_EQ(bytesOf((*entries)[15]), "ff\x82");
    // 47 characters and an empty string both fail, since sixteen entries need exactly 48.
    EXPECT_FALSE(splitEntries(lineOf(repeated("fff", 16).substr(1))).has_value());
    EXPECT_FALSE(splitEntries(QString()).has_value());
}

struct MultiplyCase {
    const char *name;
    std::string value;    // the bulk value the user typed
    const char *entry;    // every entry before
    // Null marks a refused factor or entry, which leaves the result empty.
    const char *expected; // every entry after; nullptr: refused
};

class MultiplyTest : public testing::TestWithParam<MultiplyCase> {};

TEST_P(MultiplyTest, ScalesEveryDigitOrRefuses)
{
    const MultiplyCase &c = GetParam();
    const std::optional<double> factor = readFactor(QString::fromStdString(c.value));
    // Entries are scaled only when the factor was read; otherwise the result is left empty.
    const QString scaled =
        factor ? ScaleEntries(allEntries(QString::fromLatin1(c.entry)), *factor) : QString();
    EXPECT_EQ(scaled.toStdString(), c.expected ? repeated(c.expected, 16) : "");
}

// Each hex digit is multiplied, truncated and held at 15. 8c3 times 1.5 gives 12, 18 and 4.5, so
// c, f and 4. fff times 0.5 gives 7.5, so 7. A second dot ends the number, so 1.5.9 reads as 1.5.
// Huge factors, even beyond a double, hold every nonzero digit at f. A factor too small for a
// double is still accepted and lowers every digit to 0. Zero, an empty or dot-only text, a sign,
// an exponent and a leading blank are refused, as are entries that are short or not hex.
INSTANTIATE_TEST_SUITE_P(
    Factors, MultiplyTest,
    testing::Values(MultiplyCase{"HalfAgainHeldAt15", "1.5", "8c3", "cf4"},
                    MultiplyCase{"UpperCaseReadAsLower", "1.5", "8C3", "cf4"},
                    MultiplyCase{"Half", "0.5", "fff", "777"},
                    MultiplyCase{"HalfWithoutWholePart", ".5", "fff", "777"},
                    MultiplyCase{"Double", "2", "888", "fff"},
                    MultiplyCase{"SecondDotEndsTheNumber", "1.5.9", "8c3", "cf4"},
                    MultiplyCase{"ZeroStaysZero", "7", "0f0", "0f0"},
                    MultiplyCase{"PastTheIntRange", "3000000000", "10f", "f0f"},
                    MultiplyCase{"PastTheDoubleRange", std::string(400, '9'), "10f", "f0f"},
                    MultiplyCase{"TooSmallForADouble", "0." + std::string(400, '0') + "1", "fff",
                                 "000"},
                    MultiplyCase{"Zero", "0", "fff", nullptr},
                    MultiplyCase{"ZeroWithDecimals", "0.000", "fff", nullptr},
                    MultiplyCase{"DotAlone", ".", "fff", nullptr},
                    MultiplyCase{"Empty", "", "fff", nullptr},
                    MultiplyCase{"Negative", "-1", "fff", nullptr},
                    MultiplyCase{"Exponent", "1e2", "fff", nullptr},
                    MultiplyCase{"LeadingBlank", " 2", "fff", nullptr},
                    MultiplyCase{"EntryTooShort", "2", "ff", nullptr},
                    MultiplyCase{"EntryNotHex", "2", "ffg", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// One empty entry, or one holding a blank, makes the whole result empty rather than scaling the
// other fifteen.
TEST(MultiplyTest, OneInvalidEntryRefusesThemAll)
{
    PaletteEntries entries = allEntries("111");
    entries[6] = QString();
    EXPECT_EQ(ScaleEntries(entries, 2), QString());
    entries[6] = "1 1";
    EXPECT_EQ(ScaleEntries(entries, 2), QString());
    entries[6] = "111";
    EXPECT_EQ(ScaleEntries(entries, 2), QString::fromStdString(repeated("222", 16)));
}

// 255, 128 and 15 shifted right by four are 15, 8 and 0, giving f80; 0, 16 and 31 give 0, 1 and 1.
TEST(EntryForColourTest, TakesTheTopFourBitsOfEachChannel)
{
    EXPECT_EQ(entryForColour(255, 128, 15), "f80");
    EXPECT_EQ(entryForColour(0, 16, 31), "011");
}

TEST(ComposePalCommandTest, WritesTheEntriesAsTheyStand)
{
    // Memory 0 writes no #n, prefix, and the line ends with a carriage return and line feed.
    EXPECT_EQ(composePalCommand(3, allEntries("000")).command.toStdString(),
              "@pal(#3," + repeated("000,", 15) + "000);\r\n");
    PaletteEntries entries = allEntries("fff");
    // The upper-case A is kept, so composing does not lower entries the way parsing does.
    entries[1] = "A1f";
    EXPECT_EQ(composePalCommand(0, entries).command.toStdString(),
              "@pal(fff,A1f," + repeated("fff,", 13) + "fff);\r\n");
    // A two-digit memory number is written as it is.
    EXPECT_EQ(composePalCommand(16, entries).command.left(13), "@pal(#16,fff,");
}

TEST(ComposePalCommandTest, ListsEveryInvalidEntry)
{
    PaletteEntries entries = allEntries("abc");
    entries[1] = "ab";
    entries[4] = "abg";
    entries[9] = "abcd";
    entries[15] = cp932::decode("\x83\x41" "b");
    const PalComposition composition = composePalCommand(0, entries);
    // The listed numbers count from 1: entries 1, 4, 9 and 15 in the array are reported as 2, 5,
    // 10 and 16.
    EXPECT_EQ(composition.invalidEntries, (QList<int>{2, 5, 10, 16}));
    // Any invalid entry leaves the command empty.
    EXPECT_TRUE(composition.command.isEmpty());
    EXPECT_EQ(invalidEntriesMessage({2, 5}), QString("2,5 番の設定が不正です。"));
    // Default-constructed entries are all empty, so all sixteen are reported.
    EXPECT_EQ(composePalCommand(0, PaletteEntries{}).invalidEntries.size(), 16);
}

} // namespace

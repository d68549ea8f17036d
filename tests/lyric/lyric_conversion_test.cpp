// The lyric rules without a window: the split into units, the timed text of
// one unit, a whole conversion run with the length dialog's answers given
// by the test, and the text handed back.
#include "cp932.h"
#include "lyric_command.h"
#include "lyric_units.h"
#include "note_lengths.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using lyric::RestChoice;

QByteArray sjis(const char16_t *text) { return cp932::encode(QStringView(text)); }

// Bytes as a test failure shows them: printable ASCII as it is, the rest in hex.
std::string shown(const QByteArray &bytes)
{
    // Non-printable bytes become lowercase two-digit hex, so the bytes 82 A0 61 show as
    // "\x82\xa0a".
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            out += c;
        else
            out += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0').toStdString();
    }
    return out;
}

// Converting each unit lets a failure show a readable list, element by element.
std::vector<std::string> shown(const QList<QByteArray> &units)
{
    std::vector<std::string> out;
    for (const QByteArray &unit : units)
        out.push_back(shown(unit));
    return out;
}

// Half-width katakana ｱ and ｲ, single bytes of the code page.
const QByteArray kHalfA("\xB1");
const QByteArray kHalfI("\xB2");
// "ポ" is 83 7C: its second byte is the bar's.
const QByteArray kBarTrail("\x83\x7C");
// A lead byte with nothing after it, as a line cut behind it ends.
const QByteArray kLoneLead("\x82");

struct SplitCase {
    const char *name;
    QByteArray lyric;
    QList<QByteArray> units;
};

// A failing case names itself instead of dumping its bytes.
template <class Case>
requires requires(const Case &c) { c.name; }
// The constraint applies this PrintTo to every case struct here that has a name field.
void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

class SplitIntoUnits : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitIntoUnits, GoesByCharactersOfTheCodePage)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(shown(lyric::splitIntoUnits(c.lyric)), shown(c.units));
}

// An unclosed bar drops itself and everything after it. A bar byte that is the second half of a
// double-byte character is not a bar. A lone lead byte at the end is its own unit, except inside
// an open bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitIntoUnits,
    testing::Values(
        SplitCase{"EachCharacterOutsideBars", sjis(u"あい"), {sjis(u"あ"), sjis(u"い")}},
        SplitCase{"BarsMakeOneUnit", sjis(u"|さく|ら"), {sjis(u"さく"), sjis(u"ら")}},
        SplitCase{"OneCharacterBetweenBars", sjis(u"|さ|"), {sjis(u"さ")}},
        SplitCase{"AsciiBetweenBars", "|ab|", {"ab"}},
        SplitCase{"AsciiOutsideBars", "ab", {"a", "b"}},
        SplitCase{"BlankIsAUnit", sjis(u"あ い"), {sjis(u"あ"), " ", sjis(u"い")}},
        SplitCase{"TwoBarsMakeAnEmptyUnit", "||", {""}},
        SplitCase{"UnclosedBarEndsTheLine", sjis(u"|あい"), {}},
        SplitCase{"UnitsBeforeAnUnclosedBar", sjis(u"う|あい"), {sjis(u"う")}},
        SplitCase{"TrailByteOfABarIsNoBar", "|" + kBarTrail + "|", {kBarTrail}},
        SplitCase{"OnlyATrailByteLeftOpen", "|" + kBarTrail, {}},
        SplitCase{"TrailBarOutsideBars", kBarTrail + "a", {kBarTrail, "a"}},
        SplitCase{"HalfWidthKatakanaOneByOne", kHalfA + kHalfI, {kHalfA, kHalfI}},
        SplitCase{"HalfWidthKatakanaBeforeABar", kHalfA + "|" + kHalfI + "|", {kHalfA, kHalfI}},
        SplitCase{"HalfWidthKatakanaBetweenBars", "|" + kHalfA + kHalfI + "|", {kHalfA + kHalfI}},
        SplitCase{"LoneLeadByteAtTheEnd", sjis(u"あ") + kLoneLead, {sjis(u"あ"), kLoneLead}},
        SplitCase{"LoneLeadByteAfterBars", sjis(u"|あ|") + kLoneLead, {sjis(u"あ"), kLoneLead}},
        SplitCase{"LoneLeadByteInAnOpenBar", "|" + kLoneLead, {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct UnitCase {
    const char *name;
    QByteArray unit;
    int timing;
    int length;
    RestChoice rests;
    QByteArray expected;
};

class ComposeUnit : public testing::TestWithParam<UnitCase> {};

TEST_P(ComposeUnit, WritesTheUnitAndOneUnderscorePerFurtherStep)
{
    const UnitCase &c = GetParam();
    EXPECT_EQ(shown(lyric::ComposeUnit(c.unit, c.timing, c.length, c.rests)), shown(c.expected));
}

// RestChoice holds one flag per rest, in the dialog's order. kQuarterRest sets only the third
// flag.
constexpr RestChoice kNoRests{};
constexpr RestChoice kWholeRest{true, false, false, false, false, false};
constexpr RestChoice kQuarterRest{false, false, true, false, false, false};
constexpr RestChoice kEveryRest{true, true, true, true, true, true};
// Button indices in the dialog's order: "1" "2" "2." "4" "4." "8" "8." "16" "16." "32".
enum Length { kWhole = 0, kHalf = 1, kDottedHalf = 2, kQuarter = 3, kThirtySecond = 9 };
// Display timing indices: "95", "47", "23", "11", "5", "3".
enum Timing { k95 = 0, k23 = 2, k11 = 3, k3 = 5 };

// The underscores number the steps minus one, where steps are the note plus any chosen rests
// divided by the display step, rounded down. For example, at k11 the step is 4, and a dotted half
// of 24 gives 6 steps, so "a_____". Adding a whole rest of 32 gives 56 / 4 = 14 steps, so 13
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeUnit,
    testing::Values(
        UnitCase{"TwoCharactersGetBars", sjis(u"さく"), k23, kHalf, kNoRests, sjis(u"|さく|_")},
        UnitCase{"QuarterAndQuarterRest", sjis(u"ら"), k23, kQuarter, kQuarterRest, sjis(u"ら_")},
        UnitCase{"WholeAtWholeStep", "a", k95, kWhole, kNoRests, "a"},
        UnitCase{"WholeRestsAtWholeStep", "a", k95, kWhole, kWholeRest, "a_"},
        UnitCase{"WholeAtThirtySecondStep", "a", k3, kWhole, kNoRests, "a" + QByteArray(31, '_')},
        UnitCase{"EveryRestAtThirtySecondStep", "a", k3, kThirtySecond, kEveryRest,
                 "a" + QByteArray(63, '_')},
        UnitCase{"DottedHalfAtEighthStep", "a", k11, kDottedHalf, kNoRests, "a_____"},
        UnitCase{"DottedHalfAndWholeRest", "a", k11, kDottedHalf, kWholeRest,
                 "a" + QByteArray(13, '_')},
        UnitCase{"OneDoubleByteCharacterHasNoBars", kBarTrail, k23, kQuarter, kNoRests, kBarTrail},
        UnitCase{"TwoHalfWidthKatakanaGetBars", kHalfA + kHalfI, k23, kQuarter, kNoRests,
                 "|" + kHalfA + kHalfI + "|"},
        UnitCase{"LoneLeadByteIsOneCharacter", kLoneLead, k23, kQuarter, kNoRests, kLoneLead},
        UnitCase{"EmptyUnitLongerThanAStep", "", k23, kHalf, kNoRests, "_"},
        UnitCase{"EmptyUnitOfOneStepIsNothing", "", k23, kQuarter, kNoRests, ""},
        UnitCase{"NoLengthIsNothing", "a", k23, -1, kWholeRest, ""},
        UnitCase{"LengthShorterThanAStepCountsNoStep", "a", k23, kThirtySecond, kNoRests, "a"}),
    [](const auto &info) { return std::string(info.param.name); });

// A length or rest is enabled only when it is a whole number of steps of the timing, except index
// 0, which is always enabled. At k11, with a step of 4, the dotted eighth 6 is disabled.
TEST(NoteLengths, OfferOnlyWholeStepsOfTheDisplayTiming)
{
    for (int timing = 0; timing < lyric::kDisplayTimingCount; ++timing) {
        const int step = lyric::displayStep(timing);
        for (int d = 0; d < lyric::kNoteLengthCount; ++d)
            EXPECT_EQ(lyric::isNoteLengthEnabled(d, timing),
                      d == 0 || lyric::noteLength(d) % step == 0)
                << "timing " << timing << " length " << d;
        for (int p = 0; p < lyric::kRestCount; ++p)
            EXPECT_EQ(lyric::isRestEnabled(p, timing), p == 0 || lyric::restLength(p) % step == 0)
                << "timing " << timing << " rest " << p;
    }
    // The lengths are in thirty-seconds of a whole note, so "1" is 32 and "32" is 1.
    const std::vector<int> lengths{32, 16, 24, 8, 12, 4, 6, 2, 3, 1};
    for (int d = 0; d < lyric::kNoteLengthCount; ++d)
        EXPECT_EQ(lyric::noteLength(d), lengths[size_t(d)]) << d;
}

// Answers the length dialog from a table: unit -> composed text, or
// nothing for a cancel. Records the units in the order they were asked.
struct ScriptedUser {
    std::map<QByteArray, std::optional<QByteArray>> answers;
    QList<QByteArray> asked;

    // at() throws for a unit missing from the table, so an unexpected question fails the test. The
    // timer captures this, so the user must outlive it.
    lyric::UnitTimer timer()
    {
        return [this](const QByteArray &unit) {
            asked.append(unit);
            return answers.at(unit);
        };
    }
};

TEST(ConvertLyric, JoinsTheTimedUnitsInOrder)
{
    ScriptedUser user{{{sjis(u"さく"), sjis(u"|さく|_")}, {sjis(u"ら"), sjis(u"ら_")}}, {}};
    EXPECT_EQ(shown(lyric::ConvertLyric(sjis(u"|さく|ら"), user.timer())),
              shown(sjis(u"|さく|_ら_")));
    EXPECT_EQ(shown(user.asked), shown({sjis(u"さく"), sjis(u"ら")}));
}

TEST(ConvertLyric, GivingUpOnAUnitEmptiesTheRun)
{
    // Cancelling "b" empties the whole result, even though "a" was answered, and "c" is never
    // asked.
    ScriptedUser user{{{"a", "a_"}, {"b", std::nullopt}, {"c", "c"}}, {}};
    EXPECT_EQ(lyric::ConvertLyric("abc", user.timer()), QByteArray());
    EXPECT_EQ(shown(user.asked), shown({"a", "b"}));
}

TEST(ConvertLyric, AnUnclosedBarAsksNothingAfterIt)
{
    ScriptedUser user{{{sjis(u"う"), sjis(u"う_")}}, {}};
    EXPECT_EQ(shown(lyric::ConvertLyric(sjis(u"う|あい"), user.timer())), shown(sjis(u"う_")));
    EXPECT_EQ(user.asked.size(), 1);
}

struct HandBackCase {
    const char *name;
    QByteArray argument;
    QByteArray lyric;
    QByteArray output;
    QByteArray expected;
};

class ComposeLyricText : public testing::TestWithParam<HandBackCase> {};

TEST_P(ComposeLyricText, HasOneOfThreeForms)
{
    const HandBackCase &c = GetParam();
    EXPECT_EQ(shown(lyric::composeLyricText(c.argument, c.lyric, c.output)), shown(c.expected));
}

// Without an argument, the lyric with its bars removed is followed by CRLF and then the output.
// With an argument or without a lyric, the output comes alone, and without an output the result is
// empty. Only real bars are removed: the 7C inside ポ stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeLyricText,
    testing::Values(HandBackCase{"LineWithoutBarsBeforeTheOutput", "", sjis(u"|さく|ら"),
                                 sjis(u"|さく|_ら_"), sjis(u"さくら\r\n|さく|_ら_")},
                    HandBackCase{"OutputAloneForTheCallersLine", sjis(u"さくら"), sjis(u"|さく|ら"),
                                 sjis(u"|さく|_ら_"), sjis(u"|さく|_ら_")},
                    HandBackCase{"OutputAloneWithoutALyric", "", "", "a_", "a_"},
                    HandBackCase{"NothingWithoutAnOutput", "", sjis(u"さくら"), "", ""},
                    HandBackCase{"TrailBarsStay", "", "|" + kBarTrail + "|a", kBarTrail + "a",
                                 kBarTrail + "a\r\n" + kBarTrail + "a"},
                    HandBackCase{"LoneLeadByteAfterABar", "", "a|" + kLoneLead, "a",
                                 "a" + kLoneLead + "\r\na"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

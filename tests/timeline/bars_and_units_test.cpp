// The song's bars as time signatures give them, and the units a line
// shown a character at a time is cut into.
#include "bar_grid.h"
#include "cp932.h"
#include "character_units.h"

#include <gtest/gtest.h>

namespace {

using midi::TimeSignature;
using timeline::BarBeat;
using timeline::BarGrid;

TEST(BarGrid, ASignatureTakesEffectAtTheFirstBarLineFromItsTick)
{
    struct Case {
        const char *name;
        QList<TimeSignature> signatures;
        QList<std::int64_t> barStarts; // bars 1, 2, ...
    };
    const QList<Case> cases{
        {"none is 4/4", {}, {0, 1920, 3840}},
        {"on bar lines", {{0, 4, 2}, {1920, 3, 2}, {4800, 4, 2}}, {0, 1920, 3360, 4800, 6720}},
        {"inside a bar: from that bar's end", {{0, 4, 2}, {960, 3, 2}}, {0, 1920, 3360, 4800}},
        {"two inside one bar: the last", {{960, 2, 2}, {1000, 6, 3}}, {0, 1920, 3360, 4800}},
        {"the first later than 0: 4/4 until then", {{3840, 2, 2}}, {0, 1920, 3840, 4800}},
        {"a pickup of one beat", {{0, 1, 2}, {480, 4, 2}}, {0, 480, 2400}},
        {"the same again changes nothing", {{0, 3, 2}, {1440, 3, 2}}, {0, 1440, 2880}},
    };
    for (const Case &c : cases) {
        const BarGrid grid(480, c.signatures);
        for (qsizetype bar = 0; bar < c.barStarts.size(); ++bar) {
            EXPECT_EQ(grid.barStart(bar + 1), c.barStarts[bar]) << c.name << ", bar " << bar + 1;
            EXPECT_EQ(grid.barAt(c.barStarts[bar]), bar + 1) << c.name;
            EXPECT_EQ(grid.barLineAtOrAfter(c.barStarts[bar]), c.barStarts[bar]) << c.name;
            EXPECT_EQ(grid.barLineAtOrAfter(c.barStarts[bar] + 1), grid.barStart(bar + 2)) << c.name;
        }
    }
}

TEST(BarGrid, BarAndBeatCountTheDenominatorsNotes)
{
    const BarGrid sixEight(480, {{0, 6, 3}});
    EXPECT_EQ(sixEight.barBeatAt(1680), (BarBeat{2, 2, 0, 6}));
    EXPECT_EQ(sixEight.barBeatAt(1439), (BarBeat{1, 6, 239, 6}));
    const BarGrid changing(96, {{0, 4, 2}, {384, 3, 2}});
    EXPECT_EQ(changing.barBeatAt(384 + 288 + 100), (BarBeat{3, 2, 4, 3}));
    EXPECT_EQ(changing.barBeatAt(-5), (BarBeat{1, 1, 0, 4}));
}

TEST(BarGrid, OddSignaturesStillGiveBarsOfAtLeastATick)
{
    const BarGrid tiny(1, {{0, 1, 24}});
    EXPECT_EQ(tiny.barLength(1), 1);
    EXPECT_EQ(tiny.barStart(1000), 999);
    EXPECT_EQ(tiny.barBeatAt(5).bar, 6);
}

TEST(CharacterUnits, ALineIsCutAsPlayersShowItACharacterAtATime)
{
    // A first byte on its own, as the text holds it.
    const QString kLoneByte83 = cp932::decode(QByteArray("\x83"));
    struct Case {
        QString text;
        QStringList units; // "<>" for a pause
    };
    const QList<Case> cases{
        {"ab_c|de|f", {"a", "b", "<>", "c", "de", "f"}},
        {"|あい|う", {"あい", "う"}},
        {"|unclosed_;", {"unclosed_;"}},
        {"|さく|_ら_", {"さく", "<>", "ら", "<>"}},
        // "\x" shows x, which is then read again, whatever it is.
        {"\\_z", {"_", "<>", "z"}},             // the "_" is read again: a pause
        {"\\|z", {"|", "z"}},                   // the "|" is read again: a group to the end
        {"\\az\\", {"a", "a", "z", "\\"}},     // a "\" at the end is itself
        {"C:\\WIN", {"C", ":", "W", "W", "I", "N"}},
        {"\\\\x", {"\\", "x", "x"}},            // the second "\" escapes in its turn
        // Before a double-byte character only its first byte is shown, and
        // the character is read again whole: ポ's second byte 7C is no "|".
        {"\\ポ", {kLoneByte83, "ポ"}},
        {"|\\ポ|", {"\\ポ"}},                   // in a group "\" is a character
        {"\\" + kLoneByte83, {kLoneByte83, kLoneByte83}}, // a first byte at the end stays alone
        {"||x", {"", "x"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = cp932::encode(c.text);
        QStringList units;
        qsizetype covered = 0;
        for (const timeline::CharacterUnit &unit : timeline::characterUnits(bytes)) {
            units.append(unit.pause ? QStringLiteral("<>") : cp932::decode(unit.shown));
            EXPECT_LE(unit.range.end, bytes.size());
            covered = std::max(covered, unit.range.end);
        }
        EXPECT_EQ(units, c.units) << c.text.toStdString();
        EXPECT_EQ(covered, bytes.size()) << c.text.toStdString();
    }
}

} // namespace

// How players place a script's lines, lyric units and commands on the
// song's time line, as one table of (song, script) -> what is shown or run,
// at which tick and second. The songs are MIDI files made by hand; "⏎" is
// CR LF. The timing commands and line breaks move time but show nothing,
// and are left out of the expectations.
#include "event_text.h"
#include "timeline_test_support.h"

#include <gtest/gtest.h>

using namespace timeline_testing;
using timeline::EndReason;

namespace {

// One row of what a player shows or runs: the text as eventText gives it, the tick, and the
// second.
struct Expected {
    QString text;
    std::int64_t tick;
    double seconds;
};

// A song and a script; the events expected, in allEvents order, once those that only move time are
// dropped; how the script should end; and whether timing runs strict.
struct Example {
    const char *name;
    SongSetup song;
    QString script;
    QList<Expected> shown;
    // Rows that leave end out expect the script to run without an end reason.
    EndReason end = EndReason::None;
    bool strict = false; // the player's strict setting
};

// The default song with only its division changed. It keeps 500000 µs per quarter and 4/4, so a
// bar is four quarters of division ticks (384 at TB 96) and a second is 2 × division ticks.
SongSetup tb(int division)
{
    SongSetup song;
    song.division = division;
    return song;
}

// Default division and tempo with the given signatures. An empty list makes a file with no
// signature, which is then read as 4/4.
SongSetup signatures(QList<midi::TimeSignature> list)
{
    SongSetup song;
    song.signatures = std::move(list);
    return song;
}

// 480 ticks per quarter at 500000 µs per quarter gives 960 ticks a second and a 4/4 bar of 1920
// ticks. The last event falls at 7440, so the bar after it, where @End goes, starts at 7680.
const SongSetup k44;

// @wmode(95,0); A B ... @wmode(3,0); K L: every line step of the table.
const QString kStepTable = QStringLiteral(
    "@wmode(95,0);⏎A⏎B⏎@wmode(47,0);⏎C⏎D⏎@wmode(23,0);⏎E⏎F⏎@wmode(11,0);⏎G⏎H⏎@wmode(5,0);⏎I⏎J⏎@wmode(3,0);⏎K⏎L");

// First the command itself, then twelve steps, with step n at tick + (n − 1) × apart, so step 1
// shares the command's tick. fade(..., 0, 20) puts step 12 at 220. Seconds are divided by 960, so
// only k44's tempo fits.
QList<Expected> fade(const QString &command, std::int64_t tick, std::int64_t apart)
{
    QList<Expected> steps{{command, tick, tick / 960.0}};
    for (int step = 1; step <= 12; ++step) {
        const std::int64_t at = tick + (step - 1) * apart;
        steps.append({QStringLiteral("%1 %2/12").arg(command).arg(step), at, at / 960.0});
    }
    return steps;
}

// @wait(bar, step) lands on the bar's first tick plus step 48ths of a quarter, cut to whole ticks,
// and a step beyond the bar gives the next bar's start. At TB 100, @wait(3,7) is 800 + 14 (from
// 14.58) = 814. @wmode(n) makes each line end step n + 1 24ths of a quarter: at TB 480, @wmode(23)
// steps 480 and @wmode(3) steps 80; at TB 100, @wmode(3) steps 16 (from 16.67). A line ending in ;
// holds the step.
const QList<Example> kExamples{
    {"every line end steps a bar", k44, "@COLOR(1)⏎A⏎⏎B⏎@COLOR(2)⏎C",
     {{"@COLOR(1)", 0, 0}, {"A", 1920, 2}, {"B", 5760, 6}, {"@COLOR(2)", 7680, 8}, {"C", 9600, 10}}},
    {"a final ; holds the step", k44, "@COLOR(1);⏎@COLOR(2) @COLOR(3)⏎A;⏎B⏎@COLOR(4); ⏎C",
     {{"@COLOR(1)", 0, 0}, {"@COLOR(2)", 0, 0}, {"@COLOR(3)", 0, 0}, {"A", 1920, 2}, {"B", 1920, 2},
      {"@COLOR(4)", 3840, 4}, {"C", 5760, 6}}},
    {"@wait jumps to bar and step", k44, "@wait(2,0) ⏎A⏎@wait(3,96) ⏎B⏎@wait(4,12) ⏎C",
     {{"A", 1920, 2}, {"B", 4800, 5}, {"C", 5880, 6.125}}},
    {"@startup(400): a @wait line steps", k44, "@STARTUP(400);⏎@wait(2,0)⏎A⏎@wait(3,96)⏎B",
     {{"@STARTUP(400)", 0, 0}, {"A", 3840, 4}, {"B", 6720, 7}}},
    {"@startup(0) is the default", k44, "@STARTUP(0);⏎@wait(2,0)⏎A", {{"@STARTUP(0)", 0, 0}, {"A", 1920, 2}}},
    {"the @startup line steps", k44, "@STARTUP(400)⏎A", {{"@STARTUP(400)", 0, 0}, {"A", 1920, 2}}},
    {"a @wait back runs nothing earlier", k44, "@wait(2,96)⏎A⏎@wait(2,0)⏎B⏎C",
     {{"A", 2880, 3}, {"B", 2880, 3}, {"C", 3840, 4}}},
    // Timing commands place nothing: only what was shown holds lines back.
    {"a @wait overridden before anything runs holds nothing back", k44, "@wait(2,0)⏎A⏎@wait(4,0)⏎@wait(3,0)⏎B",
     {{"A", 1920, 2}, {"B", 3840, 4}}},
    {"a @rest overridden before anything runs holds nothing back", k44, "@wait(2,0)⏎A⏎@rest(2,0)⏎@wait(3,0)⏎B",
     {{"A", 1920, 2}, {"B", 3840, 4}}},
    {"the @offset line's step holds nothing back", k44, "@wait(2,96)⏎A⏎@offset(0);⏎@wait(2,0)⏎B⏎C",
     {{"A", 2880, 3}, {"B", 2880, 3}, {"C", 3840, 4}}},
    {"the @wmode line's step holds nothing back", k44, "@wait(2,96)⏎A⏎@wmode(23,0);⏎@wait(2,0)⏎B⏎C",
     {{"A", 2880, 3}, {"B", 2880, 3}, {"C", 2880, 3}}},
    {"a missing step is 0", k44, "@wait(2)⏎A⏎@wait(3,)⏎B", {{"A", 1920, 2}, {"B", 3840, 4}}},
    {"a step past the bar is the next bar", k44, "@wait(2,200)⏎A⏎@wait(4,192)⏎B", {{"A", 3840, 4}, {"B", 7680, 8}}},
    {"@offset replaces, and adds to @wait's bar", k44,
     "@offset(1);⏎@offset(1);⏎@wait(1,0)⏎A⏎@offset(0)⏎B⏎@wait(6,0)⏎C",
     {{"A", 1920, 2}, {"B", 5760, 6}, {"C", 9600, 10}}},
    {"a negative @offset", k44, "@offset(-1);⏎@wait(3,0)⏎A", {{"A", 1920, 2}}},
    {"@wmode steps at TB 480", k44, kStepTable,
     {{"A", 0, 0}, {"B", 1920, 2}, {"C", 3840, 4}, {"D", 4800, 5}, {"E", 5760, 6}, {"F", 6240, 6.5}, {"G", 6720, 7},
      {"H", 6960, 7.25}, {"I", 7200, 7.5}, {"J", 7320, 7.625}, {"K", 7440, 7.75}, {"L", 7520, 7.833}}},
    {"@wmode steps at TB 96", tb(96), kStepTable,
     {{"A", 0, 0}, {"B", 384, 2}, {"C", 768, 4}, {"D", 960, 5}, {"E", 1152, 6}, {"F", 1248, 6.5}, {"G", 1344, 7},
      {"H", 1392, 7.25}, {"I", 1440, 7.5}, {"J", 1464, 7.625}, {"K", 1488, 7.75}, {"L", 1504, 7.833}}},
    {"@wmode steps at TB 100", tb(100), kStepTable,
     {{"A", 0, 0}, {"B", 400, 2}, {"C", 800, 4}, {"D", 1000, 5}, {"E", 1200, 6}, {"F", 1300, 6.5}, {"G", 1400, 7},
      {"H", 1450, 7.25}, {"I", 1500, 7.5}, {"J", 1525, 7.625}, {"K", 1550, 7.75}, {"L", 1566, 7.83}}},
    {"a @wmode line steps by the old step between two short ones", k44,
     "@wmode(23,0)⏎A⏎@wmode(11,0)⏎B⏎C⏎@wmode(0)⏎D⏎E",
     {{"A", 480, 0.5}, {"B", 1440, 1.5}, {"C", 1680, 1.75}, {"D", 3840, 4}, {"E", 5760, 6}}},
    {"@startup(400) keeps the old step", k44, "@STARTUP(400);⏎@wmode(23,0)⏎A⏎@wmode(11,0)⏎B⏎C",
     {{"@STARTUP(400)", 0, 0}, {"A", 480, 0.5}, {"B", 1440, 1.5}, {"C", 1680, 1.75}}},
    {"other @startup numbers take the new step", k44, "@STARTUP(427);⏎@wmode(23,0)⏎A⏎@wmode(11,0)⏎B⏎C",
     {{"@STARTUP(427)", 0, 0}, {"A", 480, 0.5}, {"B", 1200, 1.25}, {"C", 1440, 1.5}}},
    {"the strict setting takes the new step", k44, "@wmode(23,0)⏎A⏎@wmode(11,0)⏎B⏎C⏎@wmode(0)⏎D⏎E",
     {{"A", 480, 0.5}, {"B", 1200, 1.25}, {"C", 1440, 1.5}, {"D", 3600, 3.75}, {"E", 5520, 5.75}},
     EndReason::None, true},
    {"the strict setting steps after a @wait line", k44, "@wait(2,0)⏎A⏎@wait(3,96)⏎B",
     {{"A", 3840, 4}, {"B", 6720, 7}}, EndReason::None, true},
    {"a character at a time", k44, "@wmode(23,1);⏎|さく|_ら_⏎ab;⏎cd⏎\\_z⏎@wmode(0);⏎ef",
     {{"さく", 0, 0}, {"ら", 960, 1}, {"a", 2400, 2.5}, {"b", 2880, 3}, {"c", 3360, 3.5}, {"d", 3840, 4},
      {"_", 4800, 5}, {"z", 5760, 6}, {"e", 6720, 7}, {"f", 8640, 9}}},
    {"\\| shows | and opens a group", k44, "@wmode(23,1);⏎\\|z⏎X", {{"|", 0, 0}, {"z", 480, 0.5}, {"X", 1440, 1.5}}},
    {"\\W shows W and reads it again", k44, "@wmode(23,1);⏎C:\\WIN⏎X",
     {{"C", 0, 0}, {":", 480, 0.5}, {"W", 960, 1}, {"W", 1440, 1.5}, {"I", 1920, 2}, {"N", 2400, 2.5},
      {"X", 3360, 3.5}}},
    {"only a line starting with @ is a command line", k44,
     "@wmode(23,0);⏎|さく|_ら_⏎;comment⏎ @wait(9,0)⏎Q@wait(9,0)⏎@COLOR(6) hello⏎Z⏎Y;⏎X",
     {{"|さく|_ら_", 0, 0}, {";comment", 480, 0.5}, {" @wait(9,0)", 960, 1}, {"Q@wait(9,0)", 1440, 1.5},
      {"@COLOR(6)", 1920, 2}, {"Z", 2400, 2.5}, {"Y", 2880, 3}, {"X", 2880, 3}}},
    {"3/4", signatures({{0, 3, 2}}), "@wait(2,0)⏎A⏎@wait(3,48)⏎B⏎C",
     {{"A", 1440, 1.5}, {"B", 3360, 3.5}, {"C", 4800, 5}}},
    {"6/8: steps are 48ths of a quarter", signatures({{0, 6, 3}}), "@wait(2,24)⏎A⏎@wait(3,0)⏎B",
     {{"A", 1680, 1.75}, {"B", 2880, 3}}},
    {"3/4: @wmode(95) is a whole note, @wmode(0) a bar", signatures({{0, 3, 2}}),
     "@wmode(95,0);⏎A⏎B⏎C⏎@wmode(0);⏎D⏎E",
     {{"A", 0, 0}, {"B", 1920, 2}, {"C", 3840, 4}, {"D", 5760, 6}, {"E", 7200, 7.5}}},
    {"no time signature is 4/4", signatures({}), "@wait(2,0)⏎A⏎@wait(3,96)⏎B⏎@wait(4,12)⏎C",
     {{"A", 1920, 2}, {"B", 4800, 5}, {"C", 5880, 6.125}}},
    {"a signature takes effect at a bar line", signatures({{0, 4, 2}, {1920, 3, 2}, {4800, 4, 2}}),
     "@wait(2,0)⏎A⏎@wait(3,0)⏎B⏎@wait(4,0)⏎C⏎@wait(5,0)⏎D",
     {{"A", 1920, 2}, {"B", 3360, 3.5}, {"C", 4800, 5}, {"D", 6720, 7}}},
    {"the bar step stays as long as it was set", signatures({{0, 4, 2}, {1920, 3, 2}, {4800, 4, 2}}),
     "@wait(2,0)⏎A⏎B⏎C⏎D", {{"A", 1920, 2}, {"B", 3840, 4}, {"C", 5760, 6}, {"D", 7680, 8}}},
    {"@wmode(0) takes the bar in force", signatures({{0, 4, 2}, {1920, 3, 2}, {4800, 4, 2}}),
     "@wait(2,0)⏎@wmode(0);⏎A⏎B⏎C", {{"A", 1920, 2}, {"B", 3360, 3.5}, {"C", 4800, 5}}},
    {"a pickup bar of its own", signatures({{0, 1, 2}, {480, 4, 2}}), "A⏎B⏎@wait(3,0)⏎C⏎@wait(4,0)⏎D",
     {{"A", 0, 0}, {"B", 480, 0.5}, {"C", 2400, 2.5}, {"D", 4320, 4.5}}},
    {"the pickup's bar is the step until @wmode(0)", signatures({{0, 1, 2}, {480, 4, 2}}), "A⏎B⏎C⏎@wmode(0);⏎D⏎E",
     {{"A", 0, 0}, {"B", 480, 0.5}, {"C", 960, 1}, {"D", 1440, 1.5}, {"E", 3360, 3.5}}},
    {"seconds from the tempo map", SongSetup{480, {{0, 500000}, {1920, 250000}}},
     "@wait(2,0)⏎A⏎@wait(3,0)⏎B⏎@wmode(23,0);⏎C⏎D",
     {{"A", 1920, 2}, {"B", 3840, 3}, {"C", 5760, 4}, {"D", 6240, 4.25}}},
    {"the silence before the first note is played", SongSetup{480, {{0, 500000}}, {{0, 4, 2}}, 3840}, "A⏎B⏎C⏎D",
     {{"A", 0, 0}, {"B", 1920, 2}, {"C", 3840, 4}, {"D", 5760, 6}}},
    {"@End(); goes to the bar after the last event", k44, "A⏎@End();⏎B⏎C⏎@COLOR(7)",
     {{"A", 0, 0}, {"B", 7680, 8}, {"C", 9600, 10}, {"@COLOR(7)", 11520, 12}}},
    {"@End() takes its step", k44, "A⏎@End()⏎B", {{"A", 0, 0}, {"B", 9600, 10}}},
    {"the end of the track does not count", SongSetup{480, {{0, 500000}}, {{0, 4, 2}}, 0, 7440, 9000},
     "A⏎@End();⏎B", {{"A", 0, 0}, {"B", 7680, 8}}},
    {"a fade's twelve steps", k44, "@wmode(23,0);⏎@fade(0,15,11)⏎A",
     fade("@fade(0,15,11)", 0, 20) + QList<Expected>{{"A", 480, 0.5}}},
    {"a @wmode right after a @wait takes no step", k44, "@wait(2,0)⏎@wmode(23,0)⏎A⏎B",
     {{"A", 1920, 2}, {"B", 2400, 2.5}}},
    {"another command between them", k44, "@wait(2,0)⏎@COLOR(1)⏎@wmode(23,0)⏎A",
     {{"@COLOR(1)", 1920, 2}, {"A", 4320, 4.5}}},
    {"text lines between them do not count", k44, "@wait(2,0)⏎A⏎@wmode(23,0)⏎B⏎C",
     {{"A", 1920, 2}, {"B", 3840, 4}, {"C", 4320, 4.5}}},
    {"TB 96: steps cut to whole ticks", tb(96), "@wait(2,24)⏎A⏎@wait(3,1)⏎B⏎@wait(4,5)⏎C",
     {{"A", 432, 2.25}, {"B", 770, 4.01}, {"C", 1162, 6.052}}},
    {"TB 100", tb(100), "@wait(2,1)⏎A⏎@wait(3,7)⏎B", {{"A", 402, 2.01}, {"B", 814, 4.07}}},
    {"the lyric tool's two lines", k44, "@wmode(23,1)  ⏎さくら⏎|さく|_ら_",
     {{"さ", 480, 0.5}, {"く", 960, 1}, {"ら", 1440, 1.5}, {"さく", 2400, 2.5}, {"ら", 3360, 3.5}}},
    {"@rest is relative", k44, "@rest(1,96)⏎A⏎@rest(0,48)⏎B", {{"A", 4800, 5}, {"B", 8160, 8.5}}},
    {"@wmode(0,0) is a bar", k44, "@wmode(0,0)⏎A⏎B", {{"A", 1920, 2}, {"B", 3840, 4}}},
    {"@wmode(300) is a bar", k44, "@wmode(300,0);⏎A⏎B", {{"A", 0, 0}, {"B", 1920, 2}}},
    {"an empty @wmode value keeps it", k44, "@wmode(11,0);⏎ab⏎@wmode(,1);⏎cd",
     {{"ab", 0, 0}, {"c", 240, 0.25}, {"d", 480, 0.5}}},
    {"@wmode(23) keeps the mode", k44, "@wmode(23);⏎A⏎B", {{"A", 0, 0}, {"B", 480, 0.5}}},
    {"a long line is read in pieces of 254 bytes", k44,
     "@wmode(23,0);⏎" + QString(300, u'x') + "⏎Y",
     {{QString(254, u'x'), 0, 0}, {QString(46, u'x'), 480, 0.5}, {"Y", 960, 1}}},
    {"blanks before @ make text", k44, "\t@COLOR(1)⏎\u3000@COLOR(2)⏎@\u3000COLOR(3)⏎ @COLOR(4)⏎A",
     {{"\u2409@COLOR(1)", 0, 0}, {"\u3000@COLOR(2)", 1920, 2}, {" @COLOR(4)", 5760, 6}, {"A", 7680, 8}}},
    {"the last line needs no line end", k44, "@COLOR(1)⏎@wmode(23,0);⏎A⏎B",
     {{"@COLOR(1)", 0, 0}, {"A", 1920, 2}, {"B", 2400, 2.5}}},
    {"names in any case, @wait without parentheses steps", k44, "@WAIT(2,0)⏎A⏎@wait 3,0⏎B⏎@Color(3)⏎@end⏎C",
     {{"A", 1920, 2}, {"B", 5760, 6}, {"@Color(3)", 7680, 8}, {"C", 11520, 12}}},
    {"@stop ends the song", k44, "A⏎@STOP()⏎B⏎C", {{"A", 0, 0}, {"@STOP()", 1920, 2}}, EndReason::Stop},
    {"^Z ends the script", k44, "A⏎\x1A⏎B⏎", {{"A", 0, 0}}, EndReason::ScriptEnd},
    {"@wait(0,0) hangs players", k44, "A⏎@wait(0,0)⏎B", {{"A", 0, 0}}, EndReason::Hang},
    {"@wait(,) hangs players", k44, "@wait(,)⏎A", {}, EndReason::Hang},
    {"@offset(-1) and @wait(1) hang players", k44, "@offset(-1);⏎@wait(1,0)⏎A", {}, EndReason::Hang},
    {"@wait(1,0) is tick 0", k44, "@wait(1,0)⏎A⏎B", {{"A", 0, 0}, {"B", 1920, 2}}},
};

// Decides which events the table leaves out: line breaks, text that shows nothing and the five
// timing commands only move time. Every other event is expected, including @STARTUP, @COLOR and
// @STOP, and fade steps too, which reach the default case.
bool movesTimeOnly(const timeline::Event &event)
{
    using script::CommandId;
    switch (event.kind) {
    case timeline::EventKind::LineBreak:
        return true;
    case timeline::EventKind::Text:
        // Text with nothing shown only adds time, so it gets no row.
        return event.shown.isEmpty();
    case timeline::EventKind::Command:
        // End is in this list, so neither @End() nor @end appears in the table, while @STOP()
        // does.
        return event.commandId == CommandId::Wait || event.commandId == CommandId::Wmode ||
               event.commandId == CommandId::Offset || event.commandId == CommandId::Rest ||
               event.commandId == CommandId::End;
    default:
        return false;
    }
}

TEST(TimingExamples, PlayersPlaceEveryLineUnitAndCommandSo)
{
    // Each example is built on its own song and timed afresh, and SCOPED_TRACE tags every failure
    // with the row's name.
    for (const Example &example : kExamples) {
        SCOPED_TRACE(example.name);
        const QByteArray bytes = scriptBytes(example.script);
        TimedScript timed(songOf(example.song), bytes);
        // strict is false unless the row sets it. The two strict rows show the new @wmode step
        // being taken at once and a @wait line taking a step.
        timed.timeline.setStrict(example.strict);
        QList<Expected> shown;
        // Order is kept as allEvents gives it, so the table lists events in that order, with ties
        // in script order: "Y" comes before "X" at 2880.
        for (const timeline::Event &event : timed.timeline.allEvents()) {
            if (!movesTimeOnly(event))
                shown.append({timeline::eventText(event, timed.source(event.line).bytes), event.tick, event.seconds});
        }
        // On a count mismatch, the lambda prints what was got as "text tick" pairs joined with " |
        // ", so the whole timing can be compared with the row at once.
        ASSERT_EQ(shown.size(), example.shown.size()) << [&] {
            QStringList got;
            for (const Expected &event : shown)
                got.append(QStringLiteral("%1 %2").arg(event.text).arg(event.tick));
            return got.join(QStringLiteral(" | ")).toStdString();
        }();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, example.shown[i].text) << i;
            EXPECT_EQ(shown[i].tick, example.shown[i].tick) << shown[i].text.toStdString();
            // 0.0005 covers the table's rounding to three decimals; for example, 1162 / 192 =
            // 6.0521 is written 6.052.
            EXPECT_NEAR(shown[i].seconds, example.shown[i].seconds, 0.0005) << shown[i].text.toStdString();
        }
        const auto end = timed.timeline.end();
        // A timeline without an end counts as EndReason::None, matching rows that omit end. @STOP,
        // ^Z and the hanging waits give the other reasons.
        EXPECT_EQ(end ? end->reason : EndReason::None, example.end);
    }
}

} // namespace

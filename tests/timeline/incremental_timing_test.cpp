// After an edit the timeline is timed again from the first changed line
// and only as far as the edit changes anything; what it then says must be
// what timing the edited script afresh says. And the questions a player
// asks while playing (which line runs at a tick, what happens between two
// ticks) agree with the whole list of events.
#include "timeline_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace timeline_testing;

namespace {

// A script as the editor holds it: its lines, each asked for by the
// timeline counted.
struct EditedScript {
    explicit EditedScript(QList<QByteArray> initial)
        : lines(std::move(initial)), timeline(songOf(SongSetup{}), [this](int index) {
              ++asked;
              const bool last = index == lines.size() - 1;
              return timeline::ScriptLine{lines.value(index), last ? script::LineEnd::None : script::LineEnd::CrLf};
          })
    {
        timeline.timeScript(int(lines.size()));
    }

    void replace(int first, int removed, const QList<QByteArray> &added)
    {
        lines.remove(first, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            lines.insert(first + i, added[i]);
        asked = 0;
        timeline.replaceLines(first, removed, int(added.size()));
    }

    QByteArray bytes() const { return lines.join("\r\n"); }

    QList<QByteArray> lines;
    int asked = 0;
    timeline::ScriptTimeline timeline;
};

QByteArray randomLine(std::mt19937 &random, int index, bool rare)
{
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    const int bar = 1 + index / 4 + pick(3);
    switch (pick(rare ? 22 : 19)) {
    case 0: return "A";
    case 1: return cp932::encode(QStringLiteral("|さく|_ら_"));
    case 2: return "";
    case 3: return QByteArray("@wait(") + QByteArray::number(bar) + "," + QByteArray::number(pick(4) * 48) + ") ";
    case 4: return "@wmode(23,1)";
    case 5: return "@wmode(11,0);";
    case 6: return "@wmode(0);";
    case 7: return "ab;";
    case 8: return "@offset(" + QByteArray::number(pick(3)) + ");";
    case 9: return "@fade(0,15," + QByteArray::number(pick(60)) + ")";
    case 10: return "@rest(1,24)";
    case 11: return "@End();";
    case 12: return "@STARTUP(400);";
    case 13: return "@color(3) @gcls(0)";
    case 14: return "@wait " + QByteArray::number(bar) + ",0";
    case 15: return QByteArray(300, 'x');
    case 16: return "@gcls(14";
    case 17: return "\\_z;";
    case 18: return "@wmode(5,1);";
    case 19: return "@wait(0,0)";
    case 20: return "@stop";
    default: return "\x1A";
    }
}

void expectSameAsFresh(const EditedScript &edited)
{
    TimedScript fresh(songOf(SongSetup{}), edited.bytes());
    ASSERT_EQ(edited.timeline.lineCount(), fresh.timeline.lineCount());
    std::int64_t previous = 0;
    for (int line = 0; line < fresh.timeline.lineCount(); ++line) {
        ASSERT_EQ(edited.timeline.lineTick(line), fresh.timeline.lineTick(line)) << "line " << line;
        // Lines stand in time order, whatever a @wait back does.
        const std::int64_t tick = fresh.timeline.lineTick(line).value_or(timeline::kNeverRuns);
        ASSERT_LE(previous, tick) << "line " << line;
        previous = tick;
    }
    const QList<timeline::Event> mine = edited.timeline.allEvents(), theirs = fresh.timeline.allEvents();
    ASSERT_EQ(mine.size(), theirs.size());
    for (qsizetype i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].tick, theirs[i].tick) << i;
        EXPECT_EQ(mine[i].line, theirs[i].line) << i;
        EXPECT_EQ(mine[i].kind, theirs[i].kind) << i;
        EXPECT_EQ(mine[i].range, theirs[i].range) << i;
        EXPECT_EQ(mine[i].shown, theirs[i].shown) << i;
    }
    const auto myEnd = edited.timeline.end(), theirEnd = fresh.timeline.end();
    ASSERT_EQ(myEnd.has_value(), theirEnd.has_value());
    if (myEnd) {
        EXPECT_EQ(myEnd->line, theirEnd->line);
        EXPECT_EQ(myEnd->reason, theirEnd->reason);
    }
    EXPECT_EQ(edited.timeline.lastEventTick(), fresh.timeline.lastEventTick());
    const QList<timeline::WaitBehind> myWaits = edited.timeline.waitsBehind(), theirWaits = fresh.timeline.waitsBehind();
    ASSERT_EQ(myWaits.size(), theirWaits.size());
    for (qsizetype i = 0; i < myWaits.size(); ++i) {
        EXPECT_EQ(myWaits[i].line, theirWaits[i].line) << i;
        EXPECT_EQ(myWaits[i].range, theirWaits[i].range) << i;
        EXPECT_EQ(myWaits[i].target, theirWaits[i].target) << i;
        EXPECT_EQ(myWaits[i].reached, theirWaits[i].reached) << i;
    }
}

void expectQuestionsAgreeWithTheList(const QString &script)
{
    TimedScript timed(songOf(SongSetup{}), scriptBytes(script));
    const timeline::ScriptTimeline &timeline = timed.timeline;
    const QList<timeline::Event> all = timeline.allEvents();
    ASSERT_FALSE(all.isEmpty());
    for (qsizetype i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].tick, all[i].tick);
    std::int64_t previous = 0;
    for (int line = 0; line < timeline.lineCount(); ++line) {
        for (const timeline::Event &event : timeline.lineEvents(line)) {
            if (event.kind == timeline::EventKind::FadeStep)
                continue;
            EXPECT_LE(previous, event.tick) << "line " << line;
            previous = event.tick;
        }
    }

    for (std::int64_t from = 0; from < 12000; from += 170) {
        for (std::int64_t length : {1, 40, 480, 5000}) {
            QList<timeline::Event> expected;
            for (const timeline::Event &event : all) {
                if (event.tick >= from && event.tick < from + length)
                    expected.append(event);
            }
            const QList<timeline::Event> got = timeline.eventsIn(from, from + length);
            ASSERT_EQ(got.size(), expected.size()) << from << "+" << length;
            for (qsizetype i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].tick, expected[i].tick);
                EXPECT_EQ(got[i].line, expected[i].line);
                EXPECT_EQ(got[i].kind, expected[i].kind);
            }
        }
    }
    for (const timeline::Event &event : all) {
        if (event.kind == timeline::EventKind::FadeStep)
            continue;
        const int running = timeline.lineAt(event.tick);
        EXPECT_GE(running, event.line);
        EXPECT_LE(*timeline.lineTick(running), event.tick);
        if (running + 1 < timeline.lineCount()) {
            EXPECT_GT(timeline.lineTick(running + 1).value_or(timeline::kNeverRuns), event.tick);
        }
    }
    EXPECT_EQ(timeline.lineAt(-1), -1);

    // Where a fade stands: the last step reached of the latest fade begun
    // and not yet at its last step.
    for (std::int64_t tick = 0; tick < 12000; tick += 37) {
        std::optional<timeline::Event> expected;
        for (const timeline::Event &event : all) {
            if (event.kind != timeline::EventKind::FadeStep || event.tick > tick)
                continue;
            const bool underWay = std::any_of(all.begin(), all.end(), [&](const timeline::Event &last) {
                return last.kind == timeline::EventKind::FadeStep && last.line == event.line &&
                       last.fadeStep == timeline::kFadeSteps && last.tick > tick;
            });
            if (underWay)
                expected = event;
        }
        const std::optional<timeline::Event> got = timeline.fadeStepAt(tick);
        ASSERT_EQ(got.has_value(), expected.has_value()) << tick;
        if (got) {
            EXPECT_EQ(got->line, expected->line) << tick;
            EXPECT_EQ(got->fadeStep, expected->fadeStep) << tick;
        }
    }
}

TEST(IncrementalTiming, EveryEditTimesTheScriptAsAFreshTimingDoes)
{
    std::mt19937 random(932);
    QList<QByteArray> lines;
    for (int i = 0; i < 120; ++i)
        lines.append(randomLine(random, i, false));
    EditedScript edited(lines);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int count = int(edited.lines.size());
        const int first = int(random() % unsigned(count + 1));
        const int removed = std::min(int(random() % 4u), count - first);
        QList<QByteArray> added;
        for (int n = int(random() % 4u); n > 0; --n)
            added.append(randomLine(random, first, round % 10 == 9));
        if (count - removed + added.size() == 0)
            added.append("A");
        edited.replace(first, removed, added);
        expectSameAsFresh(edited);
        if (HasFatalFailure())
            return;
        // A script that hangs or stops early would hide later edits.
        if (round % 10 == 9)
            edited.replace(0, int(edited.lines.size()), lines);
    }
}

QByteArray sjis(const char *text)
{
    return cp932::encode(QString::fromUtf8(text));
}

TEST(IncrementalTiming, AnEditIsTimedOnlyAsFarAsItChangesAnything)
{
    QList<QByteArray> lines;
    for (int bar = 1; bar <= 500; ++bar)
        lines += {"@wait(" + QByteArray::number(bar * 4) + ",0) ", "@wmode(23,1);", sjis("|さく|_ら_"), "A", "B"};
    EditedScript edited(lines);
    const int middle = 1200;
    ASSERT_EQ(edited.lines[middle + 2], sjis("|さく|_ら_"));

    // A text line shown a character at a time, as long as before.
    edited.replace(middle + 2, 1, {sjis("|はな|_び_")});
    EXPECT_LE(edited.asked, 2);
    // Two more units: the lines up to the next @wait move.
    edited.replace(middle + 2, 1, {sjis("|さく|_ら_ab")});
    EXPECT_GT(edited.asked, 2);
    EXPECT_LE(edited.asked, 6);
    expectSameAsFresh(edited);
    // A line added at the end is timed with the line before it.
    edited.replace(int(edited.lines.size()), 0, {"C"});
    EXPECT_LE(edited.asked, 2);
    expectSameAsFresh(edited);
}

// The questions a player asks while playing agree with the whole list of
// events, which is in script order and in time order at once: with fades
// running on, and with @waits back, overridden ones and lines that run
// nothing among them.
TEST(IncrementalTiming, TheQuestionsOfPlaybackAgreeWithTheListOfEvents)
{
    for (const char *script : {"@wmode(23,1);⏎@fade(0,15,95)⏎|さく|_ら_⏎@wait(2,96)⏎A⏎"
                               "@wait(2,0)⏎B⏎@fade(1,2,400);⏎@wmode(11,0);⏎C⏎D⏎@End()⏎E",
                               "@wait(2,0)⏎A⏎@wait(5,0)⏎@wait(3,0)⏎@wait(4,0)⏎B⏎@rem x⏎@wait(1,0)⏎C⏎"
                               "@COLOR(1) @wait(6,0)⏎@rest(1,0)⏎@wait(2,0)⏎D⏎@wmode(23,0);⏎@wait(1,0)"}) {
        SCOPED_TRACE(script);
        expectQuestionsAgreeWithTheList(QString::fromUtf8(script));
    }
}

// A line that shows and runs nothing stands where the script goes on, so
// that the margin's bar:beat and a play from that line follow the players.
TEST(IncrementalTiming, ALineThatRunsNothingStandsWhereTheScriptGoesOn)
{
    struct Case {
        const char *script;
        QList<std::int64_t> lineTicks;
    };
    const QList<Case> cases{
        // The @wait(4,0) is overridden before anything runs at bar 4.
        {"@wait(2,0)⏎A⏎@wait(4,0)⏎@wait(3,0)⏎B", {1920, 1920, 3840, 3840, 3840}},
        {"@wait(2,0)⏎A⏎@rest(2,0)⏎@wait(3,0)⏎B", {1920, 1920, 3840, 3840, 3840}},
        {"@wait(2,96)⏎A⏎@offset(0);⏎@wait(2,0)⏎B⏎C", {2880, 2880, 2880, 2880, 2880, 3840}},
        // A skipped command's line, before a @wait back.
        {"A⏎@rem x⏎@wait(1,0)⏎B", {0, 0, 0, 0}},
        {"A⏎@wait(3,0)⏎@rem x⏎B", {0, 3840, 3840, 5760}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        TimedScript timed(songOf(SongSetup{}), scriptBytes(QString::fromUtf8(c.script)));
        QList<std::int64_t> ticks;
        for (int line = 0; line < timed.timeline.lineCount(); ++line)
            ticks.append(timed.timeline.lineTick(line).value_or(-1));
        EXPECT_EQ(ticks, c.lineTicks);
        for (int line = 0; line < timed.timeline.lineCount(); ++line) {
            for (const timeline::Event &event : timed.timeline.lineEvents(line))
                EXPECT_GE(event.tick, c.lineTicks[line]) << "line " << line;
        }
    }
}

} // namespace

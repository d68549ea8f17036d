// The notes that timing a script gives: a @wait that points before the
// moment the script has reached, which only the song's bars can tell.
#include "timeline_test_support.h"
#include "timing_notes.h"

#include <gtest/gtest.h>

using namespace timeline_testing;

namespace {

TEST(TimingNotes, AWaitBehindTheMomentReachedIsNoted)
{
    struct Case {
        const char *name;
        SongSetup song;
        const char *script;
        QList<int> notedLines; // from 0
    };
    SongSetup threeFourFromBarTwo;
    threeFourFromBarTwo.signatures = {{0, 4, 2}, {1920, 3, 2}};
    const QList<Case> cases{
        {"a @wait back", {}, "@wait(2,96)⏎A⏎@wait(2,0)⏎B⏎C", {2}},
        {"written without parentheses", {}, "@wait(2,96)⏎A⏎@wait 2,0⏎B", {2}},
        {"after an @offset line", {}, "@wait(2,96)⏎A⏎@offset(0);⏎@wait(2,0)⏎B", {3}},
        {"a @wait overridden before anything runs is no @wait back", {},
         "@wait(2,0)⏎A⏎@wait(4,0)⏎@wait(3,0)⏎B", {}},
        {"exactly where the script stands", {}, "@wait(2,0)⏎A⏎@wait(2,0)⏎B", {}},
        {"forward", {}, "@wait(2,0)⏎A⏎@wait(3,0)⏎B", {}},
        // The bar step stays a 4/4 bar while the bars are 3/4: bar 3 is behind B.
        {"the song's bars decide", threeFourFromBarTwo, "@wait(2,0)⏎A⏎B⏎@wait(3,0)⏎C", {3}},
        {"the same in 4/4", {}, "@wait(2,0)⏎A⏎B⏎@wait(3,0)⏎C", {}},
        {"nothing after a hang", {}, "@wait(2,0)⏎A⏎@wait(0,0)⏎@wait(1,0)⏎B", {}},
        {"nothing after ^Z", {}, "@wait(2,0)⏎A⏎\x1A⏎@wait(1,0)⏎B", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimedScript timed(songOf(c.song), scriptBytes(QString::fromUtf8(c.script)));
        QList<int> noted;
        for (const script::Problem &note : timeline::timingNotes(timed.timeline)) {
            noted.append(note.line);
            EXPECT_EQ(note.severity, script::Severity::Note);
            EXPECT_EQ(note.kind, script::ProblemKind::WaitBehindTimeReached);
            const QByteArray line = timed.source(note.line).bytes;
            EXPECT_TRUE(line.mid(note.range.begin, note.range.length()).startsWith("@wait")) << line.constData();
        }
        EXPECT_EQ(noted, c.notedLines);
    }
}

TEST(TimingNotes, TheNoteSaysWhereTheWaitPointsAndWhereTheLinesComeInstead)
{
    TimedScript timed(songOf({}), scriptBytes("@wait(2,100)⏎A⏎@wait(2,10) ⏎B⏎@wait(2,96)⏎C"));
    const QList<script::Problem> notes = timeline::timingNotes(timed.timeline);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].line, 2);
    EXPECT_EQ(notes[0].range, (script::ByteRange{0, 11}));
    // 1920 + 10 × 10 and 1920 + 100 × 10 ticks, at 480 ticks a beat.
    EXPECT_EQ(notes[0].message,
              QStringLiteral("この @wait は 2 小節目 1 拍目の 100 ﾃｨｯｸ後を指しますが、スクリプトはすでに "
                             "2 小節目 3 拍目の 40 ﾃｨｯｸ後まで進んでいます。プレーヤーは時刻を戻さないため、"
                             "この後の行は時刻がそこを過ぎるまで 2 小節目 3 拍目の 40 ﾃｨｯｸ後にまとめて表示されます。"));
    // B stands at 2920 too: the next @wait, at 2880, is behind it as well.
    EXPECT_EQ(notes[1].line, 4);
    EXPECT_TRUE(notes[1].message.startsWith(QStringLiteral("この @wait は 2 小節目 3 拍目を指し")));
}

} // namespace

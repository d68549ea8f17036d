// Narumo --timeline run as a build script runs it: the real program, no
// display, the listing and the exit code read back.
#include "editor_test_support.h"
#include "file_error_text.h"
#include "headless_program.h"
#include "smf_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace narumo::testing;

namespace {

// 120 beats a minute, 240 from bar 2.
QByteArray fastFromBarTwo()
{
    using namespace smf_bytes;
    // A format 1 song with one track at 480 ticks a beat: 500000 µs a beat from tick 0, then
    // 250000 from tick 1920, the start of bar 2, followed by a note and the end of the track.
    return header(1, 1, 480) + timedTrack({{0, tempo(500000)}, {1920, tempo(250000)}, {0, noteOn()},
                                           {7440, noteOff()}, {7440, endOfTrack()}});
}

// Six lines: two waits, a mode line and two text lines, the second led by a tab and ended by ';'.
const QByteArray kScript("@wait(2,0)\r\n@wmode(23,0)\r\nA\r\n\tB;\r\n@wait(3,0)\r\n@fade(0,15,0)");

TEST(TimelineMode, ListsEveryEventWithTheClockWithoutASong)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", kScript);
    const ProgramRun run = runHeadless({"--timeline", "song.wrd"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // With no song the clock is 120 beats a minute at 480 ticks a beat, so bar 2 is 1920 ticks and
    // 2 s. The tab is listed as U+2409 and the ';' is dropped, and B lands 480 ticks (0.5 s) after
    // A.
    EXPECT_EQ(run.out, QStringLiteral("1920\t2.000\t1\t@wait(2,0)\n"
                                      "1920\t2.000\t2\t@wmode(23,0)\n"
                                      "1920\t2.000\t3\tA\n"
                                      "2400\t2.500\t4\t\u2409B\n"
                                      "3840\t4.000\t5\t@wait(3,0)\n"
                                      "3840\t4.000\t6\t@fade(0,15,0)\n"));
    EXPECT_FALSE(run.err.contains("error")) << run.err.toStdString();
}

TEST(TimelineMode, StrictTimesTheScriptAsAPlayerInItsStrictSetting)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", "@wait(2,0)\r\nA");
    // The @wait line takes its step only in the strict setting.
    const ProgramRun usual = runHeadless({"--timeline", "song.wrd"}, dir.path());
    EXPECT_EQ(usual.out, QStringLiteral("1920\t2.000\t1\t@wait(2,0)\n1920\t2.000\t2\tA\n"));
    const ProgramRun strict = runHeadless({"--timeline", "--strict", "song.wrd"}, dir.path());
    EXPECT_EQ(strict.exitCode, 0) << strict.err.toStdString();
    // A moves from 1920 to 3840, one bar later, which is 2 s more at 120 beats a minute.
    EXPECT_EQ(strict.out, QStringLiteral("1920\t2.000\t1\t@wait(2,0)\n3840\t4.000\t2\tA\n"));
}

TEST(TimelineMode, TakesTheSongBesideTheScriptOrTheOneNamed)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", kScript);
    writeFile(dir, "SONG.MID", fastFromBarTwo());
    // SONG.MID, beside song.wrd, is the song read. Its tempo doubles at 1920, so 2400 ticks are 2
    // s plus 480 ticks at 0.25 s a beat, giving 2.250, and 3840 ticks are 2 s plus 1 s.
    const ProgramRun beside = runHeadless({"--timeline", "song.wrd"}, dir.path());
    EXPECT_EQ(beside.exitCode, 0) << beside.err.toStdString();
    EXPECT_TRUE(beside.out.contains("2400\t2.250\t4\t")) << beside.out.toStdString();
    EXPECT_TRUE(beside.out.endsWith("3840\t3.000\t6\t@fade(0,15,0)\n")) << beside.out.toStdString();

    // other.mid has 96 ticks a beat and no tempo event, so bar 2 starts at tick 384 and still at 2
    // s.
    writeFile(dir, "other.mid", smf_bytes::header(0, 1, 96) + smf_bytes::track(smf_bytes::after(0, smf_bytes::endOfTrack())));
    const ProgramRun named = runHeadless({"--timeline", "song.wrd", "--midi", "other.mid"}, dir.path());
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_TRUE(named.out.startsWith("384\t2.000\t1\t@wait(2,0)\n")) << named.out.toStdString();
}

TEST(TimelineMode, ADamagedSongTimesTheScriptAsFarAsItReadsAndSaysWhereOnce)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", kScript);
    writeFile(dir, "whole.mid", fastFromBarTwo());
    const ProgramRun whole = runHeadless({"--timeline", "song.wrd", "--midi", "whole.mid"}, dir.path());
    const ProgramRun clock = runHeadless({"--timeline", "song.wrd"}, dir.path());
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    // The two listings must differ, or the damaged cases could not tell which reading timed them.
    ASSERT_NE(whole.out, clock.out);
    struct Case {
        const char *what;
        QByteArray song;
        QString listing; // as the song that is read times the script
        const char *where; // a part of the message
    };
    const QList<Case> cases{
        // Cut inside the note's end: the tempo change is still there.
        {"cut after the tempo change", fastFromBarTwo().chopped(5), whole.out, "ﾄﾗｯｸ 1 の長さ (28 ﾊﾞｲﾄ)"},
        // Cut inside the tempo change: 120 beats a minute all through.
        {"cut in the tempo change", fastFromBarTwo().left(40), clock.out, "ﾄﾗｯｸ 1 は 0:00.0 で終わります"},
    };
    // A damaged track still gives exit code 0 and a listing timed by what was read before the
    // break. The message naming the file appears once.
    for (const Case &c : cases) {
        writeFile(dir, "damaged.mid", c.song);
        const ProgramRun run = runHeadless({"--timeline", "song.wrd", "--midi", "damaged.mid"}, dir.path());
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.listing) << c.what;
        // Once, on one line with where it breaks off.
        const QStringList said = run.err.split(u'\n').filter(QStringLiteral("damaged.mid は壊れている"));
        ASSERT_EQ(said.size(), 1) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(said.first().contains(QString::fromUtf8(c.where))) << c.what << ": " << run.err.toStdString();
    }
}

TEST(TimelineMode, AHangingWaitEndsTheListWithItsProblem)
{
    QTemporaryDir dir;
    writeFile(dir, "hang.wrd", "A\r\n@offset(-1);\r\n@wait(1,0)\r\nB");
    const ProgramRun run = runHeadless({"--timeline", "hang.wrd"}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("0\t0.000\t1\tA\n1920\t2.000\t2\t@offset(-1)\n"));
    EXPECT_TRUE(run.err.contains("hang.wrd:3:1: error: ")) << run.err.toStdString();
}

TEST(TimelineMode, AListingThatCannotBeWrittenEndsInOneWithAMessage)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", kScript);
    // /dev/full fails every write with no space left, so the listing cannot reach standard output.
    const ProgramRun run = runHeadless({"--timeline", "song.wrd"}, dir.path(), {.standardOutputFile = "/dev/full"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("標準出力")) && run.err.contains(narumo::messages::kNoSpace))
        << run.err.toStdString();
}

TEST(TimelineMode, WhatCannotBeReadEndsInOneWithAMessage)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", kScript);
    writeFile(dir, "header.mid", fastFromBarTwo().left(12));
    writeFile(dir, "cut.wrd", "A");
    writeFile(dir, "cut.mid", "RIFF");
    struct Case {
        QStringList arguments;
        const char *said; // a part of the message
    };
    // Unlike a damaged track, a song header that cannot be read or a missing file ends the run
    // with exit code 1 and nothing on standard output. cut.wrd names no song, so cut.mid beside it
    // is the one read. A missing --midi value, --tempo, or --timeline with no script is refused
    // the same way.
    const QList<Case> cases{
        {{"--timeline", "missing.wrd"}, "missing.wrd"},
        {{"--timeline", "song.wrd", "--midi", "header.mid"}, "header.mid"},
        {{"--timeline", "song.wrd", "--midi", "missing.mid"}, "missing.mid"},
        {{"--timeline", "cut.wrd"}, "cut.mid"},
        {{"--timeline", "song.wrd", "--midi"}, "--midi"},
        {{"--timeline", "song.wrd", "--tempo", "90"}, "--timeline"},
        {{"--timeline"}, "--timeline"},
    };
    for (const Case &c : cases) {
        const ProgramRun run = runHeadless(c.arguments, dir.path());
        EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.arguments.join(' ').toStdString();
    }
}

} // namespace

// Narumo --lyrics run as a build script runs it: the real program, no
// display, a song's lyrics written as lyric lines and read back with
// --timeline, each syllable on its nearest display step.
#include "cp932.h"
#include "editor_test_support.h"
#include "headless_program.h"
#include "smf_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace narumo::testing;

namespace {

// Builds a one-track song at 480 ticks a beat and 120 beats a minute, with each syllable as a
// lyric meta event at its tick; the track ends a beat after the last syllable, or at tick 0 when
// there is none.
QByteArray lyricSong(const QList<std::pair<std::uint32_t, QByteArray>> &syllables)
{
    using namespace smf_bytes;
    QList<Timed> events{{0, tempo(500000)}};
    for (const auto &[tick, text] : syllables)
        events.append({tick, meta(0x05, text)});
    events.append({syllables.isEmpty() ? 0u : syllables.last().first + 480, endOfTrack()});
    return header(0, 1, 480) + timedTrack(events);
}

TEST(LyricsMode, WritesTheLinesThatTimelineListsOnTheNearestSteps)
{
    QTemporaryDir dir;
    const QByteArray sa = cp932::encode(u"さ"_qs), ku = cp932::encode(u"く"_qs), ra = cp932::encode(u"ら"_qs);
    // The listing below puts the steps 240 ticks apart, so 250 goes to 240 and 700 goes to 720;
    // the empty step at 480 is written as '_'. The CR and LF that end two of the lyrics do not
    // reach the written lines.
    writeFile(dir, "song.mid", lyricSong({{0, sa}, {250, ku}, {700, ra + "\r"}, {2000, sa + "\n"}}));
    const ProgramRun run = runHeadless({"--lyrics", "song.mid", "--step", "11", "-o", "song.wrd"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(dir.filePath("song.wrd")),
              "@wmode(11,1);\r\n@wait(1,0);\r\n" + sa + ku + '_' + ra + "\r\n@wait(2,8);\r\n" + sa + "\r\n");
    const ProgramRun timeline = runHeadless({"--timeline", "song.wrd"}, dir.path());
    ASSERT_EQ(timeline.exitCode, 0) << timeline.err.toStdString();
    EXPECT_TRUE(timeline.out.contains(u"\n0\t0.000\t3\tさ\n240\t0.250\t3\tく\n720\t0.750\t3\tら\n"_qs))
        << timeline.out.toStdString();
    EXPECT_TRUE(timeline.out.contains(u"\n2000\t2.083\t5\tさ\n"_qs)) << timeline.out.toStdString();
}

TEST(LyricsMode, SaysWhatItCannotTake)
{
    QTemporaryDir dir;
    writeFile(dir, "silent.mid", lyricSong({}));
    writeFile(dir, "utf8.mid", lyricSong({{0, QString(u"さくら"_qs).toUtf8()}}));
    const struct {
        QStringList arguments;
        const char *said;
    } cases[] = {
        {{"--lyrics", "silent.mid", "-o", "out.wrd"}, "歌詞"},
        {{"--lyrics", "utf8.mid", "-o", "out.wrd"}, "UTF-8"},
        {{"--lyrics", "utf8.mid", "--track", "2", "-o", "out.wrd"}, "ﾄﾗｯｸ 2"},
        {{"--lyrics", "utf8.mid", "--step", "24", "-o", "out.wrd"}, "--step"},
        {{"--lyrics", "utf8.mid"}, "-o"},
    };
    // Every case names the same out.wrd, so a refused run that still wrote it would also fail the
    // cases after it.
    for (const auto &test : cases) {
        const ProgramRun run = runHeadless(test.arguments, dir.path());
        EXPECT_EQ(run.exitCode, 2) << test.said;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(test.said))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("out.wrd"))) << test.said;
    }
    // Naming the encoding lets the UTF-8 lyric through. "-o -" sends the script to standard
    // output, where it is read back as bytes, and with no --step the mode line carries 23.
    const ProgramRun chosen =
        runHeadless({"--lyrics", "utf8.mid", "--encoding", "utf-8", "-o", "-"}, dir.path());
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    EXPECT_EQ(chosen.outBytes, "@wmode(23,1);\r\n@wait(1,0);\r\n|" + cp932::encode(u"さくら"_qs) + "|\r\n");
}

} // namespace

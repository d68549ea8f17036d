// The MIDI reader on files made by hand: the timing it takes out of
// formats 0 and 1, and a clear message, never a crash, for a damaged one.
#include "smf_bytes.h"
#include "smf_reader.h"

#include <gtest/gtest.h>

using namespace smf_bytes;

namespace {

// Format 0: a 3/4 bar at 100 bpm, notes in running status, a
// system-exclusive message, and the end of the track well after the last
// note.
QByteArray formatZero()
{
    const QByteArray runningNoteOn("\x40\x64"), runningNoteOff("\x3C\x00", 2), secondOff("\x40\x00", 2);
    const QByteArray events = after(0, tempo(600000)) + after(0, timeSignature(3, 2)) +
                              after(0, sysEx("\x7E\x7F\x09\x01\xF7")) + after(0, noteOn(60)) +
                              after(240, runningNoteOn) + after(240, runningNoteOff) + after(0, secondOff) +
                              after(1000, endOfTrack());
    return header(0, 1, 480) + track(events);
}

// Format 1: a tempo track (120 bpm, 240 bpm from 1920, 6/8) and a note
// track that ends later than the tempo track.
QByteArray formatOne()
{
    const QByteArray tempoTrack = timedTrack({{0, timeSignature(6, 3)}, {0, tempo(500000)}, {1920, tempo(250000)},
                                              {1920, endOfTrack()}});
    const QByteArray noteTrack = timedTrack({{0, noteOn()}, {7440, noteOff()}, {9000, endOfTrack()}});
    return header(1, 2, 480) + tempoTrack + chunk("XFIH", "ignored chunk") + noteTrack;
}

TEST(SmfReader, FormatZeroGivesDivisionTempoSignatureAndLastEvent)
{
    const midi::SmfReadResult read = midi::readSmf(formatZero());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.song.division, 480);
    EXPECT_EQ(read.song.tempos, (QList<midi::TempoChange>{{0, 600000}}));
    EXPECT_EQ(read.song.signatures, (QList<midi::TimeSignature>{{0, 3, 2}}));
    EXPECT_EQ(read.song.lastEventTick, 480) << "the end-of-track's delay does not count";
    EXPECT_EQ(read.song.lengthTicks, 1480);
    EXPECT_DOUBLE_EQ(read.song.tempoMap.secondsAt(480), 0.6);
    EXPECT_FALSE(read.song.isClock());
}

TEST(SmfReader, FormatOneMergesTheTracksTiming)
{
    const midi::SmfReadResult read = midi::readSmf(formatOne());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.song.signatures, (QList<midi::TimeSignature>{{0, 6, 3}}));
    EXPECT_EQ(read.song.tempos, (QList<midi::TempoChange>{{0, 500000}, {1920, 250000}}));
    EXPECT_EQ(read.song.lastEventTick, 7440);
    EXPECT_EQ(read.song.lengthTicks, 9000);
    EXPECT_EQ(read.trackCount, 2) << "the chunk of another kind is no track";
    const midi::TempoMap &map = read.song.tempoMap;
    EXPECT_DOUBLE_EQ(map.secondsAt(1920), 2.0);
    EXPECT_DOUBLE_EQ(map.secondsAt(3840), 3.0);
    EXPECT_DOUBLE_EQ(map.beatsPerMinuteAt(3840), 240.0);
    for (std::int64_t tick : {0, 1, 479, 1920, 1921, 3840, 7441})
        EXPECT_EQ(map.tickAt(map.secondsAt(tick)), tick);
}

TEST(TempoMap, PlaysAt120BeatsAMinuteUntilTheFirstTempo)
{
    const midi::TempoMap map(96, {{960, 1000000}});
    EXPECT_DOUBLE_EQ(map.secondsAt(960), 5.0);
    EXPECT_DOUBLE_EQ(map.secondsAt(1056), 6.0);
    EXPECT_EQ(map.tickAt(-1), 0);
}

TEST(SongTiming, TheClockRunsAtTheTempoGiven)
{
    EXPECT_DOUBLE_EQ(midi::SongTiming::clock().tempoMap.secondsAt(1920), 2.0);
    EXPECT_NEAR(midi::SongTiming::clock(90).tempoMap.secondsAt(480), 60.0 / 90, 1e-6);
    EXPECT_DOUBLE_EQ(midi::SongTiming::clock(0).tempoMap.secondsAt(480), 0.5) << "no tempo: 120";
    EXPECT_TRUE(midi::SongTiming::clock().isClock());
    EXPECT_TRUE(midi::SongTiming::clock().signatures.isEmpty()) << "4/4";
}

struct Damaged {
    const char *what;
    QByteArray bytes;
    const char *message; // a part of the message
};

TEST(SmfReader, DamagedFilesGiveAMessageThatSaysWhere)
{
    const QByteArray good = track(after(0, noteOn()) + after(10, noteOff()) + after(0, endOfTrack()));
    const QList<Damaged> cases{
        {"empty", "", "MThd"},
        {"not MIDI", "RIFF....", "MThd"},
        {"header cut", header(0, 1, 480).left(10), "ﾍｯﾀﾞｰ"},
        {"format 2", header(2, 1, 480) + good, "形式 2"},
        {"SMPTE division", header(0, 1, 0xE728) + good, "SMPTE"},
        {"division 0", header(0, 1, 0) + good, "0 です"},
        {"length past the end", header(0, 1, 480) + "MTrk" + bigEndian(1000, 4) + good.mid(8), "ﾄﾗｯｸ 1 の長さ (1000"},
        {"track cut inside an event", header(0, 1, 480) + track(after(0, noteOn()).left(3)), "ﾄﾗｯｸ 1 が途中で切れて"},
        {"track cut inside a meta", header(0, 1, 480) + track(after(0, tempo(500000)).left(5)), "途中で切れて"},
        {"tracks missing", header(1, 3, 480) + good + good, "3 個あるはずですが、2 個しか"},
        {"chunk header cut", header(1, 2, 480) + good + "MTr", "2 個目の途中"},
        {"data without status", header(0, 1, 480) + track(after(0, "\x3C\x40")), "ｽﾃｰﾀｽ ﾊﾞｲﾄのない"},
        {"status that no file holds", header(0, 1, 480) + track(after(0, "\xF8")), "ｽﾃｰﾀｽ F8h"},
        {"status byte as data", header(0, 1, 480) + track(after(0, "\x90\x3C\x90")), "ﾃﾞｰﾀ ﾊﾞｲﾄのはずのところに 90h"},
        {"number of five bytes", header(0, 1, 480) + track("\x81\x81\x81\x81\x01\x90\x3C\x40"), "4 ﾊﾞｲﾄを超えて"},
    };
    for (const Damaged &damaged : cases) {
        const midi::SmfReadResult read = midi::readSmf(damaged.bytes);
        EXPECT_FALSE(read.ok()) << damaged.what;
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(damaged.message)))
            << damaged.what << ": " << read.error.toStdString();
    }
}

TEST(SmfReader, EveryCutOfAFileIsReadOrRefusedNeverReadPast)
{
    // Each prefix lies in a buffer of its own size, so that the sanitizers
    // catch a read past its end.
    const QByteArray whole = formatOne();
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QByteArray cut = whole.left(size);
        const midi::SmfReadResult read = midi::readSmf(QByteArrayView(cut.constData(), size));
        EXPECT_FALSE(read.ok()) << size;
        EXPECT_FALSE(read.error.isEmpty()) << size;
    }
}

TEST(SmfReader, ATrackWithoutItsEndMarkerEndsWithItsChunk)
{
    const midi::SmfReadResult read = midi::readSmf(header(0, 1, 96) + track(after(0, noteOn()) + after(384, noteOff())));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.song.lastEventTick, 384);
    EXPECT_EQ(read.song.lengthTicks, 384);
}

TEST(SmfReader, TheEventsOfAllTracksTogetherAreHeldToTheLimit)
{
    // Two tracks of notes in running status (three bytes an event), their
    // ends counted: `extra` events past the limit go into the second.
    const auto twoTracks = [](std::int64_t extra) {
        const std::int64_t first = midi::kSmfEventLimit / 2;
        const std::int64_t second = midi::kSmfEventLimit - first + extra;
        const QByteArray running("\x01\x3C\x40", 3);
        const auto notes = [&](std::int64_t events) {
            return track(after(0, noteOn()) + running.repeated(events - 2) + after(0, endOfTrack()));
        };
        return header(1, 2, 480) + notes(first) + notes(second);
    };
    const midi::SmfReadResult full = midi::readSmf(twoTracks(0));
    ASSERT_TRUE(full.ok()) << full.error.toStdString();
    EXPECT_EQ(full.song.lastEventTick, midi::kSmfEventLimit / 2 - 2);

    const midi::SmfReadResult over = midi::readSmf(twoTracks(1));
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.error.contains(QString::fromUtf8("ﾄﾗｯｸ 2"))) << over.error.toStdString();
    EXPECT_TRUE(over.error.contains(QString::fromUtf8("1,000,000 個まで"))) << over.error.toStdString();
}

} // namespace

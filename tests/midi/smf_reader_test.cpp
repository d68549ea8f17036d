// The MIDI reader on files made by hand: the timing it takes out of
// formats 0 and 1; a damaged file read as far as it goes, with where it
// breaks off said and bytes mended for the synthesizer; and a clear
// message, never a crash, for what is no MIDI file that can be timed.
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

struct Refused {
    const char *what;
    QByteArray bytes;
    const char *message; // a part of the message
};

TEST(SmfReader, WhatIsNoMidiFileThatCanBeTimedIsRefusedWithAMessage)
{
    const QByteArray good = track(after(0, noteOn()) + after(10, noteOff()) + after(0, endOfTrack()));
    const QList<Refused> cases{
        {"empty", "", "MThd"},
        {"not MIDI", "RIFF....", "MThd"},
        {"header cut", header(0, 1, 480).left(10), "ﾍｯﾀﾞｰ"},
        {"header shorter than its fields", "MThd" + bigEndian(4, 4) + bigEndian(0, 2) + bigEndian(1, 2) + good,
         "ﾍｯﾀﾞｰ"},
        {"header longer than the file", "MThd" + bigEndian(100, 4) + header(0, 1, 480).mid(8), "ﾍｯﾀﾞｰ"},
        {"format 2", header(2, 1, 480) + good, "形式 2"},
        {"SMPTE division", header(0, 1, 0xE728) + good, "SMPTE"},
        {"division 0", header(0, 1, 0) + good, "0 です"},
    };
    for (const Refused &refused : cases) {
        const midi::SmfReadResult read = midi::readSmf(refused.bytes);
        EXPECT_FALSE(read.ok()) << refused.what;
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(refused.message)))
            << refused.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.damage.isEmpty() && read.mended.isEmpty()) << refused.what;
    }
}

// The bytes mended for the synthesizer read whole, to the timing the
// damaged file gave the script.
void expectMendedReadsAlike(const midi::SmfReadResult &damaged, const char *what)
{
    ASSERT_FALSE(damaged.mended.isEmpty()) << what;
    const midi::SmfReadResult mended = midi::readSmf(damaged.mended);
    ASSERT_TRUE(mended.ok()) << what << ": " << mended.error.toStdString();
    EXPECT_FALSE(mended.isDamaged()) << what << ": " << mended.damage.toStdString();
    EXPECT_EQ(mended.trackCount, damaged.trackCount) << what;
    EXPECT_EQ(mended.song.division, damaged.song.division) << what;
    EXPECT_EQ(mended.song.tempos, damaged.song.tempos) << what;
    EXPECT_EQ(mended.song.signatures, damaged.song.signatures) << what;
    EXPECT_EQ(mended.song.lastEventTick, damaged.song.lastEventTick) << what;
    EXPECT_EQ(mended.song.lengthTicks, damaged.song.lengthTicks) << what;
}

// A tempo track (120 bpm, 240 from tick 960) and a note track in running
// status: events at 0, 480, 960 (1 s) and 1440 (1.25 s), then its end.
QByteArray tempoTrackEvents()
{
    return after(0, tempo(500000)) + after(960, tempo(250000)) + after(0, endOfTrack());
}
QByteArray noteTrackEvents()
{
    return after(0, noteOn(60)) + after(480, bytes({60, 0})) + after(480, bytes({62, 100})) +
           after(480, bytes({62, 0})) + after(0, endOfTrack());
}
QByteArray twoTracks() { return header(1, 2, 480) + track(tempoTrackEvents()) + track(noteTrackEvents()); }

struct Damaged {
    const char *what;
    QByteArray bytes;
    std::int64_t lastEventTick, lengthTicks;
    int trackCount;
    const char *cause;     // a part of the message: what is broken
    const char *trackEnds; // and where the music of the track cut short ends; empty where none is
};

TEST(SmfReader, ADamagedFileIsReadAsFarAsItGoesAndSaysWhereItBreaksOff)
{
    const QByteArray tempoTrack = tempoTrackEvents(), notes = noteTrackEvents();
    // The note track's first three events, its fourth (a note off in
    // running status) cut after its delay, or after its first data byte.
    const QByteArray threeNotes = notes.left(12);
    const QByteArray notesUpTo = header(1, 2, 480) + track(tempoTrack);
    const QList<Damaged> cases{
        {"a file cut inside a track", twoTracks().chopped(6), 960, 960, 2, "ﾄﾗｯｸ 2 の長さ (20 ﾊﾞｲﾄ)",
         "ﾄﾗｯｸ 2 は 0:01.0 で"},
        {"a track length past the end", notesUpTo + "MTrk" + bigEndian(1000, 4) + notes, 1440, 1440, 2,
         "ﾄﾗｯｸ 2 の長さ (1000 ﾊﾞｲﾄ) がﾌｧｲﾙの終わりを越えています。ﾌｧｲﾙはそのﾄﾗｯｸの 20 ﾊﾞｲﾄ目まで",
         "ﾄﾗｯｸ 2 は 0:01.2 で"},
        {"a cut event, the next track read whole", header(1, 2, 480) + track(tempoTrack.left(10)) + track(notes),
         1440, 1440, 2, "ﾄﾗｯｸ 1 が途中で切れています (30 ﾊﾞｲﾄ目", "ﾄﾗｯｸ 1 は 0:00.0 で"},
        {"a cut running-status event", notesUpTo + track(notes.left(15)), 960, 960, 2,
         "ﾄﾗｯｸ 2 が途中で切れています (62 ﾊﾞｲﾄ目", "ﾄﾗｯｸ 2 は 0:01.0 で"},
        {"a cut delay", notesUpTo + track(threeNotes + "\x83"), 960, 960, 2, "ﾄﾗｯｸ 2 が途中で切れて",
         "ﾄﾗｯｸ 2 は 0:01.0 で"},
        {"a second track missing entirely", notesUpTo, 960, 960, 1, "2 個あるはずですが、1 個しかありません", ""},
        {"a second chunk header cut", notesUpTo + "MTr", 960, 960, 1, "2 個目の途中 (42 ﾊﾞｲﾄ目)", ""},
        {"another chunk past the end", notesUpTo + chunk("XFIH", "info").chopped(1), 960, 960, 1,
         "2 個あるはずですが、1 個しか", ""},
        {"nothing after the header", header(0, 1, 480), 0, 0, 0, "1 個あるはずですが、0 個しか", ""},
        {"data without status", header(0, 1, 480) + track(after(0, "\x3C\x40")), 0, 0, 1, "ｽﾃｰﾀｽ ﾊﾞｲﾄのない",
         "ﾄﾗｯｸ 1 は 0:00.0 で"},
        {"status that no file holds", notesUpTo + track(threeNotes + after(0, "\xF8")), 960, 960, 2, "ｽﾃｰﾀｽ F8h",
         "ﾄﾗｯｸ 2 は 0:01.0 で"},
        {"status byte as data", notesUpTo + track(threeNotes + after(0, "\x90\x3C\x90")), 960, 960, 2,
         "ﾃﾞｰﾀ ﾊﾞｲﾄのはずのところに 90h", "ﾄﾗｯｸ 2 は 0:01.0 で"},
        {"number of five bytes", notesUpTo + track(threeNotes + "\x81\x81\x81\x81\x01\x90\x3C\x40"), 960, 960,
         2, "4 ﾊﾞｲﾄを超えて", "ﾄﾗｯｸ 2 は 0:01.0 で"},
    };
    for (const Damaged &damaged : cases) {
        const midi::SmfReadResult read = midi::readSmf(damaged.bytes);
        ASSERT_TRUE(read.ok()) << damaged.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.damage.contains(QString::fromUtf8(damaged.cause)))
            << damaged.what << ": " << read.damage.toStdString();
        EXPECT_TRUE(read.damage.contains(QString::fromUtf8(damaged.trackEnds)))
            << damaged.what << ": " << read.damage.toStdString();
        EXPECT_EQ(read.damage.count(QString::fromUtf8("で終わります")), *damaged.trackEnds ? 1 : 0)
            << damaged.what << ": " << read.damage.toStdString();
        EXPECT_EQ(read.song.lastEventTick, damaged.lastEventTick) << damaged.what;
        EXPECT_EQ(read.song.lengthTicks, damaged.lengthTicks) << damaged.what;
        EXPECT_EQ(read.trackCount, damaged.trackCount) << damaged.what;
        expectMendedReadsAlike(read, damaged.what);
    }
}

TEST(SmfReader, TheMendedFileHoldsTheWholeEventsOfEachTrackAndNoOtherChunk)
{
    const QByteArray notes = noteTrackEvents();
    // A longer header, a chunk of another kind, and the note track cut
    // inside its fourth event.
    const QByteArray damaged = "MThd" + bigEndian(8, 4) + bigEndian(1, 2) + bigEndian(9, 2) + bigEndian(480, 2) +
                               "xx" + track(tempoTrackEvents()) + chunk("XFIH", "info") + track(notes.left(15));
    const midi::SmfReadResult read = midi::readSmf(damaged);
    ASSERT_TRUE(read.isDamaged()) << read.error.toStdString();
    EXPECT_TRUE(read.damage.startsWith(QString::fromUtf8("ﾄﾗｯｸ 2 が途中で切れて"))) << read.damage.toStdString();
    EXPECT_EQ(read.mended, header(1, 2, 480) + track(tempoTrackEvents()) + track(notes.left(12)));
    EXPECT_EQ(read.song.tempos, (QList<midi::TempoChange>{{0, 500000}, {960, 250000}}));

    const midi::SmfReadResult whole = midi::readSmf(twoTracks());
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    EXPECT_FALSE(whole.isDamaged());
    EXPECT_TRUE(whole.mended.isEmpty()) << "a whole file is played as it is";
}

TEST(SmfReader, EveryCutOfAFileIsReadAsFarAsItGoesOrRefusedNeverReadPast)
{
    // Each prefix lies in a buffer of its own size, so that the sanitizers
    // catch a read past its end. Without the whole header, nothing can be
    // timed; with it, the song goes as far as the cut.
    const QByteArray whole = formatOne();
    const midi::SmfReadResult wholeRead = midi::readSmf(whole);
    const qsizetype headerBytes = header(1, 2, 480).size();
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QByteArray cut = whole.left(size);
        const midi::SmfReadResult read = midi::readSmf(QByteArrayView(cut.constData(), size));
        if (size < headerBytes) {
            EXPECT_FALSE(read.ok()) << size;
            EXPECT_FALSE(read.error.isEmpty()) << size;
            continue;
        }
        ASSERT_TRUE(read.ok()) << size << ": " << read.error.toStdString();
        EXPECT_TRUE(read.isDamaged()) << size;
        EXPECT_LE(read.song.lengthTicks, wholeRead.song.lengthTicks) << size;
        EXPECT_LE(*read.song.lastEventTick, *wholeRead.song.lastEventTick) << size;
        expectMendedReadsAlike(read, qPrintable(QString::number(size)));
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

TEST(SmfReader, TextAndLyricEventsAreKeptWithTrackAndTickOnlyWhenAsked)
{
    const QByteArray conductor = timedTrack({{0, tempo(500000)}, {0, meta(0x01, "@KMIDI")}, {0, meta(0x03, "name")},
                                             {10, endOfTrack()}});
    const QByteArray words = timedTrack({{0, noteOn()},
                                         {480, meta(0x05, "la\r")},
                                         {480, meta(0x01, "\\Lon")},
                                         {960, meta(0x02, "(c)")},
                                         {960, endOfTrack()}});
    const QByteArray file = header(1, 2, 480) + conductor + words;
    EXPECT_TRUE(midi::readSmf(file).texts.isEmpty());
    const midi::SmfReadResult read = midi::readSmf(file, midi::SmfTexts::Kept);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.texts.size(), 3); // names and copyrights are no lyrics
    const struct {
        int track;
        std::int64_t tick;
        std::uint8_t type;
        QByteArray bytes;
    } expected[] = {{1, 0, 0x01, "@KMIDI"}, {2, 480, 0x05, "la\r"}, {2, 480, 0x01, "\\Lon"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.texts[i].track, expected[i].track) << i;
        EXPECT_EQ(read.texts[i].tick, expected[i].tick) << i;
        EXPECT_EQ(read.texts[i].type, expected[i].type) << i;
        EXPECT_EQ(read.texts[i].bytes, expected[i].bytes) << i;
    }
    EXPECT_EQ(read.song.lengthTicks, midi::readSmf(file).song.lengthTicks);
}

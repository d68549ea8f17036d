// The song beside a script, found as players pair them, a song file that
// cannot be read named with its reason, and a damaged one used as far as
// it reads.
#include "smf_bytes.h"
#include "song_on_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates or truncates `name` inside `dir` and writes `bytes` (empty by default), so each test can
// lay out a folder's contents; a failed open ends only this helper, since ASSERT_TRUE returns from
// the void function.
void touch(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes = {})
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reduces a found path to its bare file name for comparison; an empty result, meaning no song was
// found, stays empty.
QString nameOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

TEST(SongBesideScript, IsTheScriptsNameWithMidInAnyCase)
{
    struct Case {
        QStringList files;
        QString script;
        QString song; // empty: none
    };
    // Each case lists the files in a fresh folder, the script, and the song expected. Where
    // several spellings exist, the test expects the one nearest the script's own. With SONG.MID,
    // song.MID and song.mid beside song.wrd, song.mid is expected. Only the last extension is
    // replaced, so a.b.wrd pairs with a.b.mid, never with a.mid.
    const QList<Case> cases{
        {{"song.wrd", "song.mid"}, "song.wrd", "song.mid"},
        {{"song.wrd", "song.MID"}, "song.wrd", "song.MID"},
        {{"SONG.WRD", "SONG.MID"}, "SONG.WRD", "SONG.MID"},
        {{"song.wrd", "SONG.MID"}, "song.wrd", "SONG.MID"},
        {{"song.wrd", "SONG.MID", "song.MID", "song.mid"}, "song.wrd", "song.mid"},
        {{"song.wrd", "SONG.MID", "song.MID"}, "song.wrd", "song.MID"},
        {{"a.b.wrd", "a.b.mid", "a.mid"}, "a.b.wrd", "a.b.mid"},
        {{"song.wrd", "song.midi", "song2.mid", "other.mid"}, "song.wrd", ""},
    };
    for (const Case &c : cases) {
        // A new temporary folder per case keeps the files of earlier cases from being found.
        QTemporaryDir dir;
        for (const QString &file : c.files)
            touch(dir, file);
        EXPECT_EQ(nameOf(midi::songBesideScript(dir.filePath(c.script))), c.song) << c.files.join(' ').toStdString();
    }
}

TEST(SongBesideScript, AFolderOfThatNameIsNoSong)
{
    QTemporaryDir dir;
    touch(dir, "song.wrd");
    // A directory with exactly the expected song name must be passed over, so the lookup has to
    // check for a file, not just a matching name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("song.mid"));
    EXPECT_TRUE(midi::songBesideScript(dir.filePath("song.wrd")).isEmpty());
}

TEST(SongFile, ReadsAGoodFileAndNamesABadOneWithItsReason)
{
    using namespace smf_bytes;
    QTemporaryDir dir;
    touch(dir, "good.mid", header(0, 1, 96) + track(after(0, tempo(400000)) + after(0, endOfTrack())));
    // The division has its top bit set, which the MIDI file standard uses for SMPTE timing; the
    // error must name both the file and SMPTE.
    touch(dir, "bad.mid", header(0, 1, 0x8000 | 25 << 8 | 40) + track({}));

    const midi::SmfReadResult good = midi::readSongFile(dir.filePath("good.mid"));
    ASSERT_TRUE(good.ok()) << good.error.toStdString();
    EXPECT_EQ(good.song.division, 96);

    const midi::SmfReadResult bad = midi::readSongFile(dir.filePath("bad.mid"));
    EXPECT_TRUE(bad.error.contains("bad.mid")) << bad.error.toStdString();
    EXPECT_TRUE(bad.error.contains("SMPTE")) << bad.error.toStdString();

    const midi::SmfReadResult missing = midi::readSongFile(dir.filePath("missing.mid"));
    EXPECT_TRUE(missing.error.contains("missing.mid")) << missing.error.toStdString();
    // Reading the folder path itself must fail, not yield a song.
    const midi::SmfReadResult folder = midi::readSongFile(dir.path());
    EXPECT_FALSE(folder.ok());
}

TEST(SongFile, ADamagedFileIsUsedWithItsDamageNamedAndItsMendedBytesHandedOut)
{
    using namespace smf_bytes;
    QTemporaryDir dir;
    // At 400000 µs a quarter and 96 ticks a quarter, the note off at tick 192 falls at 0.8 s. The
    // damage message expects "0:00.8", and the length is 192 ticks.
    const QByteArray events = after(0, tempo(400000)) + after(96, noteOn()) + after(96, noteOff());
    // The track's length counts its end marker, which the file has lost.
    touch(dir, "cut.mid", header(0, 1, 96) + "MTrk" + bigEndian(events.size() + 4, 4) + events);

    QByteArray bytes;
    // The second argument receives the bytes handed to the synthesizer. Here these are the mended
    // ones: the header and the events as a whole track.
    const midi::SmfReadResult cut = midi::readSongFile(dir.filePath("cut.mid"), &bytes);
    ASSERT_TRUE(cut.ok()) << cut.error.toStdString();
    EXPECT_EQ(cut.song.lengthTicks, 192);
    EXPECT_TRUE(cut.damage.startsWith(dir.filePath("cut.mid") + QString::fromUtf8(" は壊れている")))
        << cut.damage.toStdString();
    EXPECT_TRUE(cut.damage.contains(QString::fromUtf8("ﾄﾗｯｸ 1 は 0:00.8 で終わります"))) << cut.damage.toStdString();
    EXPECT_EQ(bytes, header(0, 1, 96) + track(events)) << "what the synthesizer takes";
}

TEST(SongFile, ALargerFileThanTheLimitIsRefusedWithTheLimitNamed)
{
    using namespace smf_bytes;
    QTemporaryDir dir;
    const QByteArray song = header(0, 1, 96) + track(after(0, endOfTrack()));
    touch(dir, "large.mid", song);
    // Grown without writing: the space after the song reads as zeros.
    ASSERT_TRUE(QFile::resize(dir.filePath("large.mid"), midi::kSongByteLimit + 1));
    const midi::SmfReadResult large = midi::readSongFile(dir.filePath("large.mid"));
    EXPECT_TRUE(large.error.contains("large.mid")) << large.error.toStdString();
    EXPECT_TRUE(large.error.contains("32 MiB")) << large.error.toStdString();

    // The bytes of a song that reads are handed out once, as they are.
    touch(dir, "small.mid", song);
    QByteArray bytes;
    ASSERT_TRUE(midi::readSongFile(dir.filePath("small.mid"), &bytes).ok());
    EXPECT_EQ(bytes, song);
}

} // namespace

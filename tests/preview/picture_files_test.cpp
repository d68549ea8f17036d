// Finding picture files as a player does, reading them the safe way, the
// kept pictures that see a file change, and the notes on a script's
// pictures.
#include "picture_files.h"
#include "picture_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace preview {
namespace {

using preview_test::blankPho;
using preview_test::PictureFolder;
using preview_test::plainImage;
using preview_test::smallImage;
using script::ProblemKind;

TEST(PictureNames, TheNameEndsAtASeparatorAndKeepsItsBlanks)
{
    EXPECT_EQ(pictureNameIn("a.mag,1,2"), "a.mag");
    EXPECT_EQ(pictureNameIn("pics;x"), "pics");
    EXPECT_EQ(pictureNameIn(" a b.mag "), " a b.mag ");
    EXPECT_EQ(pictureNameIn(""), "");
}

// The expected list follows the search order: the song's folder first, then each path against the
// script's folder ("pics" becomes /scripts/pics, "/abs" stays), then the script's folder last; the
// empty entry and the second "pics" add no path of their own.
TEST(PictureNames, FoldersAreTriedSongFirstThenPathsThenTheCurrentOne)
{
    // The first value is the song file, whose folder is searched; the second is the script's own
    // folder.
    const PictureFolders folders{"/songs/tune.mid", "/scripts"};
    EXPECT_EQ(pathsToTry("a.mag", {"pics", "/abs", "", "pics"}, folders),
              (QList<QByteArray>{"/songs/a.mag", "/scripts/pics/a.mag", "/abs/a.mag", "/scripts/a.mag"}));
    // An absolute name is used as it is; the song beside the script is
    // looked in once.
    EXPECT_EQ(pathsToTry("/x/a.mag", {"pics"}, folders), (QList<QByteArray>{"/x/a.mag"}));
    EXPECT_EQ(pathsToTry("a.mag", {}, {"/scripts/tune.mid", "/scripts"}), (QList<QByteArray>{"/scripts/a.mag"}));
    // A script not yet saved has no folder: only absolute ones are tried.
    EXPECT_EQ(pathsToTry("a.mag", {"pics", "/abs"}, {}), (QList<QByteArray>{"/abs/a.mag"}));
    // An empty name gives no path at all, not even the bare folders.
    EXPECT_TRUE(pathsToTry("", {}, folders).isEmpty());
}

// These cases show that the extension's case follows the first byte after the last dot: "Mid"
// gives MAG and "1mid" gives mag. A last part with no dot gives no names, even under a dotted
// folder such as "/s.d".
TEST(PictureNames, TheStartupPictureIsTheSongsNameWithAnotherExtension)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"/s/tune.mid", "/s/tune.mag"},
        {"/s/TUNE.MID", "/s/TUNE.MAG"},
        {"/s/tune.Mid", "/s/tune.MAG"},
        {"/s/tune.1mid", "/s/tune.mag"},
        {"/s/a.b.mid", "/s/a.b.mag"},
        {"/s.d/tune", ""},
        {"tune", ""},
    };
    for (const auto &[song, mag] : cases) {
        SCOPED_TRACE(song.toStdString());
        const StartupPictureNames names = startupPictureNames(song);
        EXPECT_EQ(names.mag, mag);
        // The PHO name is derived from the MAG name: "/s/TUNE.MAG" chopped by three is "/s/TUNE.",
        // plus "PHO" because the MAG extension is upper case.
        EXPECT_EQ(names.pho, mag.isEmpty() ? QByteArray() : mag.chopped(3) + (mag.endsWith("MAG") ? "PHO" : "pho"));
    }
}

// The second argument is the largest size accepted and the third the count of bytes kept: 100 and
// 10 keep ten bytes, while 99 against a 100-byte file gives TooLarge.
TEST(PictureFiles, OnlyRegularFilesAreReadAndOnlyUpToTheirLimit)
{
    PictureFolder folder;
    folder.write("picture.mag", QByteArray(100, 'x'));
    QDir(folder.path()).mkdir("folder.mag");
    const QByteArray fifo = QFile::encodeName(folder.path("fifo.mag"));
    // The test needs a real FIFO on disk; without it the NotAFile check below would test only a
    // missing file.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);

    const PictureFile whole = readPictureFile(QFile::encodeName(folder.path("picture.mag")), 100, 100);
    EXPECT_EQ(whole.state, PictureFileState::Read);
    EXPECT_EQ(whole.bytes, QByteArray(100, 'x'));
    // The stamp holds the size found on disk, not the count of bytes kept.
    EXPECT_EQ(whole.stamp.size, 100);
    const PictureFile start = readPictureFile(QFile::encodeName(folder.path("picture.mag")), 100, 10);
    EXPECT_EQ(start.bytes, QByteArray(10, 'x'));
    EXPECT_EQ(readPictureFile(QFile::encodeName(folder.path("picture.mag")), 99, 99).state,
              PictureFileState::TooLarge);
    // A FIFO with no writer would block a reader for good: never opened.
    EXPECT_EQ(readPictureFile(fifo, 100, 100).state, PictureFileState::NotAFile);
    EXPECT_EQ(readPictureFile(QFile::encodeName(folder.path("folder.mag")), 100, 100).state,
              PictureFileState::NotAFile);
    // /dev/zero is a device that never ends, so it must be refused before any read.
    EXPECT_EQ(readPictureFile("/dev/zero", 100, 100).state, PictureFileState::NotAFile);
    EXPECT_EQ(readPictureFile(QFile::encodeName(folder.path("none.mag")), 100, 100).state,
              PictureFileState::Missing);
}

TEST(PictureFiles, ANameInAnotherCaseIsFoundFolderByFolder)
{
    PictureFolder folder;
    folder.writeMag("small.mag", smallImage());
    folder.writeMag("pics/Sub/Deep.mag", smallImage());
    // A name in code page 932 bytes, as a player hands it to the system:
    // "ア" is 83 41 and "ヂ" 83 61, whose second bytes differ as "A" and
    // "a" do, but they are other characters.
    const QByteArray katakana = QFile::encodeName(folder.path()) + "/\x83\x41.mag";
    // open takes the name's bytes as they stand, so the file on disk is named with exactly these
    // two bytes and ".mag".
    const int fd = ::open(katakana.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const PictureFolders folders = folder.folders();
    // Only the ASCII letters of the extension differ here; the two-byte character must match byte
    // for byte.
    EXPECT_EQ(nameInOtherCase("\x83\x41.MAG", {}, folders), "\x83\x41.mag");
    EXPECT_EQ(nameInOtherCase("SMALL.MAG", {}, folders), "small.mag");
    // Each folder step is matched on its own, so the answer keeps the disk's spelling of every
    // part, "Sub" included.
    EXPECT_EQ(nameInOtherCase("PICS/sub/DEEP.MAG", {}, folders), "pics/Sub/Deep.mag");
    // Found through the path folder "pics", the answer is relative to that folder and leaves it
    // out.
    EXPECT_EQ(nameInOtherCase("SUB/deep.MAG", {"pics"}, folders), "Sub/Deep.mag");
    EXPECT_EQ(nameInOtherCase("\x83\x61.MAG", {}, folders), std::nullopt);
    // Folding case never adds an extension, so "SMALL" does not match small.mag.
    EXPECT_EQ(nameInOtherCase("SMALL", {}, folders), std::nullopt);
    // A folder of the name is no file.
    EXPECT_EQ(nameInOtherCase("PICS", {}, folders), std::nullopt);
}

TEST(PictureCache, KeepsAFileUntilItChangesOnTheDisk)
{
    PictureFolder folder;
    folder.writeMag("small.mag", smallImage());
    const QByteArray path = QFile::encodeName(folder.path("small.mag"));
    PictureCache &cache = folder.cache();
    const auto first = cache.load(path, PictureKind::Mag);
    ASSERT_TRUE(first->drawable());
    // The same pointer comes back, and a read count of one proves the file was not read a second
    // time.
    EXPECT_EQ(cache.load(path, PictureKind::Mag), first);
    EXPECT_EQ(cache.readCount(), 1);

    // Written again in place.
    picture::MagImage changed = smallImage();
    changed.pixels[0] = 9;
    changed.comment = "changed";
    folder.writeMag("small.mag", changed);
    const auto second = cache.load(path, PictureKind::Mag);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->mag.picture->pixel(0, 0), 9);
    EXPECT_EQ(cache.readCount(), 2);

    // Of the same size, only its time moved: read again too.
    struct stat status {};
    ASSERT_EQ(::stat(path.constData(), &status), 0);
    // The size stays the same and only the modification time moves one second, so the cache must
    // compare the time as well as the size.
    status.st_mtim.tv_sec += 1;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    EXPECT_NE(cache.load(path, PictureKind::Mag), second);
    EXPECT_EQ(cache.readCount(), 3);

    // Gone, then back.
    QFile::remove(folder.path("small.mag"));
    // A file that is gone still gives an entry, with state Missing, rather than a null pointer.
    EXPECT_EQ(cache.load(path, PictureKind::Mag)->state, PictureFileState::Missing);
    folder.writeMag("small.mag", smallImage());
    // Once the file is back it is read again and is drawable.
    EXPECT_TRUE(cache.load(path, PictureKind::Mag)->drawable());
}

TEST(PictureCache, KeepsNoMoreThanItsBound)
{
    PictureFolder folder;
    // The bound of 100,000 holds three 32,000-pixel pictures (96,000); a fourth would make
    // 128,000, so one must go.
    PictureCache cache(100'000);
    for (const char *name : {"a.mag", "b.mag", "c.mag"})
        folder.writeMag(name, plainImage(0, 0, 160, 200, 1)); // 32,000 pixels each
    // The second load of a.mag finds it kept, which leaves b.mag as the least recently used after
    // c.mag.
    for (const char *name : {"a.mag", "b.mag", "c.mag", "a.mag"})
        cache.load(QFile::encodeName(folder.path(name)), PictureKind::Mag);
    EXPECT_EQ(cache.readCount(), 3);
    folder.writeMag("d.mag", plainImage(0, 0, 160, 200, 1));
    cache.load(QFile::encodeName(folder.path("d.mag")), PictureKind::Mag);
    // b went, the least recently used.
    cache.load(QFile::encodeName(folder.path("a.mag")), PictureKind::Mag);
    // a.mag is still kept, so only d.mag added a read.
    EXPECT_EQ(cache.readCount(), 4);
    cache.load(QFile::encodeName(folder.path("b.mag")), PictureKind::Mag);
    // b.mag was dropped, so loading it reads the file again.
    EXPECT_EQ(cache.readCount(), 5);
}

struct NoteCase {
    const char *name;
    QByteArray script;
    ProblemKind kind;
    QString says; // part of the message
    // The range counts bytes from the start of the command's line. For "@mag(none.mag,1,2)" the
    // name runs from 5 (after "@mag(") to 13, and a note on the whole command, as for the left
    // edge, spans 0 to 20.
    script::ByteRange range;
    QByteArray fixed; // the fix's replacement; empty for none
};

TEST(PictureNotes, WhatAPlayerDoesWithEachPicture)
{
    PictureFolder folder;
    folder.writeMag("small.mag", smallImage());
    folder.writeMag("pics/deep.mag", smallImage());
    QByteArray damaged = picture::writeMag(smallImage()).bytes;
    damaged.replace(0, 8, "MAKI03  ");
    folder.write("damaged.mag", damaged);
    QByteArray colours256 = picture::writeMag(smallImage()).bytes;
    colours256[colours256.indexOf('\0') + 3] = char(0x80);
    folder.write("many.mag", colours256);
    // Only the first 40000 bytes of a blank PHO are written, the size the note quotes.
    folder.write("short.pho", blankPho().first(40000));
    QDir(folder.path()).mkdir("folder.mag");

    const NoteCase cases[] = {
        {"missing MAG", "@mag(none.mag,1,2)", ProblemKind::PictureNotFound, "ﾊﾟﾚｯﾄも変えません", {5, 13}, {}},
        {"missing PHO", "@pload(none.pho)", ProblemKind::PictureNotFound, "画面はそのままです", {7, 15}, {}},
        {"case", "@mag(SMALL.MAG,1,2)", ProblemKind::PictureNameCase, "「small.mag」", {5, 14}, "small.mag"},
        {"case in a folder", "@path(pics)\r\n@pload(DEEP.mag;x)", ProblemKind::PictureNameCase, "大文字と小文字",
         {7, 15}, "deep.mag"},
        {"damaged", "@mag(damaged.mag)", ProblemKind::PictureUnreadable, "MAKI02", {5, 16}, {}},
        {"no file", "@mag(folder.mag)", ProblemKind::PictureUnreadable, "普通のﾌｧｲﾙではない", {5, 15}, {}},
        {"256 colours", "@mag(many.mag)", ProblemKind::PictureReadOtherwise, "256 色", {5, 13}, {}},
        {"short PHO", "@pload(short.pho)", ProblemKind::PictureReadOtherwise, "40000", {7, 16}, {}},
        {"left of the screen", "@mag(small.mag,2,10)", ProblemKind::PictureCrossesLeftEdge, "異常終了",
         {0, 20}, {}},
    };
    for (const NoteCase &test : cases) {
        SCOPED_TRACE(test.name);
        const QList<script::Problem> notes = folder.notes(test.script);
        ASSERT_EQ(notes.size(), 1);
        const script::Problem &note = notes.first();
        EXPECT_EQ(note.kind, test.kind);
        EXPECT_EQ(note.severity, script::Severity::Note);
        // Each command sits on its script's last line, so the expected line is the count of CRLFs:
        // 0, or 1 for the case after @path.
        EXPECT_EQ(note.line, QByteArray(test.script).count("\r\n"));
        EXPECT_EQ(note.range, test.range);
        EXPECT_TRUE(note.message.contains(test.says)) << note.message.toStdString();
        // A fix is offered only where a replacement name is known, and it replaces the same bytes
        // that the note marks.
        EXPECT_EQ(note.fix.has_value(), !test.fixed.isEmpty());
        if (note.fix) {
            EXPECT_EQ(note.fix->range, test.range);
            EXPECT_EQ(note.fix->replacement, test.fixed);
        }
    }
}

TEST(PictureNotes, NoneWhereAPlayerShowsThePicture)
{
    PictureFolder folder;
    folder.writeMag("pics/a.mag", smallImage());
    folder.write("p.pho", blankPho());
    // With x at 3 the padding starts at column 0, the screen's edge, so nothing crosses it. With
    // mode 2 the picture is not drawn, so an x of 0 is no fault. A name found through a later
    // @path counts for the earlier @mag too.
    for (const char *script : {"@mag(pics/a.mag)", "@mag(pics/a.mag,3,0)", "@mag(pics/a.mag,0,0,1,2)",
                               "@mag(a.mag)\r\n@path(pics)\r\n@mag(a.mag)", "@pload(p.pho)", "@gcls(0)"}) {
        SCOPED_TRACE(script);
        EXPECT_TRUE(folder.notes(script).isEmpty());
    }
    // A script not yet saved: where its names lead is not known.
    EXPECT_TRUE(pictureNotesOf("@mag(none.mag)\r\n@pload(SMALL.PHO)", {}).isEmpty());
}

} // namespace
} // namespace preview

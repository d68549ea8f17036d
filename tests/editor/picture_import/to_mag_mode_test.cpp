// Narumo --to-mag as a build script runs it: the real program, no display,
// its exit code, what it says and the file it writes read back.
#include "app/headless_program.h"
#include "conversion_messages.h"
#include "editor_test_support.h"
#include "file_error_text.h"
#include "mag_reader.h"
#include "small_file_system.h"
#include "test_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Temporary files match *.narumo-*. Hidden and system entries are listed too, so any leftover
// counts.
QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.narumo-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// A 200 × 120 photo as photo.png in the folder.
void writePhoto(const QTemporaryDir &dir, QSize size = {200, 120})
{
    // The picture is photo-like so that 16 colours cannot hold it and dithering visibly changes
    // pixels.
    ASSERT_TRUE(photoLikePicture(size.width(), size.height()).save(dir.filePath("photo.png")));
}

std::optional<picture::MagPicture> readBack(const QString &path)
{
    // The picture is empty when the bytes do not parse as MAG.
    const picture::MagReadResult read = picture::readMag(readFile(path));
    return read.picture;
}


TEST(ToMagMode, WritesThePictureForThePlaceGiven)
{
    QTemporaryDir dir;
    writePhoto(dir);
    const struct {
        QStringList options;
        QPoint place;
    } cases[] = {
        // Centred, x on a column of 8: (640 - 200) / 2 = 220 → 216.
        {{}, {216, 140}},
        {{"--x", "13", "--y", "7"}, {13, 7}},
        {{"--y", "0"}, {216, 0}},
        {{"--x", "440", "--y", "280"}, {440, 280}},
        {{"--dither", "--x", "0"}, {0, 140}},
    };
    // Every case writes photo.mag again from the same picture.
    for (const auto &c : cases) {
        const QString options = c.options.join(' ');
        // The program runs in the folder, so relative names resolve there.
        const ProgramRun run = runHeadless(QStringList{"--to-mag", "photo.png", "-o", "photo.mag"} + c.options, dir.path());
        ASSERT_EQ(run.exitCode, 0) << options.toStdString() << run.err.toStdString();
        const std::optional<picture::MagPicture> stored = readBack(dir.filePath("photo.mag"));
        ASSERT_TRUE(stored) << options.toStdString();
        // The default y is centred: (400 - 120) / 2 = 140. The case 440, 280 is the largest place
        // that fits: 640 - 200 and 400 - 120.
        EXPECT_EQ(QPoint(stored->x0, stored->y0), c.place) << options.toStdString();
        EXPECT_EQ(QSize(stored->width(), stored->height()), QSize(200, 120)) << options.toStdString();
    }
    // After all five runs, no temporary file remains.
    EXPECT_EQ(temporariesIn(dir.path()), QStringList());
}

TEST(ToMagMode, DitheringChangesThePixelsButNotThePalette)
{
    QTemporaryDir dir;
    writePhoto(dir);
    ASSERT_EQ(runHeadless({"--to-mag", "photo.png", "-o", "flat.mag"}, dir.path()).exitCode, 0);
    ASSERT_EQ(runHeadless({"--to-mag", "photo.png", "--dither", "-o", "dithered.mag"}, dir.path()).exitCode, 0);
    const std::optional<picture::MagPicture> flat = readBack(dir.filePath("flat.mag"));
    const std::optional<picture::MagPicture> dithered = readBack(dir.filePath("dithered.mag"));
    ASSERT_TRUE(flat && dithered);
    // Dithering must keep the same palette and change only which pixels use which colour.
    EXPECT_EQ(flat->palette, dithered->palette);
    EXPECT_NE(flat->pixels, dithered->pixels);
}

TEST(ToMagMode, ALargerPictureIsShrunkAndSaidSo)
{
    QTemporaryDir dir;
    // 800 × 500 has the same 1.6 ratio as 640 × 400, so it shrinks to fill the screen exactly, at
    // 0, 0.
    writePhoto(dir, {800, 500});
    const ProgramRun run = runHeadless({"--to-mag", "photo.png", "-o", "photo.mag"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The message gives the old size and the new one.
    EXPECT_TRUE(run.err.contains(picture::messages::kShrunk.arg(800).arg(500).arg(640).arg(400))) << run.err.toStdString();
    const std::optional<picture::MagPicture> stored = readBack(dir.filePath("photo.mag"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(QRect(stored->x0, stored->y0, stored->width(), stored->height()), QRect(0, 0, 640, 400));
}

TEST(ToMagMode, DashWritesTheFileToStandardOutput)
{
    QTemporaryDir dir;
    writePhoto(dir);
    // This first writes a file, to compare against what goes to standard output.
    ASSERT_EQ(runHeadless({"--to-mag", "photo.png", "-o", "photo.mag"}, dir.path()).exitCode, 0);
    const ProgramRun run = runHeadless({"--to-mag", "photo.png", "-o", "-"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.outBytes, readFile(dir.filePath("photo.mag")));
    // The dash means standard output, so no file named "-" may appear.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("-")));

    // Every write to /dev/full fails with ENOSPC, so the program must exit with 2 and report no
    // space.
    const ProgramRun full = runHeadless({"--to-mag", "photo.png", "-o", "-"}, dir.path(), {.standardOutputFile = "/dev/full"});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(full.err.contains(messages::kNoSpace)) << full.err.toStdString();
}

TEST(ToMagMode, RefusesWhatItCannotDoAndWritesNothing)
{
    QTemporaryDir dir;
    writePhoto(dir);
    writeFile(dir, "notes.png", "not a picture at all");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.png")).constData(), 0644), 0);
    const struct {
        QStringList arguments;
        QString said; // part of the message
    } cases[] = {
        {{"--to-mag", "photo.png"}, "-o"},
        {{"--to-mag", "-o", "out.mag"}, "-o"},
        {{"--to-mag", "photo.png", "-o", "out.mag", "--zoom", "2"}, "--zoom"},
        {{"--to-mag", "photo.png", "-o", "out.mag", "--x"}, "--x"},
        {{"--to-mag", "photo.png", "-o", "out.mag", "--x", "-8"}, "--x"},
        {{"--to-mag", "photo.png", "-o", "out.mag", "--y", "ten"}, "--y"},
        // 200 × 120: x up to 440, y up to 280.
        {{"--to-mag", "photo.png", "-o", "out.mag", "--x", "441"}, picture::messages::kXOffScreen.arg(441).arg(440).arg(200)},
        {{"--to-mag", "photo.png", "-o", "out.mag", "--y", "281"}, picture::messages::kYOffScreen.arg(281).arg(280).arg(120)},
        {{"--to-mag", "missing.png", "-o", "out.mag"}, "missing.png"},
        {{"--to-mag", "notes.png", "-o", "out.mag"}, "notes.png"},
        {{"--to-mag", "folder.png", "-o", "out.mag"}, messages::kNotRegularFile},
        // Opened, the FIFO would wait for a writer for good.
        {{"--to-mag", "fifo.png", "-o", "out.mag"}, messages::kNotRegularFile},
    };
    for (const auto &c : cases) {
        const std::string arguments = c.arguments.join(' ').toStdString();
        // The timeout ends the run if it blocks on the FIFO, instead of hanging the suite.
        const ProgramRun run = runHeadless(c.arguments, dir.path(), {.standardOutputFile = {}, .timeoutMs = 15000});
        EXPECT_EQ(run.exitCode, 2) << arguments;
        // Each message must contain the option, the value or the reason that the case names.
        EXPECT_TRUE(run.err.contains(c.said)) << arguments << ": " << run.err.toStdString();
    }
    // No case may create out.mag.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.mag")));
}

TEST(ToMagMode, AnOutputThatCannotBeWrittenLeavesNothing)
{
    QTemporaryDir dir;
    writePhoto(dir);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mag"));
    const struct {
        QString target;
        QString said;
    } cases[] = {
        {dir.filePath("no such folder/out.mag"), messages::kFolderMissing},
        {dir.filePath("folder.mag"), messages::kIsAFolder},
        {QStringLiteral("/dev/full"), messages::kNotRegularFile},
    };
    for (const auto &c : cases) {
        const ProgramRun run = runHeadless({"--to-mag", "photo.png", "-o", c.target}, dir.path());
        EXPECT_EQ(run.exitCode, 2) << c.target.toStdString();
        // The message starts with the target path followed by ": ".
        EXPECT_TRUE(run.err.contains(c.target + ": ") && run.err.contains(c.said)) << run.err.toStdString();
    }
    // The folder must survive, the missing folder must not be created, and no temporary file may
    // remain.
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.mag")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
    EXPECT_EQ(temporariesIn(dir.path()), QStringList());
}

TEST(ToMagMode, AFullDiskKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    writePhoto(dir);
    ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
    const SmallFileSystem disk(dir.filePath("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system of the test's own is not permitted here";
    // The old file is written before the disk is filled, so it already holds 1000 bytes.
    const QByteArray old(1000, 'o');
    const QString target = writeFile(dir, "disk/out.mag", old);
    // Filling leaves no free space on the small file system.
    disk.fill();

    const ProgramRun run = runHeadless({"--to-mag", "photo.png", "-o", "disk/out.mag"}, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("disk/out.mag: ") && run.err.contains(messages::kNoSpace)) << run.err.toStdString();
    EXPECT_EQ(readFile(target), old);
    // Only the filler and the old file may remain; no temporary copy of the new one.
    EXPECT_EQ(QDir(dir.filePath("disk")).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "out.mag"}));
}

} // namespace

// The program's modes without a window, run as a build script runs them:
// the real program, no display, exit codes and output read back.
#include "editor_test_support.h"
#include "file_error_text.h"
#include "headless_program.h"
#include "mag_writer.h"
#include "small_file_system.h"
#include "smf_bytes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

const QByteArray kFaulty("@gcls(0)\r\n"
                         "; @gcls(15)\r\n"
                         "@gline(0,0,639,399,15)\r\n"
                         "  @gline(0,0,9,9,15)\r\n"
                         "mail me at foo@bar.com\r\n");

const QString kStandardOutput = QStringLiteral("標準出力");

struct stat statusOf(const QString &path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

mode_t typeOf(const QString &path) { return statusOf(path).st_mode & S_IFMT; }
mode_t permissionsOf(const QString &path) { return statusOf(path).st_mode & 07777; }

QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.narumo-*")}, QDir::Files | QDir::Hidden | QDir::System);
}


TEST(CheckMode, PrintsEachProblemAsCompilersDo)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    writeFile(dir, "clean.wrd", "@wait(1,0) \r\n");

    const ProgramRun faulty = runHeadless({"--check", "clean.wrd", "faulty.wrd"}, dir.path());
    EXPECT_EQ(faulty.exitCode, 1);
    const QStringList lines = faulty.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << faulty.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("faulty.wrd:2:1: error: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("faulty.wrd:4:1: error: ")) << lines[1].toStdString();

    const ProgramRun clean = runHeadless({"--check", "clean.wrd"}, dir.path());
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_TRUE(clean.out.isEmpty());
}

TEST(CheckMode, UnreadableFilesAndUnknownOptionsEndInTwo)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    const ProgramRun missing = runHeadless({"--check", "faulty.wrd", "missing.wrd"}, dir.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("missing.wrd")) << missing.err.toStdString();
    EXPECT_TRUE(missing.out.startsWith("faulty.wrd:")) << "the readable file is still checked";

    for (const QStringList &wrong : {QStringList{"--check"}, QStringList{"--check", "--verbose", "faulty.wrd"}}) {
        const ProgramRun run = runHeadless(wrong, dir.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("--check")) << "usage: " << run.err.toStdString();
    }
}

TEST(RenderMode, WritesTheScreenAfterTheLine)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    // After line 1 the screen is clear; after line 3 the diagonal is drawn.
    ASSERT_EQ(runHeadless({"--render", "faulty.wrd", "--line", "1", "-o", "one.png"}, dir.path()).exitCode, 0);
    ASSERT_EQ(runHeadless({"--render", "faulty.wrd", "--line", "3", "-o", "three.png"}, dir.path()).exitCode, 0);
    const QImage one(dir.filePath("one.png")), three(dir.filePath("three.png"));
    ASSERT_EQ(three.size(), QSize(640, 400));
    const QPoint onTheLine(320, 200);
    EXPECT_EQ(qGray(one.pixel(onTheLine)), 0);
    EXPECT_NE(three.pixel(onTheLine), one.pixel(onTheLine));
}

// A slow fade still under way when the line has run shows the step
// reached, timed against the song beside the script as the window times
// it: white to black over two bars, a step every 1/6 bar.
TEST(RenderMode, AFadeUnderWayShowsTheStepTheLineReaches)
{
    QTemporaryDir dir;
    writeFile(dir, "fade.wrd",
              "@pal(#1,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000);\r\n"
              "@gline(0,0,639,399,7,2,7);\r\n"
              "@fade(0,1,191)\r\n"
              "A\r\n"
              "B");
    const auto white = [&dir](const char *line) {
        const ProgramRun run = runHeadless({"--render", "fade.wrd", "--line", line, "-o", "out.png"}, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return qRed(QImage(dir.filePath("out.png")).pixel(320, 300));
    };
    // On the clock (4/4): the fade's own line at its first step, A a bar
    // on at the seventh, B past the fade.
    EXPECT_EQ(white("3"), 14 * 17);
    EXPECT_EQ(white("4"), 7 * 17);
    EXPECT_EQ(white("5"), 0);
    // A song in 3/4 brings A sooner: the fifth step.
    using namespace smf_bytes;
    writeFile(dir, "fade.mid", header(0, 1, 480) + timedTrack({{0, timeSignature(3, 2)}, {0, endOfTrack()}}));
    EXPECT_EQ(white("4"), 9 * 17);
    // A song that cannot be read leaves the clock, and says why.
    writeFile(dir, "fade.mid", "not a song");
    const ProgramRun unread = runHeadless({"--render", "fade.wrd", "--line", "4", "-o", "out.png"}, dir.path());
    EXPECT_EQ(unread.exitCode, 0);
    EXPECT_TRUE(unread.err.contains("fade.mid")) << unread.err.toStdString();
    EXPECT_EQ(qRed(QImage(dir.filePath("out.png")).pixel(320, 300)), 7 * 17);
}

// A picture of one colour in the palette every picture of these tests
// shares: 1 red, 2 green.
QByteArray plainMag(int x0, int y0, int colour)
{
    picture::MagImage image;
    image.x0 = x0;
    image.y0 = y0;
    image.width = 16;
    image.height = 16;
    image.pixels.assign(16 * 16, std::uint8_t(colour));
    image.palette[1] = {15, 0, 0};
    image.palette[2] = {0, 15, 0};
    return picture::writeMag(image).bytes;
}

// Pictures are looked for as a player started in the script's folder
// looks for them: the song's own picture at the start, then each @mag.
TEST(RenderMode, DrawsThePicturesAPlayerFinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("pics"));
    writeFile(dir, "song.wrd", "@mag(pics/a.mag)\r\n@mag(B.MAG,0,100)\r\n");
    using namespace smf_bytes;
    writeFile(dir, "song.mid", header(0, 1, 480) + timedTrack({{0, endOfTrack()}}));
    writeFile(dir, "song.mag", plainMag(600, 380, 2));
    writeFile(dir, "pics/a.mag", plainMag(0, 0, 1));
    writeFile(dir, "b.mag", plainMag(0, 0, 1));
    const ProgramRun run = runHeadless({"--render", "song.wrd", "-o", "out.png"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage out(dir.filePath("out.png"));
    EXPECT_EQ(out.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(610, 390), qRgb(0, 255, 0));
    // "B.MAG" is not "b.mag" to a player.
    EXPECT_EQ(out.pixel(8, 108), qRgb(0, 0, 0));
}

TEST(CheckMode, NotesThePicturesAPlayerDoesNotShow)
{
    QTemporaryDir dir;
    writeFile(dir, "song.wrd", "@mag(B.MAG)\r\n@pload(none.pho)\r\n@mag(b.mag)\r\n");
    writeFile(dir, "b.mag", plainMag(0, 0, 1));
    const ProgramRun run = runHeadless({"--check", "song.wrd"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("song.wrd:1:6: note: ") && lines[0].contains("「b.mag」"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("song.wrd:2:8: note: ") && lines[1].contains("none.pho"))
        << lines[1].toStdString();
}

TEST(RenderMode, RefusesWhatItCannotDo)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    const QList<QStringList> wrong{
        {"--render", "faulty.wrd"},                            // no output
        {"--render", "faulty.wrd", "--page", "2", "-o", "x.png"},
        {"--render", "faulty.wrd", "--line", "0", "-o", "x.png"},
        {"--render", "faulty.wrd", "--zoom", "2", "-o", "x.png"},
        {"--render", "missing.wrd", "-o", "x.png"},
        {"--render", "faulty.wrd", "-o", dir.filePath("no such folder/x.png")},
    };
    for (const QStringList &arguments : wrong) {
        const ProgramRun run = runHeadless(arguments, dir.path());
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << arguments.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.png")));
}

TEST(RenderMode, RefusesAnOutputThatIsNoFileAtOnce)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    const QString fifo = dir.filePath("fifo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    // Links that lead where a picture must not go: replacing them would
    // take the name of what they stand for (/dev/stdout is such a link).
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo.png")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/fd/1"), dir.filePath("stdout.png")));
    struct Case {
        QString target;
        QString said; // the cause, in the message
    };
    const QList<Case> cases{
        {QStringLiteral("/dev/full"), messages::kNotRegularFile},
        {fifo, messages::kNotRegularFile},
        {dir.filePath("folder.png"), messages::kIsAFolder},
        {dir.filePath("to-fifo.png"), messages::kNotRegularFile},
        {dir.filePath("stdout.png"), messages::kNotRegularFile},
    };
    for (const Case &c : cases) {
        const mode_t type = typeOf(c.target);
        // Opened, the FIFO would wait for a reader for good.
        const ProgramRun run = runHeadless({"--render", "faulty.wrd", "-o", c.target}, dir.path(), {.standardOutputFile = {}, .timeoutMs = 15000});
        EXPECT_EQ(run.exitCode, 2) << c.target.toStdString();
        EXPECT_TRUE(run.err.contains(c.target + ": ") && run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_EQ(typeOf(c.target), type) << c.target.toStdString();
    }
    EXPECT_EQ(temporariesIn(dir.path()), QStringList());
}

TEST(RenderMode, PutsANewFileInTheTargetsPlace)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    const QString linked = writeFile(dir, "linked.png", "not a picture");
    ASSERT_TRUE(QFile::link("linked.png", dir.filePath("link.png")));
    const QString own = writeFile(dir, "own.png", "old picture");
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0640), 0);
    const mode_t umask = ::umask(0);
    ::umask(umask);

    for (const char *name : {"link.png", "own.png", "new.png"}) {
        const ProgramRun run = runHeadless({"--render", "faulty.wrd", "-o", name}, dir.path());
        EXPECT_EQ(run.exitCode, 0) << name << run.err.toStdString();
        EXPECT_EQ(typeOf(dir.filePath(name)), mode_t(S_IFREG)) << name;
        EXPECT_EQ(QImage(dir.filePath(name)).size(), QSize(640, 400)) << name;
    }
    // The link itself is replaced; what it named is left alone.
    EXPECT_EQ(readFile(linked), "not a picture");
    EXPECT_EQ(permissionsOf(dir.filePath("link.png")), 0666 & ~umask);
    EXPECT_EQ(permissionsOf(own), mode_t(0640));
    EXPECT_EQ(permissionsOf(dir.filePath("new.png")), 0666 & ~umask);
    EXPECT_EQ(temporariesIn(dir.path()), QStringList());
}

TEST(RenderMode, AFullDiskKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
    const SmallFileSystem disk(dir.filePath("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system of the test's own is not permitted here";
    const QByteArray old(1000, 'o');
    const QString target = writeFile(dir, "disk/out.png", old);
    disk.fill();

    const ProgramRun run = runHeadless({"--render", "faulty.wrd", "-o", "disk/out.png"}, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("disk/out.png: ") && run.err.contains(messages::kNoSpace)) << run.err.toStdString();
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(QDir(dir.filePath("disk")).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "out.png"}));
}

TEST(RenderMode, DashWritesThePictureToStandardOutput)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    ASSERT_EQ(runHeadless({"--render", "faulty.wrd", "--line", "3", "-o", "three.png"}, dir.path()).exitCode, 0);
    const ProgramRun run = runHeadless({"--render", "faulty.wrd", "--line", "3", "-o", "-"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.outBytes, readFile(dir.filePath("three.png")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("-")));
}

// What the modes print must all arrive: a listing or a picture cut short by
// a full device is a failure, said on standard error.
TEST(HeadlessModes, StandardOutputThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir dir;
    writeFile(dir, "faulty.wrd", kFaulty);
    for (const QStringList &arguments :
         {QStringList{"--check", "faulty.wrd"}, QStringList{"--render", "faulty.wrd", "-o", "-"}}) {
        const ProgramRun run = runHeadless(arguments, dir.path(), {.standardOutputFile = "/dev/full"});
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(kStandardOutput) && run.err.contains(messages::kNoSpace))
            << run.err.toStdString();
    }
}

} // namespace

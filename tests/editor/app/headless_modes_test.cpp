// The program's modes without a window, run as a build script runs them:
// the real program, no display, exit codes and output read back.
#include "editor_test_support.h"
#include "headless_program.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace narumo::testing;

namespace {

const QByteArray kFaulty("@gcls(0)\r\n"
                         "; @gcls(15)\r\n"
                         "@gline(0,0,639,399,15)\r\n"
                         "  @gline(0,0,9,9,15)\r\n"
                         "mail me at foo@bar.com\r\n");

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

} // namespace

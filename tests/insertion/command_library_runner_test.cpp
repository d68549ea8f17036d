// Running a library's entry point: where libraries are found, every
// failure and its message, the size limit of the exchange buffer, and the
// real libraries' commands without a dialog.
#include "command_arguments.h"
#include "command_library_runner.h"
#include "cp932.h"
#include "message_recorder.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <functional>

namespace narumo {
namespace {

using frame::MessageButtons;
using frame::MessageIcon;

// --- argument texts -----------------------------------------------------

struct LineCase {
    // One truncation case: the text, the byte limit passed to lineArgument, and the code page 932
    // bytes expected back.
    QString line;
    qsizetype maxBytes;
    QByteArray expected;
};

TEST(LineArgument, IsCutByWholeCharacters)
{
    const QByteArray hyo("\x95\x5C"); // 表
    // The rows show the cut: kLyricLineBytes keeps at most 255 bytes and kPaletteLineBytes 79.
    // After 253 a, the two bytes of 表 make exactly 255 and stay; after 254 a they would make 256,
    // so 表 is dropped whole rather than split. An empty line gives an empty argument.
    const QList<LineCase> cases{
        {QString(300, u'a'), kLyricLineBytes, QByteArray(255, 'a')},
        {QString(253, u'a') + QStringLiteral("表"), kLyricLineBytes, QByteArray(253, 'a') + hyo},
        {QString(254, u'a') + QStringLiteral("表"), kLyricLineBytes, QByteArray(254, 'a')},
        {QString(78, u'a') + QStringLiteral("表"), kPaletteLineBytes, QByteArray(78, 'a')},
        {QString(100, u'a'), kPaletteLineBytes, QByteArray(79, 'a')},
        {u"@pal(表)"_qs, kPaletteLineBytes, "@pal(" + hyo + ")"},
        // Bytes that the view holds as escapes go back as they were read.
        {cp932::decode("a\x80" "b"), kLyricLineBytes, "a\x80" "b"},
        {QString(), kLyricLineBytes, QByteArray()},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(lineArgument(c.line, c.maxBytes), c.expected) << c.line.left(20).toStdString();
}

TEST(DocumentFolderArgument, IsThePathUpToItsLastSlashInCodePage932)
{
    // The rows show the rule: the folder is everything before the last slash, the root keeps its
    // slash, and a backslash stays part of a folder name. A path with no slash, an empty path, or
    // a folder holding any character the encoding cannot represent gives an empty argument; a file
    // name that cannot be encoded does not matter.
    const QList<std::pair<QString, QByteArray>> cases{
        {u"/home/user/wrd/song.wrd"_qs, "/home/user/wrd"},
        {u"/song.wrd"_qs, "/"},
        // 表 ends in the byte of "\", which is no separator here anyway.
        {u"/home/表/song.wrd"_qs, "/home/\x95\x5C"},
        {u"/home/a\\b/song.wrd"_qs, "/home/a\\b"},
        {u"/home/user/café.wrd"_qs, "/home/user"},
        {QString(), QByteArray()},
        {u"song.wrd"_qs, QByteArray()},
        // Folders that code page 932 cannot name.
        {u"/home/café/song.wrd"_qs, QByteArray()},
        {u"/home/😀/song.wrd"_qs, QByteArray()},
        {QStringLiteral("/home/\uF75C/song.wrd"), QByteArray()},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(documentFolderArgument(path), expected) << path.toStdString();
}

// --- finding libraries ----------------------------------------------------

class LibraryLocatorTest : public testing::Test {
protected:
    // Creates an empty name.so in folder, making the folder first, and returns the file's path;
    // the file is closed when it goes out of scope.
    QString plant(const QString &folder, const QString &name)
    {
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(name + ".so"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(LibraryLocatorTest, SearchesItsFoldersInOrder)
{
    const QString first = m_dir.filePath("first"), second = m_dir.filePath("second");
    plant(first, "Both");
    plant(second, "Both");
    const QString onlySecond = plant(second, "Second");

    // Both folders hold Both.so, so the first folder must win; a name found in no folder gives an
    // empty path.
    const LibraryLocator locator({first, second});
    EXPECT_EQ(locator.find("Both"), QDir(first).filePath("Both.so"));
    EXPECT_EQ(locator.find("Second"), onlySecond);
    EXPECT_EQ(locator.find("Nowhere"), QString());
}

TEST_F(LibraryLocatorTest, NeverLooksInTheCurrentDirectory)
{
    plant(m_dir.path(), "Planted");
    const QString previous = QDir::currentPath();
    // The working directory now holds the library, so only the refusal of relative and empty
    // entries keeps it from being found.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    EXPECT_EQ(LibraryLocator().find("Planted"), QString());
    EXPECT_EQ(LibraryLocator({".", "", "relative"}).find("Planted"), QString());
    // Restores the working directory for the tests that run after this one in the same process.
    QDir::setCurrent(previous);
}

TEST_F(LibraryLocatorTest, DefaultsToTheProgramsFolderThenTheInstalledFolderBesideIt)
{
    const QString program = QCoreApplication::applicationDirPath();
    EXPECT_EQ(LibraryLocator().folders(), (QStringList{program, LibraryLocator::installedFolder(program)}));
}

TEST_F(LibraryLocatorTest, InstalledTreeFindsItsLibrariesWhereverItLies)
{
    // Installed under any prefix, or moved after the install: the program
    // in <root>/bin finds what lies in <root>/lib/narumo (the library
    // folder of the build's install layout).
    for (const QString &root : {m_dir.filePath("usr/local"), m_dir.filePath("opt/narumo"),
                                m_dir.filePath("moved elsewhere/narumo")}) {
        // Only the start and the end of the installed folder are checked, so what lies between
        // root/lib/ and /narumo may vary.
        const QString installed = LibraryLocator::installedFolder(root + "/bin");
        EXPECT_TRUE(installed.startsWith(root + "/lib/")) << installed.toStdString();
        EXPECT_TRUE(installed.endsWith("/narumo")) << installed.toStdString();
        const QString library = plant(installed, "Timing");
        const LibraryLocator locator = LibraryLocator::forProgramFolder(root + "/bin");
        EXPECT_EQ(locator.find("Timing"), library) << root.toStdString();
        // A library beside the program still comes first.
        const QString beside = plant(root + "/bin", "Timing");
        EXPECT_EQ(locator.find("Timing"), beside) << root.toStdString();
    }
}

// --- running entry points ---------------------------------------------------

struct RunCase {
    // One row of the runner table: the library and entry point to call, the argument, the text
    // expected back and the message expected, if any.
    const char *name;
    QString library;
    const char *entry;
    QByteArray argument;
    QByteArray expected;
    QString message; // empty: none
};

class RunnerFailureTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunnerFailureTest, HandsBackTheTextOrShowsItsMessage)
{
    const RunCase &c = GetParam();
    // Broken.so is found but holds plain text, so it cannot be loaded.
    QTemporaryDir brokenFolder;
    QFile broken(brokenFolder.filePath("Broken.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared library");
    broken.close();

    // The fixture folder is searched before the folder of the broken file.
    CommandLibraryRunner runner(LibraryLocator({fixtureFolder(), brokenFolder.path()}));
    MessageRecorder messages;
    QWidget view;
    // The message box must be owned by the widget passed to run.
    QWidget *const owner = &view;

    EXPECT_EQ(runner.run(c.library, c.entry, c.argument, owner), c.expected);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(messages.requests().isEmpty()) << messages.texts().join(", ").toStdString();
    } else {
        ASSERT_EQ(messages.requests().size(), 1);
        const frame::MessageBoxRequest &box = messages.requests().front();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, u"DLL読み込み"_qs);
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.owner, owner);
    }
    // After every outcome, success or failure, the library file must no longer be mapped into the
    // process.
    EXPECT_FALSE(isMapped(libraryFileName(c.library))) << "library not released";
}

// kFullBuffer fills the exchange buffer with no room left for a terminating zero and is refused
// with the size message; kLongestArgument leaves that one byte free and is passed through.
const QByteArray kFullBuffer(CommandLibraryRunner::kExchangeBufferSize, 'a');
const QByteArray kLongestArgument(CommandLibraryRunner::kExchangeBufferSize - 1, 'a');

// A cancel and a text too long for the buffer both give nothing and no message. A negative result
// and a text with no zero in the buffer share one library error message, while a missing entry
// point, an absent library and an unloadable one each have their own.
INSTANTIATE_TEST_SUITE_P(
    FailureTable, RunnerFailureTest,
    testing::Values(
        RunCase{"Echo", "Fixture", "EchoSet", "abc", "<abc>", {}},
        RunCase{"Cancelled", "Fixture", "CancelSet", "abc", {}, {}},
        RunCase{"ComposedButTooLong", "Fixture", "TooLongSet", {}, {}, {}},
        RunCase{"LongestText", "Fixture", "LongestSet", {}, QByteArray(2047, 'x'), {}},
        RunCase{"LongestArgument", "Fixture", "ArgumentLengthSet", kLongestArgument, "2047", {}},
        RunCase{"ArgumentTooLong", "Fixture", "ArgumentLengthSet", kFullBuffer, {}, u"サイズエラー"_qs},
        // The size is checked before the load is reported.
        RunCase{"ArgumentTooLongForAbsent", "Absent", "AbsentSet", kFullBuffer, {}, u"サイズエラー"_qs},
        RunCase{"LibraryAbsent", "Absent", "AbsentSet", {}, {}, u"Absent.so が読み込めませんでした"_qs},
        RunCase{"LibraryNotLoadable", "Broken", "BrokenSet", {}, {}, u"Broken.so が読み込めませんでした"_qs},
        RunCase{"EntryPointMissing", "Fixture", "MissingSet", {}, {}, u"関数が読み込めませんでした"_qs},
        RunCase{"NegativeResult", "Fixture", "FailSet", {}, {}, u"Fixture.soエラー"_qs},
        RunCase{"NoTerminatingZero", "Fixture", "UnterminatedSet", {}, {}, u"Fixture.soエラー"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLibraryRunner, RunsTheRealCommandsWithoutADialogFromTheProgramsFolder)
{
    // With no locator given, it searches the program's folder and then the installed folder beside
    // it.
    CommandLibraryRunner runner; // the test runs from the folder of the libraries
    MessageRecorder messages;
    EXPECT_EQ(runner.run("Pixmor", "GinitSet", {}, nullptr), "@ginit() ");
    // Timing's text ends in a carriage return and a line feed.
    EXPECT_EQ(runner.run("Timing", "EndSet", {}, nullptr), "@End();\r\n");
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST(CommandLibraryRunner, LoadsAndReleasesForEveryCall)
{
    CommandLibraryRunner runner(LibraryLocator({binFolder(), fixtureFolder()}));
    MessageRecorder messages;
    // Each round loads and releases libraries three times; only FailSet shows a message, one per
    // round, so 300 in all.
    for (int call = 0; call < 300; ++call) {
        ASSERT_EQ(runner.run("Pixmor", "GinitSet", {}, nullptr), "@ginit() ");
        ASSERT_EQ(runner.run("Fixture", "EchoSet", "x", nullptr), "<x>");
        ASSERT_EQ(runner.run("Fixture", "FailSet", {}, nullptr), QByteArray());
        ASSERT_FALSE(isMapped("Pixmor.so"));
        ASSERT_FALSE(isMapped("Fixture.so"));
    }
    EXPECT_EQ(messages.requests().size(), 300);
}

// --- damaged library files ----------------------------------------------

// A copy of the built Timing library, damaged as an interrupted install or
// copy leaves it, in a folder of its own.
struct DamagedCopy {
    // damage turns the built bytes into the contents of the damaged file.
    const char *name;
    std::function<QByteArray(QByteArray)> damage;
};

class DamagedLibraryTest : public testing::TestWithParam<DamagedCopy> {};

QByteArray builtTiming()
{
    QFile file(binFolder() + "/Timing.so");
    // An unreadable build gives an empty array, which the size check in the test then catches.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// left keeps the whole array when length lies past its end.
QByteArray cutTo(qsizetype length, const QByteArray &bytes) { return bytes.left(length); }

// One past the last byte that the loader maps from the file; the section
// headers that trail it are not needed to load the library.
qsizetype endOfLoadedSegments(const QByteArray &library)
{
    // The header and each program header are copied out with memcpy, as the array's bytes need not
    // be aligned for the ELF structures; the file is read as 64-bit ELF in the host's byte order.
    Elf64_Ehdr header;
    std::memcpy(&header, library.constData(), sizeof header);
    qsizetype end = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, library.constData() + header.e_phoff + i * sizeof segment,
                    sizeof segment);
        // Only loadable segments count: with one at offset 0 of 0x1000 bytes and one at 0x2000 of
        // 0x500 bytes, the end is 0x2500.
        if (segment.p_type == PT_LOAD)
            end = std::max<qsizetype>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

// Loading such a file would map segments that lie past its end, and the
// first command would die of a bus error with the user's text unsaved.
TEST_P(DamagedLibraryTest, IsRefusedWithTheLoadMessage)
{
    const QByteArray library = builtTiming();
    // The build must be over 8192 bytes, so that cuts at 40 and 4096 bytes really remove part of
    // it.
    ASSERT_GT(library.size(), 8192);
    QTemporaryDir folder;
    QFile damaged(folder.filePath("Timing.so"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(GetParam().damage(library));
    damaged.close();

    // The damaged copy's folder is the only one searched, so the built library beside the program
    // cannot be picked up instead.
    CommandLibraryRunner runner(LibraryLocator({folder.path()}));
    MessageRecorder messages;
    EXPECT_EQ(runner.run("Timing", "EndSet", {}, nullptr), QByteArray());
    // Every damage must give no text and exactly the same load message as an absent library.
    EXPECT_EQ(messages.texts(), QStringList{u"Timing.so が読み込めませんでした"_qs});
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedLibraryTest,
    testing::Values(
        DamagedCopy{"Empty", [](QByteArray) { return QByteArray(); }},
        DamagedCopy{"CutInTheHeader", [](QByteArray b) { return cutTo(40, b); }},
        DamagedCopy{"CutAt4096", [](QByteArray b) { return cutTo(4096, b); }},
        DamagedCopy{"CutInTheMiddleOfItsSegments",
                    [](QByteArray b) { return cutTo(endOfLoadedSegments(b) / 2, b); }},
        DamagedCopy{"OneByteShortOfItsLastSegment",
                    [](QByteArray b) { return cutTo(endOfLoadedSegments(b) - 1, b); }},
        DamagedCopy{"AnotherArchitecture",
                    [](QByteArray b) {
                        constexpr int kMachineOffset = 18; // e_machine
                        b[kMachineOffset] = char(0xB7);    // AArch64
                        // e_machine is two bytes stored low byte first, so the high byte is
                        // cleared.
                        b[kMachineOffset + 1] = 0;
                        return b;
                    }},
        DamagedCopy{"Text", [](QByteArray) { return QByteArray("Timing library\n"); }}),
    [](const auto &info) { return std::string(info.param.name); });

// The same copy steps without damage still load, so the refusals above come from the damage and
// not from loading out of a temporary folder.
TEST(DamagedLibrary, AnUndamagedCopyStillLoads)
{
    QTemporaryDir folder;
    QFile copy(folder.filePath("Timing.so"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(builtTiming());
    copy.close();
    CommandLibraryRunner runner(LibraryLocator({folder.path()}));
    MessageRecorder messages;
    EXPECT_EQ(runner.run("Timing", "EndSet", {}, nullptr), "@End();\r\n");
    EXPECT_TRUE(messages.requests().isEmpty());
}

} // namespace
} // namespace narumo

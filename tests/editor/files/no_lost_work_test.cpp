// Faults made from outside the program, as a user meets them: a disk that
// refuses the write, a FIFO or device where a script or the settings file
// should be, a settings file far too large. Each ends in a message and
// loses nothing.
#include "editor_test_support.h"

#include "main_frame.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "profile.h"
#include "script_file.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Runs `body` in a child process that may write files of at most
// `limitBytes`: a write past it fails with EFBIG, as on a full disk. The
// child's exit status is what the body returned.
int inChildWithFileSizeLimit(rlim_t limitBytes, const std::function<int()> &body)
{
    // Only the forked child gets the size limit, so the parent's gtest output and the tests that
    // follow write files as usual. The body runs in the child's copy of the parent's memory, so
    // its captured references still work there.
    const pid_t child = fork();
    if (child == 0) {
        // Without ignoring SIGXFSZ, the first write past the limit would kill the child. Ignored,
        // that write fails with EFBIG, and the code under test has to handle the error itself.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are equal, so the child cannot raise the limit again.
        const rlimit limit{limitBytes, limitBytes};
        // RLIMIT_FSIZE caps the size that any one file may reach through this process. It does not
        // cap the total number of bytes written.
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the atexit handlers and static destructors inherited from the parent, so the
        // child does not flush or tear down gtest and Qt state. Only the low 8 bits of the body's
        // result reach the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal maps to 100 plus the signal number, e.g. SIGSEGV (11) gives 111.
    // No body here returns that, so a crash never reads as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// These are the file's contents before each failed save, and the file is compared to them byte for
// byte afterwards.
const QByteArray kOldScript("@wait(1,0) \r\n\x82\xb3\x82\xad\x82\xe7\r\n");

QByteArray scriptOf(qsizetype bytes) { return QByteArray(bytes, 'a'); }

// The parameter is the size in bytes of the new script that the save tries to write.
class SaveOntoARefusingDisk : public ::testing::TestWithParam<qsizetype> {};

TEST_P(SaveOntoARefusingDisk, ReportsTheFailureAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "song.wrd", kOldScript);
    const qsizetype size = GetParam();
    // The limit is half the new size, e.g. 16 * 1024 gives 8192, so the write fails partway
    // through rather than at once.
    const int reported = inChildWithFileSizeLimit(rlim_t(size / 2), [&] {
        // Only the exit status crosses back to the parent, so the error text is judged inside the
        // child and reduced to 0 or 1.
        return writeScriptFile(path, scriptOf(size)).error.startsWith(messages::kSaveFailed) ? 0 : 1;
    });
    EXPECT_EQ(reported, 0) << "the failure was not reported";
    EXPECT_EQ(readFile(path), kOldScript);
    // Hidden names are listed too, so any temporary copy left beside the script fails the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"song.wrd"})
        << "a temporary file was left behind";
}

// The sizes range from a few bytes up to kScriptByteLimit.
INSTANTIATE_TEST_SUITE_P(ScriptBytes, SaveOntoARefusingDisk,
                         ::testing::Values(10, 16 * 1024, kScriptByteLimit));

TEST(SaveOntoARefusingDisk, TheDocumentStaysModifiedAfterTheMessage)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "song.wrd", kOldScript);
    // The 8-byte limit is below the 100-byte script set further down, so the save from the window
    // must fail.
    const int outcome = inChildWithFileSizeLimit(8, [&] {
        // QApplication keeps references to argc and argv, so both must outlive it. They are locals
        // of this lambda for that reason.
        int argc = 1;
        char name[] = "narumo-test";
        char *argv[] = {name, nullptr};
        QApplication application(argc, argv);
        Profile profile(dir.filePath("Narumo.ini"));
        CMainFrame window(profile);
        // Each step fails with its own code from 2 to 5, which tells the parent where the child
        // stopped.
        if (!window.OnCreate() || !window.OpenDocumentFile(path))
            return 2;
        window.GetActiveView()->SetScriptBytes(scriptOf(100));
        // The document is marked modified so that the test can check that the flag survives the
        // failed save.
        window.GetActiveDocument()->SetModifiedFlag(true);
        MessageRecorder messages;
        if (window.OnFileSave())
            return 3; // reported as saved
        // The save must show exactly one message, and that message must begin with the save-failed
        // text.
        if (messages.shown.size() != 1 || !messages.shown[0].text.startsWith(messages::kSaveFailed))
            return 4;
        // After the failure the document must still be marked modified, so the unsaved work is not
        // treated as saved.
        return window.GetActiveDocument()->IsModified() ? 0 : 5;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readFile(path), kOldScript);
}

TEST(SettingsOntoARefusingDisk, FailsOnceWithOneMessageAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QByteArray oldSettings("[FONT]\r\nsize=12\r\n");
    const QString path = writeFile(dir, "Narumo.ini", oldSettings);
    // Four bytes is less than any settings file that could be written, so every write to the file
    // fails.
    const int outcome = inChildWithFileSizeLimit(4, [&] {
        Profile profile(path);
        int reports = 0;
        // The handler counts reports, and two failing writes must give exactly one.
        profile.setWriteFailureHandler([&](const QString &) { ++reports; });
        const bool first = profile.writeInt("FONT", "size", 14);
        // A second write to another section checks that a later failure neither succeeds nor
        // reports again.
        const bool second = profile.writeString("Recent File List", "File1", "/a.wrd");
        // The value still holds for this run.
        const bool kept = profile.readInt("FONT", "size", 0) == 14;
        return !first && !second && kept && reports == 1 ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    // The parent reads the file after the child has gone, and it must hold the old settings
    // unchanged.
    EXPECT_EQ(readFile(path), oldSettings);
}

// --- files that would block ------------------------------------------------

struct NotAScript {
    const char *what;
    // The function builds the path inside the temporary folder and returns it.
    std::function<QString(const QTemporaryDir &)> make;
};

class ScriptThatIsNoFile : public ::testing::TestWithParam<NotAScript> {};

// A blocking open would hang here; the refusal must come at once.
TEST_P(ScriptThatIsNoFile, IsRefusedWithAMessage)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(dir);
    const ScriptReadResult read = readScriptFile(path);
    EXPECT_FALSE(read.ok);
    // The expected message names the path with native separators, as the user would see it.
    EXPECT_EQ(read.error, messages::kNotAFile.arg(QDir::toNativeSeparators(path)));
}

QString makeFifo(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    // No process ever opens the other end of this FIFO, so a plain blocking open for reading would
    // wait for good.
    mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptThatIsNoFile,
    ::testing::Values(NotAScript{"Fifo", [](const QTemporaryDir &dir) { return makeFifo(dir, "song.wrd"); }},
                    NotAScript{"Device", [](const QTemporaryDir &) { return QString("/dev/zero"); }},
                    NotAScript{"Folder", [](const QTemporaryDir &dir) {
                                   QDir(dir.path()).mkdir("song.wrd");
                                   return dir.filePath("song.wrd");
                               }}),
    [](const auto &info) { return std::string(info.param.what); });

struct UnusableSettings {
    const char *what;
    std::function<QString(const QTemporaryDir &)> make;
};

class SettingsThatCannotBeUsed : public ::testing::TestWithParam<UnusableSettings> {};

TEST_P(SettingsThatCannotBeUsed, GiveTheDefaultsAndAreNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(dir);
    // Only a regular file is read for comparison; reading the FIFO would block.
    const QByteArray before = QFileInfo(path).isFile() ? readFile(path) : QByteArray();
    Profile profile(path);
    int reports = 0;
    profile.setWriteFailureHandler([&](const QString &) { ++reports; });
    // The default of 12 must come back. For the large file this means its size=30 is not used, so
    // the file is set aside as a whole rather than read up to a point.
    EXPECT_EQ(profile.readInt("FONT", "size", 12), 12);
    EXPECT_FALSE(profile.writeInt("FONT", "size", 14));
    EXPECT_FALSE(profile.writeInt("FONT", "weight", 700));
    // Two refused writes give exactly one report.
    EXPECT_EQ(reports, 1);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    // The path must still be what it was: the FIFO must not be replaced by a regular file, and the
    // large file must stay a regular file.
    EXPECT_EQ(QFileInfo(path).isFile(), !S_ISFIFO(status.st_mode));
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(readFile(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsThatCannotBeUsed,
    ::testing::Values(UnusableSettings{"Fifo",
                                     [](const QTemporaryDir &dir) { return makeFifo(dir, "Narumo.ini"); }},
                    UnusableSettings{"TwoMebibytes",
                                     [](const QTemporaryDir &dir) {
                                         QByteArray bytes("[FONT]\r\nsize=30\r\n");
                                         // Appending 2 MiB of ';' after a valid section makes the
                                         // file far larger than a settings file.
                                         bytes += QByteArray(2 * 1024 * 1024, ';');
                                         return writeFile(dir, "Narumo.ini", bytes);
                                     }}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(SettingsFile, IsReadOnceAndKeptWhileTheProgramRuns)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "Narumo.ini", "[FONT]\r\nsize=14\r\n");
    Profile profile(path);
    // The file is rewritten on disk after the Profile was built from it.
    writeFile(dir, "Narumo.ini", "[FONT]\r\nsize=99\r\n");
    // 14, not 99, comes back, because the Profile keeps what it read when it was constructed.
    EXPECT_EQ(profile.readInt("FONT", "size", 12), 14);
}

} // namespace

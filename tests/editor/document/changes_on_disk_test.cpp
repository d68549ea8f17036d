// Another program changes, replaces or deletes the open script: the editor
// says so when it looks at the file, and a save never overwrites another
// program's text without asking.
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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

// The text the editor opens. It holds "read" only once, so swapping that word for "READ" gives
// another text of exactly the same byte count.
const QByteArray kRead("@wait(1,0) \r\nread\r\n");
const QByteArray kOurs("@wait(1,0) \r\nread, then typed here\r\n");

// 200 lines starting at "@wait(2,0) \r\n", far more than the 20 bytes of kRead, so a change to
// this text also changes the file's size.
QByteArray otherProgramsText()
{
    QByteArray text;
    for (int line = 0; line < 200; ++line)
        text += "@wait(" + QByteArray::number(line + 2) + ",0) \r\n";
    return text;
}

// What another program does to the file.
enum class OnDisk { Untouched, Changed, Replaced, Deleted, ChangedWithTimesPutBack, ModeChanged };

// Same length as kRead with four letters changed, so neither the size nor, once times are
// restored, the modification time tells it apart.
QByteArray sameSizeOtherText() { return QByteArray(kRead).replace("read", "READ"); }

// A failed ASSERT here only returns from this helper; the calling test still goes on with whatever
// the file then holds.
void doToFile(OnDisk what, const QString &path)
{
    switch (what) {
    case OnDisk::Untouched:
        return;
    // Truncate and write keep the same file (same inode) but give it a new size and modification
    // time.
    case OnDisk::Changed: {
        QFile file(path); // the same file, written over
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(otherProgramsText());
        return;
    }
    case OnDisk::Replaced: {
        // Same size, a new file renamed over the old one.
        const QString temporary = path + ".new";
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray same = kRead;
        same.replace("read", "READ");
        file.write(same);
        file.close();
        // rename() puts a different file (a new inode) at the path in one step, so the name never
        // goes missing in between.
        ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
        return;
    }
    case OnDisk::Deleted:
        ASSERT_TRUE(QFile::remove(path));
        return;
    case OnDisk::ChangedWithTimesPutBack: {
        // As a copy tool or a restore does: same size, same modification
        // time; only the change time, which no program can set, moves.
        struct stat before {};
        // The times are read before the write so that the originals, not the write's, are put
        // back.
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        QFile file(path);
        // ReadWrite without Truncate writes over the bytes in place; since the new text is as long
        // as the old, the size stays the same.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(sameSizeOtherText());
        file.close();
        // utimensat takes the access time first and the modification time second; the flag 0
        // follows a symbolic link at the path.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        return;
    }
    case OnDisk::ModeChanged:
        // Only the mode and the change time move; the bytes are untouched, and the table expects
        // no question for this case.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        return;
    }
}

// An editor with song.wrd open, as read from its folder.
class Editor {
public:
    // Members are set up in declaration order, so m_dir exists before writeFile puts song.wrd in
    // it and before the profile's path is built from it.
    Editor()
        : m_path(writeFile(m_dir, "song.wrd", kRead))
        , m_profile(m_dir.filePath("Narumo.ini"))
        , m_window(m_profile)
    {
        // The frame is created before a document is opened into it.
        m_window.OnCreate();
        m_opened = m_window.OpenDocumentFile(m_path);
    }
    bool opened() const { return m_opened; }
    const QString &path() const { return m_path; }
    CNarumoDoc *doc() { return m_window.GetActiveDocument(); }
    CNarumoView *view() { return m_window.GetActiveView(); }
    CMainFrame &window() { return m_window; }
    // The modified flag is set explicitly so that the save that follows has unsaved text to write.
    void type(const QByteArray &script)
    {
        view()->SetScriptBytes(script);
        doc()->SetModifiedFlag(true);
    }

private:
    // Declared first, so it is destroyed last and the folder is removed only after the window and
    // profile are gone.
    QTemporaryDir m_dir;
    QString m_path;
    Profile m_profile;
    CMainFrame m_window;
    bool m_opened = false;
};
struct SaveCase {
    const char *name;
    OnDisk done;
    QList<int> answers;   // to the questions, in turn
    bool asked;           // whether the save asked before overwriting
    bool saved;
    QByteArray onDiskAfter;
};

class SaveAfterAnotherProgram : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveAfterAnotherProgram, AsksBeforeOverwritingItsText)
{
    const SaveCase &save = GetParam();
    Editor editor;
    ASSERT_TRUE(editor.opened());
    const QString &path = editor.path();
    editor.type(kOurs);
    doToFile(save.done, path);

    // The answers are set before the save so the save's question gets them in order.
    MessageRecorder messages;
    messages.answers = save.answers;
    EXPECT_EQ(editor.window().OnFileSave(), save.saved);
    // Counted as asked only when the first message shown is the overwrite question for this path.
    const bool asked = !messages.shown.isEmpty()
        && messages.shown[0].text == messages::kChangedOnDiskOverwrite.arg(path);
    EXPECT_EQ(asked, save.asked);
    // Together with the check above, an asking save must show exactly one message and a non-asking
    // save none.
    EXPECT_EQ(messages.shown.size(), save.asked ? 1 : 0);
    EXPECT_EQ(readFile(path), save.onDiskAfter);
    // A declined save leaves the document modified; a completed one clears the flag.
    EXPECT_EQ(editor.doc()->IsModified(), !save.saved);
}

// The last argument turns each case's name into the test's name. The put-back-times case expects
// the question even though size and modification time match; the mode-only and deleted cases
// expect a plain write.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAfterAnotherProgram,
    ::testing::Values(
        SaveCase{"Untouched", OnDisk::Untouched, {}, false, true, kOurs},
        SaveCase{"ChangedAndKept", OnDisk::Changed, {frame::IDNO}, true, false, otherProgramsText()},
        SaveCase{"ChangedAndOverwritten", OnDisk::Changed, {frame::IDYES}, true, true, kOurs},
        SaveCase{"Replaced", OnDisk::Replaced, {frame::IDNO}, true, false, sameSizeOtherText()},
        SaveCase{"ChangedWithItsTimesPutBack", OnDisk::ChangedWithTimesPutBack, {frame::IDNO}, true, false,
                 sameSizeOtherText()},
        SaveCase{"OnlyItsModeChanged", OnDisk::ModeChanged, {}, false, true, kOurs},
        SaveCase{"DeletedIsWrittenAnew", OnDisk::Deleted, {}, false, true, kOurs}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SaveAfterAnotherProgram, OnceOverwrittenTheNextSaveDoesNotAskAgain)
{
    Editor editor;
    ASSERT_TRUE(editor.opened());
    const QString &path = editor.path();
    editor.type(kOurs);
    doToFile(OnDisk::Changed, path);
    MessageRecorder messages;
    messages.answers = {frame::IDYES};
    ASSERT_TRUE(editor.window().OnFileSave());
    // Typing kRead puts different text in again, so the second save has something to write and
    // could ask again.
    editor.type(kRead);
    ASSERT_TRUE(editor.window().OnFileSave());
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(readFile(path), kRead);
}

TEST(LookingAtTheFile, UnsavedScriptIsReloadedWhenTheUserSaysSo)
{
    Editor editor;
    ASSERT_TRUE(editor.opened());
    const QString &path = editor.path();
    doToFile(OnDisk::Changed, path);

    MessageRecorder messages;
    messages.answers = {frame::IDYES};
    // Called as when the user comes back to the window; with no unsaved text the reload question
    // is shown.
    editor.doc()->CheckFileOnDisk();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, messages::kChangedOnDiskReload.arg(path));
    EXPECT_EQ(editor.view()->GetScriptBytes(), otherProgramsText());
    EXPECT_FALSE(editor.doc()->IsModified());

    // Saving now writes without asking: the text is the file's own.
    editor.type(kOurs);
    // Still one message: after the reload the save does not ask.
    ASSERT_TRUE(editor.window().OnFileSave());
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST(LookingAtTheFile, ModifiedScriptIsKeptAndTheChangeToldOnce)
{
    Editor editor;
    ASSERT_TRUE(editor.opened());
    const QString &path = editor.path();
    editor.type(kOurs);
    doToFile(OnDisk::Changed, path);

    MessageRecorder messages;
    messages.answers = {frame::IDNO};
    editor.doc()->CheckFileOnDisk();
    // A second look must not repeat the message already shown for the same change.
    editor.doc()->CheckFileOnDisk(); // coming back to the window again
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, messages::kChangedOnDiskReloadModified.arg(path));
    EXPECT_EQ(editor.view()->GetScriptBytes(), kOurs);

    EXPECT_EQ(messages.shown[0].defaultAnswer, frame::IDNO) << "Enter keeps the unsaved text";

    // The text was kept: the save still asks before it overwrites.
    messages.answers = {frame::IDNO};
    EXPECT_FALSE(editor.window().OnFileSave());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, messages::kChangedOnDiskOverwrite.arg(path));
    // The other program's text is still on disk after the declined save.
    EXPECT_EQ(readFile(path), otherProgramsText());
}

TEST(LookingAtTheFile, VanishedFileIsReportedAndSavedAnew)
{
    Editor editor;
    ASSERT_TRUE(editor.opened());
    const QString &path = editor.path();
    doToFile(OnDisk::Deleted, path);

    MessageRecorder messages;
    editor.doc()->CheckFileOnDisk();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, messages::kRemovedOnDisk.arg(path));
    // The deleted file leaves the document modified, so the text as opened (kRead) is written back
    // on save.
    EXPECT_TRUE(editor.doc()->IsModified()) << "closing must ask to save it";
    ASSERT_TRUE(editor.window().OnFileSave());
    EXPECT_EQ(readFile(path), kRead);
}

TEST(LookingAtTheFile, OwnSaveIsNoChange)
{
    Editor editor;
    ASSERT_TRUE(editor.opened());
    const QString &path = editor.path();
    editor.type(kOurs);
    ASSERT_TRUE(editor.window().OnFileSave());
    MessageRecorder messages;
    editor.doc()->CheckFileOnDisk();
    // The editor's own write must not be reported as another program's change.
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace

int main(int argc, char **argv)
{
    // The application must exist before any widget is built, and before the tests run.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

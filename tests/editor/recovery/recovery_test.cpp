// The editor's side of crash recovery: an editor killed with unsaved text
// leaves a copy that the next start offers and restores byte for byte; the
// copy follows the typing and goes once nothing is unsaved.
#include "editor_test_support.h"

#include "command_call_gate.h"
#include "main_frame.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "profile.h"
#include "recovery_copy.h"
#include "recovery_description.h"
#include "recovery_keeper.h"
#include "recovery_offer.h"
#include "recovery_store.h"
#include "script_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace narumo;
using namespace narumo::testing;

namespace {

const QString kRestoreQuestion = QString::fromUtf16(messages::kRestoreQuestion);

// An editor's window with its recovery copy kept in the folder given.
class Editor {
public:
    // Members are built in declaration order, so the profile and the store exist before the window
    // that takes the profile. Two Editors given the same folders share one settings file and one
    // recovery folder, which is how a later editor finds an earlier one's copy.
    Editor(const QTemporaryDir &dir, const QString &stateFolder)
        : m_profile(dir.filePath("Narumo.ini"))
        , m_store(stateFolder)
        , m_window(m_profile)
    {
        // OnCreate must run first: it creates the active document and view that the keeper is tied
        // to, along with the view's command gate.
        m_window.OnCreate();
        // The keeper is parented to the window and never deleted here, so it ends when the window
        // is destroyed.
        m_keeper = new RecoveryKeeper(m_store, doc(), view()->CommandGate(), &m_window);
    }
    CNarumoDoc *doc() { return m_window.GetActiveDocument(); }
    CNarumoView *view() { return m_window.GetActiveView(); }
    CMainFrame &window() { return m_window; }
    RecoveryStore &store() { return m_store; }
    RecoveryKeeper &keeper() { return *m_keeper; }
    void type(const QByteArray &script)
    {
        // The modified flag is set by hand so that the document counts as unsaved, the state in
        // which these tests expect a recovery copy to exist.
        view()->SetScriptBytes(script);
        doc()->SetModifiedFlag(true);
    }
    // What an Input command does first.
    void startCommand() { CommandCallScope call(view()->CommandGate()); }

private:
    Profile m_profile;
    RecoveryStore m_store;
    CMainFrame m_window;
    RecoveryKeeper *m_keeper;
};

// Every file in the recovery folder counts as a copy, hidden ones included, except names ending in
// .lock. For a folder that was never created, QDir gives an empty list.
QStringList copiesIn(const QString &folder)
{
    QStringList copies;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (!name.endsWith(QStringLiteral(".lock")))
            copies.append(name);
    return copies;
}

// An editor in a child process types the bytes, has its copy written as an
// Input command starts, and is killed.
void crashWithUnsavedText(const QTemporaryDir &dir, const QString &stateFolder, const QString &scriptPath,
                          const QByteArray &bytes)
{
    // The child runs a whole editor in its own process, so SIGKILL ends it with no cleanup at all,
    // as a crash would. The parent's objects are untouched.
    const pid_t child = fork();
    if (child == 0) {
        Editor editor(dir, stateFolder);
        // An empty scriptPath leaves the document untitled, which is how the Cancel and No test
        // gets an unnamed copy.
        if (!scriptPath.isEmpty())
            editor.window().OpenDocumentFile(scriptPath);
        editor.type(bytes);
        // Starting a command is what gets the copy written, so it must come after the typing and
        // before the kill.
        editor.startCommand();
        ::kill(::getpid(), SIGKILL);
        // _exit is reached only if the kill did not happen. It runs no destructors, so the child
        // cannot remove its copy, and the parent's WIFSIGNALED check then fails.
        _exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit would mean the editor may have tidied its copy away, so the test demands death
    // by signal.
    ASSERT_TRUE(WIFSIGNALED(status));
}

// One copy from a killed editor is offered with its path and restored on IDYES. The bytes are
// unchanged, the document stays modified and keeps the original path, and exactly one copy
// remains, now owned by the new editor.
TEST(Recovery, KilledEditorsTextIsOfferedAndRestoredExactly)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state");
    const QString path = writeFile(dir, "song.wrd", "@wait(1,0) \r\n");
    crashWithUnsavedText(dir, state, path, trickyScript());

    Editor next(dir, state);
    MessageRecorder messages;
    messages.answers = {frame::IDYES};
    ASSERT_TRUE(offerRecoveredScripts(next.store(), next.doc()));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(kRestoreQuestion));
    EXPECT_TRUE(messages.shown[0].text.contains(path));
    EXPECT_EQ(next.view()->GetScriptBytes(), trickyScript());
    EXPECT_TRUE(next.doc()->IsModified());
    EXPECT_EQ(next.doc()->GetPathName(), path);
    EXPECT_EQ(copiesIn(state).size(), 1) << "the restored text is kept as this editor's copy";

    // Saving writes it to its file, without asking (the file is as the
    // killed editor read it), and the copy goes.
    ASSERT_TRUE(next.window().OnFileSave());
    // Still one message: because the file matches what the killed editor read, the save asks
    // nothing.
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(readFile(path), trickyScript());
    EXPECT_TRUE(copiesIn(state).isEmpty());
}

// A Cancel answer leaves the view empty and the copy in place. The inner scope ends that editor
// before the next one starts, so the next one is offered the copy again; answering IDNO then
// deletes it.
TEST(Recovery, UndecidedCopyStaysAndRefusedOneGoes)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state");
    crashWithUnsavedText(dir, state, {}, "untitled text");
    {
        Editor later(dir, state);
        MessageRecorder messages;
        messages.answers = {frame::IDCANCEL};
        EXPECT_FALSE(offerRecoveredScripts(later.store(), later.doc()));
        EXPECT_EQ(later.view()->GetScriptBytes(), QByteArray());
    }
    Editor next(dir, state);
    MessageRecorder messages;
    messages.answers = {frame::IDNO};
    EXPECT_FALSE(offerRecoveredScripts(next.store(), next.doc()));
    ASSERT_EQ(messages.shown.size(), 1) << "still offered after Cancel";
    EXPECT_TRUE(copiesIn(state).isEmpty());
}

// Both editors share one state folder within one process. The first is still alive, so the second
// neither asks about nor restores its copy.
TEST(Recovery, RunningEditorsCopyIsNotOffered)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state");
    Editor running(dir, state);
    running.type("typing in the first editor");
    running.startCommand();
    ASSERT_EQ(copiesIn(state).size(), 1);

    Editor second(dir, state);
    MessageRecorder messages;
    EXPECT_FALSE(offerRecoveredScripts(second.store(), second.doc()));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(Recovery, CopyGoesWhenNothingIsUnsaved)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state");
    const QString path = writeFile(dir, "song.wrd", "old\r\n");
    Editor editor(dir, state);
    ASSERT_TRUE(editor.window().OpenDocumentFile(path));

    editor.type("new\r\n");
    editor.startCommand();
    // The first typing plus command start leaves one copy. The save removes it, and after more
    // typing, ending the editor by choice removes the new one as well.
    EXPECT_EQ(copiesIn(state).size(), 1);
    ASSERT_TRUE(editor.window().OnFileSave());
    EXPECT_TRUE(copiesIn(state).isEmpty()) << "saved";

    editor.type("newer\r\n");
    editor.startCommand();
    editor.keeper().OnEndedByChoice();
    EXPECT_TRUE(copiesIn(state).isEmpty()) << "closed without saving";
}

// The home folder is the test's own, so that the scripts in it are the
// user's files.
class HomeIn {
public:
    // Replaces HOME for this object's lifetime and puts the old value back on destruction. Tests
    // declare it before their Editor, so the editor is destroyed while HOME is still the test's
    // folder.
    explicit HomeIn(const QString &home) : m_saved(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(home)); }
    ~HomeIn() { qputenv("HOME", m_saved); }

private:
    QByteArray m_saved;
};

TEST(Recovery, TwoEntersKeepTheRestoredTextWhenTheFileChangedOnDisk)
{
    QTemporaryDir dir;
    const HomeIn home(dir.path());
    const QString state = dir.filePath("state");
    const QString path = writeFile(dir, "song.wrd", "@wait(1,0) \r\n");
    crashWithUnsavedText(dir, state, path, "@wait(1,0) \r\nrecovered\r\n");
    // Rewriting the file after the crash makes it differ from what the killed editor read, so the
    // offer adds the changed-since warning.
    writeFile(dir, "song.wrd", "changed by another program after the crash\r\n");

    Editor next(dir, state);
    MessageRecorder messages;
    // Two queued Enter answers: the first goes to the restore offer, the second to the
    // changed-on-disk question raised by CheckFileOnDisk.
    messages.answers = {MessageRecorder::kEnter, MessageRecorder::kEnter};
    ASSERT_TRUE(offerRecoveredScripts(next.store(), next.doc()));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(messages::kCopyChangedSince));
    // The window comes up and looks at its file.
    next.doc()->CheckFileOnDisk();
    ASSERT_EQ(messages.shown.size(), 2);
    // Because the document holds unsaved restored text, the modified-file variant of the reload
    // question is shown, with the path filled in.
    EXPECT_EQ(messages.shown[1].text, messages::kChangedOnDiskReloadModified.arg(path));
    // A second check of the same change stays silent. The Enter given to the reload question did
    // not reload, as the following expectations show.
    next.doc()->CheckFileOnDisk();
    EXPECT_EQ(messages.shown.size(), 2) << "asked once";

    EXPECT_EQ(next.view()->GetScriptBytes(), "@wait(1,0) \r\nrecovered\r\n");
    EXPECT_TRUE(next.doc()->IsModified());
    EXPECT_EQ(copiesIn(state).size(), 1) << "the restored text is still kept as this editor's copy";
}

// Answers the chooser that lists several copies: picks the row and clicks
// the button named, as a user would.
void answerChooser(int row, const char *button, QStringList *rows)
{
    // singleShot(0) fires only once the event loop runs, that is, inside the chooser's modal loop
    // started by offerRecoveredScripts. So answerChooser must be called before the offer, and rows
    // must outlive that loop.
    QTimer::singleShot(0, [=] {
        auto *chooser = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto *list = chooser->findChild<QTreeWidget *>(QStringLiteral("copies"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int column = 0; column < list->columnCount(); ++column)
                columns.append(list->topLevelItem(i)->text(column));
            // Each row's columns are joined with '|', so the time pattern below can anchor on the
            // first separator.
            rows->append(columns.join(u'|'));
        }
        list->setCurrentItem(list->topLevelItem(row));
        QTest::mouseClick(chooser->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    });
}

TEST(Recovery, SeveralCopiesOfOneScriptAreToldApartAndOneIsRestoredTheOthersKept)
{
    QTemporaryDir dir;
    const HomeIn home(dir.path());
    const QString state = dir.filePath("state");
    const QString path = writeFile(dir, "song.wrd", "@wait(1,0) \r\nsaved\r\n");
    crashWithUnsavedText(dir, state, path, "@wait(1,0) \r\nfirst editor\r\n");
    crashWithUnsavedText(dir, state, path, "@wait(1,0) \r\nsaved\r\nsecond editor\r\n");
    crashWithUnsavedText(dir, state, path, "@wait(2,0) \r\nsaved\r\n");

    {
        Editor next(dir, state);
        QStringList rows;
        answerChooser(1, "restore", &rows);
        ASSERT_TRUE(offerRecoveredScripts(next.store(), next.doc()));
        ASSERT_EQ(rows.size(), 3);
        // Newest first, each with its time to the second and its first change.
        static const QRegularExpression time(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\|"));
        for (const QString &row : rows)
            EXPECT_TRUE(time.match(row).hasMatch()) << row.toStdString();
        EXPECT_TRUE(rows[0].endsWith(QStringLiteral("最初の変更: 1 行目「@wait(2,0) 」"))) << rows[0].toStdString();
        EXPECT_TRUE(rows[1].endsWith(QStringLiteral("最初の変更: 3 行目「second editor」"))) << rows[1].toStdString();
        EXPECT_TRUE(rows[2].endsWith(QStringLiteral("最初の変更: 2 行目「first editor」"))) << rows[2].toStdString();
        EXPECT_EQ(next.view()->GetScriptBytes(), "@wait(1,0) \r\nsaved\r\nsecond editor\r\n");
        // Ending by choice drops this editor's own copy of the restored text, so the next start
        // sees only the two that were not picked.
        next.keeper().OnEndedByChoice();
    }
    // The other two are offered again at the next start.
    Editor later(dir, state);
    QStringList rows;
    // The later button restores nothing, so the offer returns false, and both remaining copies are
    // still listed.
    answerChooser(0, "later", &rows);
    EXPECT_FALSE(offerRecoveredScripts(later.store(), later.doc()));
    EXPECT_EQ(rows.size(), 2);
}

// describeCopy gives no warning for files under HOME, even ones not yet created. It warns of a
// hidden file for dot-files and anything inside a dot-folder. Because innocent.wrd is a symlink to
// .profile and is still warned about, the check looks through links. Paths outside HOME get their
// own warning.
TEST(Recovery, ACopyForAHiddenFileOrOneOutsideHomeIsNotRestoredByEnter)
{
    QTemporaryDir dir;
    const HomeIn home(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".config/autostart")));
    ASSERT_TRUE(QFile::link(dir.filePath(".profile"), dir.filePath("innocent.wrd")));
    const struct {
        QString scriptPath;
        QString warning;
    } cases[] = {
        {dir.filePath("song.wrd"), QString()},
        {dir.filePath("scripts/new.wrd"), QString()},
        {dir.filePath(".profile"), messages::kCopyHiddenFile},
        {dir.filePath(".config/autostart/x.desktop"), messages::kCopyHiddenFile},
        {dir.filePath("innocent.wrd"), messages::kCopyHiddenFile},
        {QStringLiteral("/etc/cron.d/x"), messages::kCopyOutsideHome},
    };
    for (const auto &c : cases) {
        const RecoveryCopy copy{c.scriptPath, "echo planted\n", FileStamp{}, 1'700'000'000'000'000'000};
        const CopyDescription description = describeCopy(copy);
        EXPECT_EQ(description.warning, c.warning) << c.scriptPath.toStdString();
        EXPECT_TRUE(description.text().startsWith(c.scriptPath + u'\n')) << "the path in full";
    }

    const QString state = dir.filePath("state");
    {
        // Ended without removing its copy, as a crash leaves it.
        RecoveryStore crashed(state);
        // saveNow writes a copy at once. The store then goes out of scope without removing it,
        // leaving the copy a crash would leave.
        ASSERT_TRUE(crashed.saveNow("echo planted\n", dir.filePath(".profile"), FileStamp{}));
    }
    MessageRecorder messages;
    messages.answers = {MessageRecorder::kEnter};
    Editor next(dir, state);
    // A single Enter on the warned offer restores nothing, and .profile is still absent
    // afterwards, so nothing was written to it.
    EXPECT_FALSE(offerRecoveredScripts(next.store(), next.doc()));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(messages::kCopyHiddenFile));
    EXPECT_FALSE(QFile::exists(dir.filePath(".profile")));
}

TEST(Recovery, ASaveInPlaceKeepsACopyOfTheNewTextUntilItIsOnTheDisk)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state");
    const QString path = writeFile(dir, "song.wrd", "old\r\n");
    // A second hard link: the save writes the file in place.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("also.wrd")).constData()), 0);
    Editor editor(dir, state);
    ASSERT_TRUE(editor.window().OpenDocumentFile(path));
    editor.type("new text\r\n");

    std::optional<RecoveryCopy> copyAsTheWriteBegins;
    // The handler runs as the in-place write is about to start. It decodes the copy file at that
    // moment and confirms that the script file still holds the old bytes, proving the copy of the
    // new text comes first.
    QObject::connect(editor.doc(), &CNarumoDoc::inPlaceWriteStarting, [&] {
        copyAsTheWriteBegins = decodeRecoveryCopy(readFile(editor.store().copyFilePath()));
        EXPECT_EQ(readFile(path), "old\r\n") << "the copy comes before the first byte";
    });
    ASSERT_TRUE(editor.window().OnFileSave());
    ASSERT_TRUE(copyAsTheWriteBegins.has_value());
    EXPECT_EQ(copyAsTheWriteBegins->bytes, "new text\r\n");
    EXPECT_EQ(copyAsTheWriteBegins->scriptPath, path);
    EXPECT_EQ(readFile(path), "new text\r\n");
    EXPECT_TRUE(copiesIn(state).isEmpty()) << "saved whole: the copy goes";
}

TEST(Recovery, ACopyThatCannotBeWrittenIsToldWhenItFails)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state");
    Editor editor(dir, state);
    // A folder where the copy would go makes every write of it fail.
    ASSERT_TRUE(QDir().mkpath(editor.store().copyFilePath() + QStringLiteral("/in the way")));
    MessageRecorder messages;
    editor.type("typed");
    // saveLater queues the write on a background thread. waitForBackgroundWrite blocks until that
    // write has finished, and processEvents then delivers its failure to this thread, where
    // MessageRecorder records the message.
    editor.store().saveLater("typed", QString(), FileStamp{});
    editor.store().waitForBackgroundWrite();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1);
    // Only the template's first line is compared, since the lines after it can vary.
    EXPECT_TRUE(messages.shown[0].text.startsWith(messages::kRecoveryCopyNotWritten.section(u'\n', 0, 0)));
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication must exist before any test, because Editor builds widgets and the chooser
    // runs as a modal dialog.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

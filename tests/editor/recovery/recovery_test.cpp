// The editor's side of crash recovery: an editor killed with unsaved text
// leaves a copy that the next start offers and restores byte for byte; the
// copy follows the typing and goes once nothing is unsaved.
#include "editor_test_support.h"

#include "command_call_gate.h"
#include "main_frame.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "profile.h"
#include "recovery_keeper.h"
#include "recovery_offer.h"
#include "recovery_store.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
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
    Editor(const QTemporaryDir &dir, const QString &stateFolder)
        : m_profile(dir.filePath("Narumo.ini"))
        , m_store(stateFolder)
        , m_window(m_profile)
    {
        m_window.OnCreate();
        m_keeper = new RecoveryKeeper(m_store, doc(), view()->CommandGate(), &m_window);
    }
    CNarumoDoc *doc() { return m_window.GetActiveDocument(); }
    CNarumoView *view() { return m_window.GetActiveView(); }
    CMainFrame &window() { return m_window; }
    RecoveryStore &store() { return m_store; }
    RecoveryKeeper &keeper() { return *m_keeper; }
    void type(const QByteArray &script)
    {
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
    const pid_t child = fork();
    if (child == 0) {
        Editor editor(dir, stateFolder);
        if (!scriptPath.isEmpty())
            editor.window().OpenDocumentFile(scriptPath);
        editor.type(bytes);
        editor.startCommand();
        ::kill(::getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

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
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(readFile(path), trickyScript());
    EXPECT_TRUE(copiesIn(state).isEmpty());
}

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
    EXPECT_EQ(copiesIn(state).size(), 1);
    ASSERT_TRUE(editor.window().OnFileSave());
    EXPECT_TRUE(copiesIn(state).isEmpty()) << "saved";

    editor.type("newer\r\n");
    editor.startCommand();
    editor.keeper().OnEndedByChoice();
    EXPECT_TRUE(copiesIn(state).isEmpty()) << "closed without saving";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

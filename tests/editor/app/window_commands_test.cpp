// The editing basics of the main window, driven by keys as a user works:
// the caption marks unsaved changes until they are saved or undone, redo
// steps forward again with either of its keys, Ctrl+G takes the caret to a
// line, File > 閉じる asks to save before it empties the window, a script
// opened again puts the caret and the view where it was left, from the
// settings file, and the start leaves the print system alone.
#include "dialog_user.h"
#include "editor_session.h"

#include "go_to_line_dialog.h"
#include "main_frame.h"
#include "print_commands.h"
#include "recent_file_menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>

using namespace narumo;
using namespace narumo::testing;

namespace {

QByteArray numberedLines(int count)
{
    QByteArray script;
    for (int i = 1; i <= count; ++i)
        script += "@wait(" + QByteArray::number(i) + ",0) \r\n";
    return script;
}

} // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorSession> m_session;

    CMainFrame *frame() const { return m_session->frame(); }
    CNarumoView *view() const { return m_session->view(); }
    CNarumoDoc *doc() const { return frame()->GetActiveDocument(); }

    bool startOn(const QByteArray &script)
    {
        m_session = std::make_unique<EditorSession>(script);
        return m_session->start() && QTest::qWaitForWindowActive(frame());
    }

    // Keys reach the window's shortcuts once it is active.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(view(), key, modifiers);
    }

    // The caret's line and column (both from 0) and the first line in view.
    struct Place {
        int line;
        int column;
        int top;
        friend bool operator==(const Place &, const Place &) = default;
    };
    Place place() const
    {
        const QTextCursor caret = view()->textCursor();
        return {caret.blockNumber(), caret.positionInBlock(), view()->verticalScrollBar()->value()};
    }

    // The user puts the caret on a line and column and scrolls the view.
    void leaveAt(int line, int column, int top)
    {
        QTextCursor caret(view()->document()->findBlockByNumber(line));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        view()->setTextCursor(caret);
        view()->verticalScrollBar()->setValue(top);
    }

    bool caretInSight() const
    {
        return view()->viewport()->rect().contains(view()->cursorRect().center());
    }

private slots:
    void cleanup() { m_session.reset(); }

    // Printing is there in the File menu, but the start does not reach the
    // print system: its plug-in is loaded once a print is asked for.
    void theWindowStartsWithoutThePrintSystem()
    {
        QVERIFY(startOn("@wait(1,0) \r\n"));
        QVERIFY(frame()->Printing()->PrintAction()->isEnabled());
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("/printsupport/"));
    }

    void captionMarksUnsavedChangesUntilSavedOrUndone()
    {
        QVERIFY(startOn("@wait(1,0) \r\n"));
        const QString saved = "song.wrd - Narumo";
        const QString unsaved = "*song.wrd - Narumo";
        QCOMPARE(frame()->windowTitle(), saved);

        QTest::keyClicks(view(), "a");
        QCOMPARE(frame()->windowTitle(), unsaved);
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(frame()->windowTitle(), saved);
        QCOMPARE(readFile(m_session->scriptPath()), QByteArray("a@wait(1,0) \r\n"));

        // Undone to what is on disk, the script is saved again; undone
        // further, or redone past it, it is not.
        press(Qt::Key_End);
        QTest::keyClicks(view(), "b");
        QCOMPARE(frame()->windowTitle(), unsaved);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(frame()->windowTitle(), saved);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(frame()->windowTitle(), unsaved);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(frame()->windowTitle(), saved);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(frame()->windowTitle(), unsaved);

        // An untitled script is marked the same way.
        m_session->messages().answers = {frame::IDNO};
        frame()->OnFileNew();
        QCOMPARE(frame()->windowTitle(), QString("無題 - Narumo"));
        QTest::keyClicks(view(), "x");
        QCOMPARE(frame()->windowTitle(), QString("*無題 - Narumo"));
    }

    void redoStepsForwardOnlyWhileThereIsSomethingToRedo_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier) << int(Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z);
    }
    void redoStepsForwardOnlyWhileThereIsSomethingToRedo()
    {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        const auto redo = [&] { press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
        QVERIFY(startOn("end\r\n"));
        QAction *action = frame()->RedoAction();
        QCOMPARE(action->text(), QString("やり直し(&Y)\tCtrl+Y"));
        QVERIFY(!action->isEnabled());

        // Two steps: typing at the start, then at the end.
        QTest::keyClicks(view(), "1");
        press(Qt::Key_End);
        QTest::keyClicks(view(), "2");
        QCOMPARE(view()->GetScriptBytes(), QByteArray("1end2\r\n"));
        QVERIFY(!action->isEnabled());
        redo(); // nothing to redo: nothing changes
        QCOMPARE(view()->GetScriptBytes(), QByteArray("1end2\r\n"));

        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(view()->GetScriptBytes(), QByteArray("end\r\n"));
        QVERIFY(action->isEnabled());
        redo();
        QCOMPARE(view()->GetScriptBytes(), QByteArray("1end\r\n"));
        redo();
        QCOMPARE(view()->GetScriptBytes(), QByteArray("1end2\r\n"));
        QVERIFY(!action->isEnabled());

        // Typing after an undo starts a new history: nothing to redo.
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(action->isEnabled());
        QTest::keyClicks(view(), "3");
        QVERIFY(!action->isEnabled());
        redo();
        QCOMPARE(view()->GetScriptBytes(), QByteArray("1end3\r\n"));

        // Opening a script leaves nothing to redo from the one before.
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(action->isEnabled());
        doc()->SetModifiedFlag(false);
        QVERIFY(frame()->OpenDocumentFile(m_session->scriptPath()));
        QVERIFY(!action->isEnabled());
    }

    void goToLinePutsTheCaretAtTheStartOfTheLineTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line"); // from 1
        QTest::newRow("a line far below") << "250" << 250;
        QTest::newRow("the first") << "1" << 1;
        QTest::newRow("the empty last line") << "301" << 301;
        // Digits past the last line do not go in.
        QTest::newRow("past the end") << "999" << 99;
        // No line 0: the line the caret was on.
        QTest::newRow("zero") << "0" << 5;
    }
    void goToLinePutsTheCaretAtTheStartOfTheLineTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, line);
        QVERIFY(startOn(numberedLines(300)));
        QCOMPARE(frame()->GoToLineAction()->text(), QString("行へ移動(&G)...\tCtrl+G"));
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_End);

        dialog_test::WhenShown<GoToLineDialog> user([&](GoToLineDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("行へ移動"));
            // The caret's line, selected, so that typing replaces it.
            QSpinBox *number = dialog.LineBox();
            QCOMPARE(number->minimum(), 1);
            QCOMPARE(number->maximum(), 301);
            QCOMPARE(number->findChild<QLineEdit *>()->selectedText(), QString("5"));
            QTRY_VERIFY(number->hasFocus());
            QTest::keyClicks(number, typed);
            QTest::keyClick(number, Qt::Key_Return);
        });
        press(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(user.acted());
        QCOMPARE(view()->textCursor().blockNumber() + 1, line);
        QCOMPARE(view()->textCursor().positionInBlock(), 0);
        QVERIFY(caretInSight());
        QTRY_VERIFY(view()->hasFocus());
    }

    void goToLineCancelledLeavesTheCaret_data() { dialog_test::addCancelRows(); }
    void goToLineCancelledLeavesTheCaret()
    {
        QFETCH(bool, byButton);
        QVERIFY(startOn(numberedLines(50)));
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        const Place before = place();
        dialog_test::WhenShown<GoToLineDialog> user([&](GoToLineDialog &dialog) {
            QTest::keyClicks(dialog.LineBox(), "40");
            dialog_test::cancel(&dialog, byButton);
        });
        press(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(user.acted());
        QCOMPARE(place(), before);
    }

    void closeAsksToSaveThenLeavesAnEmptyUntitledScript_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Yes saves") << int(frame::IDYES) << QByteArray("typed@End();\r\n") << true;
        QTest::newRow("No throws the typing away") << int(frame::IDNO) << QByteArray("@End();\r\n") << true;
        QTest::newRow("Cancel keeps the script") << int(frame::IDCANCEL) << QByteArray("@End();\r\n") << false;
    }
    void closeAsksToSaveThenLeavesAnEmptyUntitledScript()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QVERIFY(startOn("@End();\r\n"));
        QTest::keyClicks(view(), "typed");
        m_session->messages().answers = {answer};
        press(Qt::Key_W, Qt::ControlModifier);

        QCOMPARE(m_session->messages().shown.size(), 1);
        QCOMPARE(m_session->messages().shown[0].text, QString("song.wrd への変更を保存しますか?"));
        QTEST(readFile(m_session->scriptPath()), "onDisk");
        if (closed) {
            QVERIFY(view()->toPlainText().isEmpty());
            QVERIFY(doc()->GetPathName().isEmpty());
            QVERIFY(!doc()->IsModified());
            QCOMPARE(frame()->windowTitle(), QString("無題 - Narumo"));
        } else {
            QCOMPARE(view()->GetScriptBytes(), QByteArray("typed@End();\r\n"));
            QCOMPARE(frame()->windowTitle(), QString("*song.wrd - Narumo"));
        }
        // An unmodified script closes without a question.
        doc()->SetModifiedFlag(false);
        frame()->OnFileClose();
        QCOMPARE(m_session->messages().shown.size(), 1);
        QVERIFY(view()->toPlainText().isEmpty());
    }

    void caretAndViewComeBackWhereTheScriptWasLeft()
    {
        QVERIFY(startOn(numberedLines(400)));
        const QString path = m_session->scriptPath();
        leaveAt(299, 4, 290);
        QVERIFY(caretInSight());
        const Place left = place();
        QCOMPARE(left, (Place{299, 4, 290}));

        // Closed from the File menu: the settings file keeps the place,
        // in numbers from 1.
        frame()->OnFileClose();
        QCOMPARE(place(), (Place{0, 0, 0}));
        const QByteArray entry = "[Script Positions]\r\nScript1=300,5,291," + path.toUtf8() + "\r\n";
        QVERIFY2(m_session->settings().contains(entry), m_session->settings().constData());

        // Opened again from the recent list.
        frame()->RecentFiles()->entry(0)->trigger();
        QCOMPARE(place(), left);

        // Closed with the window, the view scrolled away from the caret,
        // then opened at start-up: both come back as they were left.
        leaveAt(120, 0, 140);
        QVERIFY(!caretInSight());
        QVERIFY(frame()->close());
        QVERIFY(m_session->settings().contains("Script1=121,1,141,"));
        m_session->stop();
        QVERIFY(m_session->start());
        QCOMPARE(place(), (Place{120, 0, 140}));
    }

    // The script changed on disk since it was left: the caret stays within it.
    void aScriptThatChangedKeepsTheCaretWithinIt_data()
    {
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("as it was") << numberedLines(40) << 30 << 5;
        QTest::newRow("the line shorter") << numberedLines(30) + "@w\r\n" << 30 << 2;
        QTest::newRow("the line gone") << numberedLines(12) << 12 << 0;
        QTest::newRow("the line gone, no end of line") << QByteArray("only") << 0 << 4;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        // Five bytes into "あいう" fall inside う: the caret goes after it.
        QTest::newRow("inside a double-byte character")
            << numberedLines(30) + "\x82\xa0\x82\xa2\x82\xa4\r\n" << 30 << 3;
    }
    void aScriptThatChangedKeepsTheCaretWithinIt()
    {
        QFETCH(QByteArray, changed);
        QVERIFY(startOn(numberedLines(40)));
        leaveAt(30, 5, 20);
        frame()->OnFileClose();
        QFile file(m_session->scriptPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();

        QVERIFY(frame()->OpenDocumentFile(m_session->scriptPath()));
        QTEST(view()->textCursor().blockNumber(), "line");
        QTEST(view()->textCursor().positionInBlock(), "column");
        QVERIFY(caretInSight());
    }

    // A script never closed before, and one closed untitled, are opened at
    // their start; an untitled script leaves nothing behind.
    void aScriptNotInTheListOpensAtItsStart()
    {
        QVERIFY(startOn(numberedLines(40)));
        leaveAt(10, 1, 5);
        m_session->messages().answers = {frame::IDNO};
        frame()->OnFileNew();
        QTest::keyClicks(view(), "untitled");
        m_session->messages().answers = {frame::IDNO};
        frame()->OnFileClose();
        QVERIFY(!m_session->settings().contains("untitled"));
        QVERIFY(m_session->settings().contains("Script1=11,2,6," + m_session->scriptPath().toUtf8() + "\r\n"));
        QVERIFY(!m_session->settings().contains("Script2="));

        const QString other = QFileInfo(m_session->scriptPath()).dir().filePath("other.wrd");
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(numberedLines(40));
        file.close();
        QVERIFY(frame()->OpenDocumentFile(other));
        QCOMPARE(place(), (Place{0, 0, 0}));
    }
};

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"

// Find and replace as a user drives them: text typed into the dialogs, the
// buttons clicked. An input method's JIS forms find the Windows forms that
// the script holds, and a message of a dialog's search belongs to that
// dialog, so that the focus goes back to it.
#include "editor_test_support.h"

#include "find_dialog.h"
#include "main_frame.h"
#include "narumo_view.h"
#include "profile.h"
#include "replace_dialog.h"
#include "problem_report.h"
#include "script_problems.h"
#include "script_search.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace narumo;
using namespace narumo::testing;

namespace {

// What an input method does when the user commits a conversion.
void commit(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(edit, &committed);
}

QPushButton *button(QWidget *dialog, const QString &caption)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>())
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<CMainFrame> m_frame;

    CNarumoView *view() const { return m_frame->GetActiveView(); }
    ScriptSearch *search() const { return m_frame->Search(); }

    template <typename Dialog> Dialog *openDialog(void (ScriptSearch::*open)())
    {
        (search()->*open)();
        auto *dialog = view()->findChild<Dialog *>();
        static_cast<QWidget *>(dialog)->findChild<QLineEdit *>()->clear();
        return dialog;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Profile>(m_dir.filePath("Narumo.ini"));
        m_frame = std::make_unique<CMainFrame>(*m_profile);
        QVERIFY(m_frame->OnCreate());
    }
    void cleanup() { m_frame.reset(); }

    // 〜 ‖ − ¢ £ ¬ — as an input method commits them, and the bytes that
    // typing them puts in the script.
    void jisFormsFindTheirWindowsForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("wave dash") << QString(QChar(0x301C)) << QByteArray("\x81\x60");
        QTest::newRow("double vertical line") << QString(QChar(0x2016)) << QByteArray("\x81\x61");
        QTest::newRow("minus sign") << QString(QChar(0x2212)) << QByteArray("\x81\x7C");
        QTest::newRow("cent sign") << QString(QChar(0x00A2)) << QByteArray("\x81\x91");
        QTest::newRow("pound sign") << QString(QChar(0x00A3)) << QByteArray("\x81\x92");
        QTest::newRow("not sign") << QString(QChar(0x00AC)) << QByteArray("\x81\xCA");
        QTest::newRow("em dash") << QString(QChar(0x2014)) << QByteArray("\x81\x5C");
    }
    void jisFormsFindTheirWindowsForms()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        view()->SetScriptBytes("a" + stored + "b\r\nc" + stored + "d\r\n");

        MessageRecorder messages;
        auto *find = openDialog<FindDialog>(&ScriptSearch::OnEditFind);
        commit(find->findChild<QLineEdit *>(), typed);
        QTest::mouseClick(button(find, QStringLiteral("次を検索(&F)")), Qt::LeftButton);
        QVERIFY2(messages.shown.isEmpty(), "not found");
        QCOMPARE(view()->textCursor().selectionStart(), 1);

        auto *replace = openDialog<ReplaceDialog>(&ScriptSearch::OnEditReplace);
        const QList<QLineEdit *> edits = replace->findChildren<QLineEdit *>();
        commit(edits.at(0), typed);
        QTest::keyClicks(edits.at(1), "-");
        QTest::mouseClick(button(replace, QStringLiteral("すべて置換(&A)")), Qt::LeftButton);
        QVERIFY2(messages.shown.isEmpty(), "not found");
        QCOMPARE(view()->GetScriptBytes(), QByteArray("a-b\r\nc-d\r\n"));
    }

    // Replace all looks again at the lines with a match alone: the count,
    // the problems and what later lines take from them come out as a fresh
    // reading of the result has them (an LF line end, a kanji, an @offset
    // whose change makes a @wait further down hang).
    void replaceAllKeepsTheCountAndTheProblemsOfTheResult()
    {
        view()->SetScriptBytes("@offset(1);\n\x95\x5c@gcls(1)\r\nA\r\n@wait(1,0)\r\n@offset(1)\r\n");
        // The command on a text line, once the reading of the opened text,
        // done on another thread, is in.
        QTRY_COMPARE(view()->Problems()->count(), 1);
        MessageRecorder messages;
        QCOMPARE(search()->ReplaceAll("@offset(1)", "@offset(-5)", true, false), 2);
        const QByteArray result = view()->GetScriptBytes();
        QCOMPARE(result, QByteArray("@offset(-5);\n\x95\x5c@gcls(1)\r\nA\r\n@wait(1,0)\r\n@offset(-5)\r\n"));
        QCOMPARE(view()->GetScriptByteCount(), result.size());
        QCOMPARE(view()->Problems()->problems().size(), script::checkScript(result).size());
        QCOMPARE(view()->Problems()->count(), 2);
        view()->undo();
        QCOMPARE(view()->GetScriptByteCount(), view()->GetScriptBytes().size());
        QCOMPARE(view()->Problems()->count(), 1);
    }

    void replacingWithNothingRemovesTheMatch()
    {
        view()->SetScriptBytes("a-b-c\r\n");
        MessageRecorder messages;
        QVERIFY(search()->FindText("-", true, false, true));
        QVERIFY(search()->ReplaceNext("-", QString(), true, false));
        QCOMPARE(view()->GetScriptBytes(), QByteArray("ab-c\r\n"));
    }

    void notFoundBelongsToTheDialogThatAsked()
    {
        view()->SetScriptBytes("@wait(1,0) \r\n");
        MessageRecorder messages;
        auto *find = openDialog<FindDialog>(&ScriptSearch::OnEditFind);
        QTest::keyClicks(find->findChild<QLineEdit *>(), "missing");
        QTest::mouseClick(button(find, QStringLiteral("次を検索(&F)")), Qt::LeftButton);
        auto *replace = openDialog<ReplaceDialog>(&ScriptSearch::OnEditReplace);
        QTest::keyClicks(replace->findChildren<QLineEdit *>().at(0), "missing");
        QTest::mouseClick(button(replace, QStringLiteral("すべて置換(&A)")), Qt::LeftButton);
        // Asked from outside a dialog, the main window owns the message.
        search()->FindText("missing", false, false, true);

        QCOMPARE(messages.shown.size(), 3);
        QCOMPARE(messages.shown[0].owner, find);
        QCOMPARE(messages.shown[1].owner, replace);
        QCOMPARE(messages.shown[2].owner, m_frame.get());
    }
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"

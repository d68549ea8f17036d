// The view's text: byte-exact reading and writing, line ends kept through
// editing, the byte limit on every input and characters outside the code
// page.
#include "editor_test_support.h"

#include "byte_count.h"
#include "cp932.h"
#include "line_end_text.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "profile.h"
#include "script_file.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

using namespace narumo;
using namespace narumo::testing;

class ScriptTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<CNarumoView> m_view;

    // Key presses carrying each character, as a keyboard layout sends them.
    void type(const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(m_view.get(), &press);
        }
    }
    void pressEnter() { QTest::keyClick(m_view.get(), Qt::Key_Return); }
    void moveTo(int position)
    {
        QTextCursor cursor = m_view->textCursor();
        cursor.setPosition(position);
        m_view->setTextCursor(cursor);
    }
    void checkCount()
    {
        QCOMPARE(m_view->GetScriptByteCount(), m_view->GetScriptBytes().size());
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Profile>(m_dir.filePath("Narumo.ini"));
        m_view = std::make_unique<CNarumoView>(*m_profile);
    }

    void unchangedTextSavesBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("tricky bytes") << trickyScript();
        QByteArray everyByte;
        for (int i = 0; i < 256; ++i)
            everyByte += char(i);
        QTest::newRow("every byte value") << everyByte;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("line ends only") << QByteArray("\r\n\n\r\r\n\n\n\r");
        QTest::newRow("ends with CR LF") << QByteArray("a\r\nb\r\n");
        // Only CR LF line ends, lines of every length around them: the
        // whole text is written in one pass.
        QByteArray crLfOnly;
        const QByteArray tricky = trickyScript().replace('\r', ' ').replace('\n', ' ');
        for (int length = 0; length <= 40; ++length)
            crLfOnly += tricky.left(length) + "\r\n";
        QTest::newRow("CR LF only, lines of every length") << crLfOnly + tricky;
        // Mostly LF: the lines take LF from the first, and the others are
        // marked; the same with lone CRs.
        QTest::newRow("mostly LF") << QByteArray("a\nb\n\nc\r\nd\r\ne\nf\rg\n");
        QTest::newRow("mostly CR") << QByteArray("\r\r\na\rb\r\n");
        // Large enough to be written in two halves at once, whatever line
        // stands where they part.
        QByteArray large, largeMixed;
        const char *const lineEnds[] = {"\r\n", "\n", "\r"};
        for (int line = 0; large.size() < 700'000; ++line) {
            large += tricky.left(line % 41) + "\r\n";
            largeMixed += tricky.left(line % 41) + lineEnds[line % 3];
        }
        QTest::newRow("large, CR LF only") << large;
        QTest::newRow("large, mixed line ends") << largeMixed;
    }
    void unchangedTextSavesBackByteForByte()
    {
        QFETCH(QByteArray, bytes);
        m_view->SetScriptBytes(bytes);
        QCOMPARE(m_view->GetScriptBytes(), bytes);
        QCOMPARE(m_view->GetScriptByteCount(), bytes.size());
        QVERIFY(!m_view->document()->isModified());
    }

    void enterOnTheFirstLineOfAnLfScriptMakesCrLf()
    {
        m_view->SetScriptBytes("ab\ncd\n");
        moveTo(0);
        pressEnter();
        moveTo(0);
        pressEnter();
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("\r\n\r\nab\ncd\n"));
        checkCount();
    }

    void enterMakesCrLfAndKeepsTheOtherLineEnds()
    {
        m_view->SetScriptBytes("ab\ncd\re");
        moveTo(1); // a|b, a line with an LF end
        pressEnter();
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("a\r\nb\ncd\re"));
        checkCount();
        m_view->undo();
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("ab\ncd\re"));
        checkCount();
    }

    void joiningLinesKeepsTheLineEndThatRemains()
    {
        m_view->SetScriptBytes("ab\r\ncd\nef");
        moveTo(2); // end of "ab": Delete removes its CR LF
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("abcd\nef"));
        checkCount();
        moveTo(5); // start of "ef": Backspace removes the LF
        QTest::keyClick(m_view.get(), Qt::Key_Backspace);
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("abcdef"));
        m_view->undo();
        m_view->undo();
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("ab\r\ncd\nef"));
        checkCount();
    }

    void pastedLineEndsBecomeCrLfAndForeignCharactersQuestionMarks()
    {
        m_view->SetScriptBytes("[]\nz");
        moveTo(1);
        QApplication::clipboard()->setText(QString::fromUtf8("é한\nあ\r\nb\rc"));
        m_view->paste();
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("[??\r\n\x82\xa0\r\nb\r\nc]\nz"));
        QCOMPARE(m_view->toPlainText().left(3), QString("[??"));
        checkCount();
    }

    void typedForeignCharacterBecomesQuestionMark()
    {
        type(QString::fromUtf8("aéあ"));
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("a?\x82\xa0"));
        QCOMPARE(m_view->toPlainText(), QString::fromUtf8("a?あ"));
    }

    void inputIsCutAtTheByteLimitByWholeCharacters()
    {
        m_view->SetScriptBytes(QByteArray(kScriptByteLimit - 3, 'x'));
        moveTo(0);
        QApplication::clipboard()->setText(QString::fromUtf8("aあい"));
        m_view->paste(); // "a" and "あ" fit in 3 bytes, "い" does not
        QCOMPARE(m_view->GetScriptByteCount(), kScriptByteLimit);
        QVERIFY(m_view->GetScriptBytes().startsWith("a\x82\xa0x"));
        type("b");
        pressEnter();
        QCOMPARE(m_view->GetScriptBytes().size(), kScriptByteLimit);
        checkCount();

        // Replacing a selection makes room for what replaces it.
        m_view->selectAll();
        type(QString::fromUtf8("い"));
        QCOMPARE(m_view->GetScriptBytes(), QByteArray("\x82\xa2"));
    }

    // 画面初期化 hands back ‹@ginit() ›, 9 bytes; 4 bytes of room would cut
    // it into the broken line ‹@gin›.
    void anInputCommandGoesInWholeOrNotAtAll()
    {
        constexpr int kGinit = 32782;
        const QByteArray script(kScriptByteLimit - 4, 'x');
        m_view->SetScriptBytes(script);
        moveTo(0);
        MessageRecorder messages;
        m_view->OnInputCommand(kGinit);
        QCOMPARE(m_view->GetScriptBytes(), script);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, messages::kCommandDoesNotFit.arg(kScriptByteLimit));

        m_view->SetScriptBytes(QByteArray(kScriptByteLimit - 9, 'x'));
        moveTo(0);
        m_view->OnInputCommand(kGinit);
        QVERIFY(m_view->GetScriptBytes().startsWith("@ginit() x"));
        QCOMPARE(messages.shown.size(), 1);
    }

    void crLfIsNeverCutInHalfAtTheLimit()
    {
        m_view->SetScriptBytes(QByteArray(kScriptByteLimit - 1, 'x'));
        moveTo(0);
        QCOMPARE(m_view->ReplaceSelection("\r\n"), QString());
        pressEnter();
        QCOMPARE(m_view->GetScriptBytes().size(), kScriptByteLimit - 1);
    }

    void keptCountFollowsEveryKindOfEdit()
    {
        m_view->SetScriptBytes(trickyScript());
        m_view->selectAll();
        m_view->cut();
        checkCount();
        m_view->undo();
        checkCount();
        moveTo(5);
        type(QString::fromUtf8("漢字\tx"));
        pressEnter();
        QTextCursor cursor = m_view->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(20, QTextCursor::KeepAnchor);
        m_view->setTextCursor(cursor);
        m_view->ReplaceSelection(QString::fromUtf8("一\n二"));
        checkCount();
        m_view->undo();
        m_view->redo();
        checkCount();
    }
};

QTEST_MAIN(ScriptTextTest)
#include "script_text_test.moc"

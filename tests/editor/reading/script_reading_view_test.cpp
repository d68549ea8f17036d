// The script as the editor reads it: the problem count, F8 and Shift+F8,
// the problems pane, the wavy underlines and their switch, the notes that
// timing the script gives, the caret's byte column, and the bytes left as
// they were through all of it.
#include "editor_session.h"

#include "line_number_margin.h"
#include "main_frame.h"
#include "narumo_app.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "problems_pane.h"
#include "script_problems.h"
#include "script_highlighter.h"
#include "smf_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Two faults: a colour of 16 on line 2 and an unclosed command on line 4.
// Line 3 holds a kanji whose second byte is "|" (83 7C) and "表" (95 5C),
// and lyric marks, which character display (line 1) makes marks.
const QByteArray kScript("@wmode(23,1) \r\n"
                         "@gline(  0,  0,639,399,16,0, 0);\r\n"
                         "\x83\x7c\x95\x5c|\x82\xa0|_\r\n"
                         "@gon(1\r\n");

bool underlined(const QTextBlock &block, int index)
{
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (index >= range.start && index < range.start + range.length &&
            range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            return true;
    }
    return false;
}

} // namespace

class ScriptReadingViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorSession> m_session;

    CMainFrame *frame() const { return m_session->frame(); }
    CNarumoView *view() const { return m_session->view(); }
    QString countText() const { return frame()->Problems()->countButton()->text(); }
    QString selected() const { return view()->textCursor().selectedText(); }

    void start() { QVERIFY(m_session->start()); }

private slots:
    void init() { m_session = std::make_unique<EditorSession>(kScript); }
    void cleanup() { m_session.reset(); }

    void f8StepsThroughTheProblemsFromTheCaret()
    {
        start();
        QCOMPARE(countText(), QString("問題: 2"));
        QTest::keyClick(view(), Qt::Key_F8);
        QCOMPARE(selected(), QString("16"));
        QCOMPARE(view()->textCursor().blockNumber(), 1);
        QTest::keyClick(view(), Qt::Key_F8);
        QCOMPARE(selected(), QString("@gon(1"));
        // Past the last, around to the first; Shift+F8 goes back.
        QTest::keyClick(view(), Qt::Key_F8);
        QCOMPARE(selected(), QString("16"));
        QTest::keyClick(view(), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(selected(), QString("@gon(1"));
        // From a caret between the two, each key finds its neighbour.
        QTextCursor caret(view()->document()->findBlockByNumber(2));
        view()->setTextCursor(caret);
        QTest::keyClick(view(), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(selected(), QString("16"));
    }

    void thePaneListsTheProblemsAndJumpsToThem()
    {
        start();
        ProblemsPane *pane = frame()->Problems();
        QVERIFY(pane->isHidden());
        QTest::mouseClick(pane->countButton(), Qt::LeftButton);
        QVERIFY(pane->isVisible());
        QTreeWidget *list = pane->list();
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("2"));
        QCOMPARE(list->topLevelItem(1)->text(0), QString("4"));
        QVERIFY(list->topLevelItem(1)->text(1).startsWith(QString("閉じ括弧「)」がない")));

        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(selected(), QString("@gon(1"));
        QVERIFY(view()->hasFocus());

        // Mending the line takes its row away.
        view()->moveCursor(QTextCursor::EndOfBlock);
        QTest::keyClicks(view(), ")");
        QCOMPARE(countText(), QString("問題: 1"));
        QCOMPARE(list->topLevelItemCount(), 1);
        // A new fault on a new line is counted at once.
        view()->moveCursor(QTextCursor::End);
        QTest::keyClicks(view(), "@glin()");
        QCOMPARE(countText(), QString("問題: 2"));
        QCOMPARE(list->topLevelItem(1)->text(0), QString("5"));
    }

    // The line numbers reach the foot of the view after the window grows.
    void theLineNumbersFollowTheViewsHeight()
    {
        start();
        auto *margin = view()->findChild<LineNumberMargin *>();
        QVERIFY(margin);
        for (const QSize size : {QSize(1200, 900), QSize(500, 300)}) {
            frame()->resize(size);
            QTRY_COMPARE(margin->height(), view()->viewport()->height());
            QCOMPARE(margin->y(), view()->viewport()->y());
        }
    }

    // Lines are coloured as they come into view, and again when edited;
    // colouring changes no byte and reads no line again.
    void linesAreColouredAsTheyComeIntoView()
    {
        QByteArray script;
        for (int i = 0; i < 2000; ++i)
            script += "@gline(  0,  0,639,399,16,0, 0);\r\n";
        m_session = std::make_unique<EditorSession>(script);
        start();
        QTextDocument *document = view()->document();
        const auto coloured = [document](int line) {
            return !document->findBlockByNumber(line).layout()->formats().isEmpty();
        };
        QVERIFY(coloured(0));
        QVERIFY(!coloured(1500));
        int replaced = 0;
        connect(view()->Problems(), &ScriptProblems::linesReplaced, this, [&replaced] { ++replaced; });
        view()->setTextCursor(QTextCursor(document->findBlockByNumber(1500)));
        view()->ensureCursorVisible();
        QTRY_VERIFY(coloured(1500));
        QCOMPARE(replaced, 0);
        QVERIFY(underlined(document->findBlockByNumber(1500), 23));

        // An edit is coloured again: the mended colour loses its underline.
        QTextCursor colour(document->findBlockByNumber(1500));
        colour.setPosition(colour.position() + 23);
        colour.setPosition(colour.position() + 2, QTextCursor::KeepAnchor);
        colour.insertText("15");
        QTRY_VERIFY(!underlined(document->findBlockByNumber(1500), 23));
        QCOMPARE(view()->Problems()->count(), 1999);
        QByteArray mended = script;
        mended.replace(1500 * 34 + 23, 2, "15");
        QCOMPARE(view()->GetScriptBytes(), mended);
    }

    void problemsAreUnderlinedAndTheSwitchIsRemembered()
    {
        start();
        QTextDocument *document = view()->document();
        const QTextBlock gline = document->findBlockByNumber(1);
        const int colour = gline.text().indexOf("16");
        QVERIFY(underlined(gline, colour));
        QVERIFY(underlined(gline, colour + 1));
        QVERIFY(!underlined(gline, colour - 1));
        QVERIFY(underlined(document->findBlockByNumber(3), 0));
        // The bars of line 3 are lyric marks, closed: nothing underlined.
        const QTextBlock lyric = document->findBlockByNumber(2);
        for (int i = 0; i < lyric.length() - 1; ++i)
            QVERIFY(!underlined(lyric, i));

        QAction *colouring = view()->Highlighter()->toggleAction();
        QVERIFY(colouring->isChecked());
        colouring->trigger();
        QVERIFY(!underlined(document->findBlockByNumber(1), colour));
        QVERIFY(m_session->settings().contains("colouring=0"));
        // The count stays while the colours are off.
        QCOMPARE(countText(), QString("問題: 2"));

        // The next run, with the same settings file.
        m_session->stop();
        start();
        QVERIFY(!view()->Highlighter()->toggleAction()->isChecked());
        QVERIFY(!underlined(view()->document()->findBlockByNumber(1), colour));
    }

    // A problem that comes from the lines above is underlined where the
    // list shows it, and goes when the line above is mended.
    void problemsFromTheLinesAboveAreUnderlined()
    {
        m_session = std::make_unique<EditorSession>(QByteArray("@offset(0);\r\n@wait(1,0)\r\nA"));
        start();
        QTextDocument *document = view()->document();
        const auto waitUnderlined = [document] {
            return underlined(document->findBlockByNumber(1), 1);
        };
        QVERIFY(!waitUnderlined());
        QTextCursor offset(document->firstBlock());
        offset.setPosition(8);
        offset.setPosition(9, QTextCursor::KeepAnchor);
        offset.insertText("-1");
        QTRY_VERIFY(waitUnderlined());
        QCOMPARE(countText(), QString("問題: 1"));
        view()->document()->undo();
        QTRY_VERIFY(!waitUnderlined());
        QCOMPARE(countText(), QString("問題: 0"));
    }

    // A @wait that points behind the moment the script has reached is
    // noted as timing the script shows it, and the note follows the edits.
    void aWaitBehindTheMomentReachedIsNoted()
    {
        m_session = std::make_unique<EditorSession>(QByteArray("@wait(2,96)\r\nA\r\n@wait(2,0)\r\nB"));
        start();
        QTRY_COMPARE(countText(), QString("問題: 1"));
        ProblemsPane *pane = frame()->Problems();
        QTest::mouseClick(pane->countButton(), Qt::LeftButton);
        QTreeWidget *list = pane->list();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("3"));
        QVERIFY(list->topLevelItem(0)->text(1).contains(QString("2 小節目 3 拍目まで進んでいます")));
        QCOMPARE(list->topLevelItem(0)->toolTip(1), QString("注意"));
        QTextDocument *document = view()->document();
        QTRY_VERIFY(underlined(document->findBlockByNumber(2), 1));
        view()->setTextCursor(QTextCursor(document->firstBlock()));
        QTest::keyClick(view(), Qt::Key_F8);
        QCOMPARE(selected(), QString("@wait(2,0)"));

        // A line typed above takes the note down with its @wait.
        view()->setTextCursor(QTextCursor(document->firstBlock()));
        QTest::keyClicks(view(), "@COLOR(1);");
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(countText(), QString("問題: 1"));
        QCOMPARE(list->topLevelItem(0)->text(0), QString("4"));
        QTRY_VERIFY(underlined(document->findBlockByNumber(3), 1));
        QVERIFY(!underlined(document->findBlockByNumber(2), 1));

        // Pointed at bar 3, the @wait is ahead again: the note goes.
        QTextCursor bar(document->findBlockByNumber(3));
        bar.setPosition(bar.position() + 6);
        bar.setPosition(bar.position() + 1, QTextCursor::KeepAnchor);
        view()->setTextCursor(bar);
        QTest::keyClicks(view(), "3");
        QCOMPARE(countText(), QString("問題: 0"));
        QCOMPARE(list->topLevelItemCount(), 0);
        QTRY_VERIFY(!underlined(document->findBlockByNumber(3), 1));
    }

    // The note names the moments in the song's own bars: a song whose bars
    // turn 3/4 at bar 3 words the same ticks anew.
    void theNoteNamesTheSongsBarsAndBeats()
    {
        m_session = std::make_unique<EditorSession>(
            QByteArray("@wait(2,0)\r\n@wmode(23,0);\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\n@wait(2,0)\r\nI"));
        start();
        const auto noted = [this] {
            const QList<script::Problem> problems = view()->Problems()->problems();
            return problems.isEmpty() ? QString() : problems.first().message;
        };
        // H runs at tick 5280: the fourth beat of bar 3 on the clock's 4/4.
        QTRY_VERIFY2(noted().contains(QString("3 小節目 4 拍目まで進んでいます")), qPrintable(noted()));

        using namespace smf_bytes;
        const QString song = QFileInfo(m_session->scriptPath()).absoluteDir().filePath("other.mid");
        QFile file(song);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header(0, 1, 480) + timedTrack({{0, timeSignature(4, 2)}, {3840, timeSignature(3, 2)},
                                                   {0, noteOn()}, {7440, noteOff()}, {7440, endOfTrack()}}));
        file.close();
        QVERIFY(frame()->Playback()->chooseSong(song));
        // Bar 3 is three beats long: tick 5280 begins bar 4.
        QTRY_VERIFY2(noted().contains(QString("4 小節目 1 拍目まで進んでいます")), qPrintable(noted()));
        QCOMPARE(countText(), QString("問題: 1"));
    }

    // On a dark base the colours turn light, so that they stay readable.
    void coloursFollowTheLightAndTheDarkPalette()
    {
        start();
        const auto nameColour = [this] {
            const QTextBlock wait = view()->document()->firstBlock();
            for (const QTextLayout::FormatRange &range : wait.layout()->formats())
                if (range.start == 0)
                    return range.format.foreground().color();
            return QColor();
        };
        QVERIFY(nameColour().lightness() < 100);
        QPalette dark = view()->palette();
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, Qt::white);
        view()->setPalette(dark);
        // Coloured anew as the view paints.
        QTRY_VERIFY(nameColour().lightness() > 150);
    }

    void openEditSaveKeepsEveryByte()
    {
        start();
        QCOMPARE(view()->GetScriptBytes(), kScript);
        view()->moveCursor(QTextCursor::End);
        QTest::keyClicks(view(), "x");
        QTest::keyClick(view(), Qt::Key_Backspace);
        QVERIFY(frame()->GetActiveDocument()->DoFileSave());
        QCOMPARE(readFile(m_session->scriptPath()), kScript);
    }

    void theCaretPaneCountsBytes()
    {
        start();
        auto *caret = frame()->statusBar()->findChild<QLabel *>("caretPosition");
        QVERIFY(caret);
        QCOMPARE(caret->text(), QString("1 行, 1 桁"));
        // Past two double-byte characters on line 3: byte 5.
        QTextCursor cursor(view()->document()->findBlockByNumber(2));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
        view()->setTextCursor(cursor);
        QCOMPARE(caret->text(), QString("3 行, 5 桁"));
    }
};

QTEST_MAIN(ScriptReadingViewTest)
#include "script_reading_view_test.moc"

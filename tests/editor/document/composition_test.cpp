// An input method's composition in the script and in the find and replace
// dialogs: shown as composed (its underline, its selected segment, its
// caret) whatever colours the line has, and gone for good once the input
// method takes it back, even from an input method that still holds it and
// commits it as the focus leaves. A real commit goes in, once.
#include "editor_test_support.h"

#include "main_frame.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "playback_commands.h"
#include "profile.h"
#include "replace_dialog.h"
#include "running_line_mark.h"
#include "script_highlighter.h"
#include "script_search.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

using namespace narumo;
using namespace narumo::testing;
using namespace Qt::StringLiterals;

namespace {

using Attributes = QList<QInputMethodEvent::Attribute>;

// What an input method shows as "うたう" converted to "歌う" in part:
// underlined throughout, the segment being converted (た) highlighted, the
// caret after it. Colours that no colouring of the script uses.
const QColor kUnderline(0x00, 0xa0, 0x30);
const QColor kSegment(0x20, 0x20, 0x90);
constexpr int kSegmentStart = 1;
constexpr int kCaret = 2;

Attributes composedAttributes(int caretLength = 1)
{
    QTextCharFormat underlined;
    underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    underlined.setUnderlineColor(kUnderline);
    QTextCharFormat segment = underlined;
    segment.setBackground(kSegment);
    segment.setForeground(Qt::white);
    return {{QInputMethodEvent::TextFormat, 0, kSegmentStart, underlined},
            {QInputMethodEvent::TextFormat, kSegmentStart, 1, segment},
            {QInputMethodEvent::TextFormat, kSegmentStart + 1, 1, underlined},
            {QInputMethodEvent::Cursor, kCaret, caretLength, {}}};
}

// Stands in for an input method's tie to Qt as the one the author used
// has it: it sends the composition to the focused edit and keeps it; when
// the input method takes it back it clears the edit but still holds it, and
// as the focus leaves that edit (before Qt moves it) it commits what it
// holds there.
class HoldingInputMethod : public QObject {
public:
    HoldingInputMethod() { qApp->installEventFilter(this); }

    void compose(const QString &text, const Attributes &attributes = composedAttributes())
    {
        m_edit = QApplication::focusObject();
        QInputMethodEvent composing(text, attributes);
        QApplication::sendEvent(m_edit, &composing);
        m_held = text;
    }
    void takeBack()
    {
        QInputMethodEvent cleared({}, {});
        QApplication::sendEvent(m_edit, &cleared);
    }
    void commit(const QString &text)
    {
        sendCommit(text);
        m_held.clear();
    }
    // An input method that leaves the commit on focus out to the program.
    void dropOnLeaving() { m_commitsOnLeaving = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool leaving = event->type() == QEvent::FocusAboutToChange || event->type() == QEvent::FocusOut;
        if (leaving && watched == m_edit && !m_held.isEmpty() && m_commitsOnLeaving)
            commit(m_held);
        return false;
    }

private:
    void sendCommit(const QString &text)
    {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(m_edit, &committed);
    }

    QPointer<QObject> m_edit;
    QString m_held;
    bool m_commitsOnLeaving = true;
};

// The place of a position of a line's layout (the composition included) in
// the view's viewport.
int viewportX(const QPlainTextEdit &view, const QTextBlock &block, int layoutPosition)
{
    const QTextLine line = block.layout()->lineAt(0);
    const int start = view.cursorRect(QTextCursor(block)).left();
    return start + qRound(line.cursorToX(layoutPosition) - line.cursorToX(0));
}

int countPixels(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// The pixels of the area that differ between two pictures.
QList<QPoint> differences(const QImage &a, const QImage &b, const QRect &area)
{
    QList<QPoint> points;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points.append({x, y});
    return points;
}

// Where the focus goes after a composition was taken back, as a user
// sends it there.
using FocusMove = std::function<void(CMainFrame &)>;

} // namespace

Q_DECLARE_METATYPE(FocusMove)

class CompositionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<CMainFrame> m_frame;

    CNarumoView *view() const { return m_frame->GetActiveView(); }
    bool modified() const { return m_frame->GetActiveDocument()->IsModified(); }

    // The script, shown, the caret at `caret` of the first line, the view
    // with the focus and a steady caret.
    void open(const QByteArray &script, int caret)
    {
        view()->SetScriptBytes(script);
        m_frame->GetActiveDocument()->SetModifiedFlag(false);
        m_frame->resize(900, 500);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        view()->setFocus();
        QTextCursor cursor(view()->document()->firstBlock());
        cursor.setPosition(caret);
        view()->setTextCursor(cursor);
        QCoreApplication::processEvents();
    }

    QImage shown() const { return view()->viewport()->grab().toImage(); }

    QLineEdit *openReplaceSearchEdit()
    {
        m_frame->Search()->OnEditReplace();
        auto *dialog = view()->findChild<ReplaceDialog *>();
        auto *edit = dialog->findChild<QLineEdit *>("searchText");
        edit->clear();
        // The dialog becomes the active window once its activation is in.
        return QTest::qWaitFor([edit] { return edit->hasFocus(); }) ? edit : nullptr;
    }

private slots:
    void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }

    void init()
    {
        m_profile = std::make_unique<Profile>(m_dir.filePath("Narumo.ini"));
        m_frame = std::make_unique<CMainFrame>(*m_profile);
        QVERIFY(m_frame->OnCreate());
    }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        m_frame->GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
    }

    // In the middle of a command, at the end of a line, on the line that
    // is playing (its mark painted under the text), colouring on and off.
    void theCompositionShowsAsComposed_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("playing");
        QTest::newRow("in a command, coloured") << true << 7 << false;
        QTest::newRow("at the end, coloured") << true << 29 << false;
        QTest::newRow("on the playing line, coloured") << true << 7 << true;
        QTest::newRow("in a command, plain") << false << 7 << false;
    }
    void theCompositionShowsAsComposed()
    {
        QFETCH(bool, colouring);
        QFETCH(int, at);
        QFETCH(bool, playing);
        const QByteArray script = "@gline(  0,  0,639,399,1,0,0)\r\n@gcls(1)\r\n";
        open(script, at);
        view()->Highlighter()->toggleAction()->setChecked(colouring);
        if (playing)
            m_frame->PlaybackActions()->runningLine()->mark(0);
        const QTextBlock line = view()->document()->firstBlock();
        const int number = int(line.text().indexOf("639"));
        const auto formatAt = [&line](int position) {
            QTextCharFormat format;
            for (const QTextLayout::FormatRange &range : line.layout()->formats())
                if (position >= range.start && position < range.start + range.length)
                    format.merge(range.format);
            return format;
        };
        shown();
        const QBrush numberColour = formatAt(number).foreground();
        QCOMPARE(numberColour.style() != Qt::NoBrush, colouring);

        HoldingInputMethod inputMethod;
        inputMethod.compose(u"うたう"_s);
        const QImage composed = shown();
        QCOMPARE(line.layout()->preeditAreaText(), u"うたう"_s);
        QCOMPARE(line.layout()->preeditAreaPosition(), at);

        // On the composition: the input method's formats, no colour of the
        // script's; the colours of the text after it stand past it.
        for (int i = 0; i < 3; ++i) {
            const QTextCharFormat format = formatAt(at + i);
            QCOMPARE(format.underlineStyle(), QTextCharFormat::SingleUnderline);
            QCOMPARE(format.underlineColor(), kUnderline);
            if (i == kSegmentStart)
                QCOMPARE(format.background().color(), kSegment);
            else
                QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush) && !format.hasProperty(QTextFormat::ForegroundBrush));
        }
        QCOMPARE(formatAt(at < number ? number + 3 : number).foreground(), numberColour);
        QCOMPARE(view()->GetScriptBytes(), script);

        // As drawn: the underline under the composition, the segment
        // highlighted (over the playing line's mark too), the caret where
        // the input method puts it, after the segment, not at the start.
        const QRect row = view()->cursorRect(QTextCursor(line));
        const int left = viewportX(*view(), line, at);
        const QRect area(left, row.top(), viewportX(*view(), line, at + 3) - left, row.height() + 2);
        QVERIFY(countPixels(composed, area, kUnderline) >= area.width() / 2);
        QVERIFY(countPixels(composed, area, kSegment) >= area.width() * row.height() / 8);
        if (playing)
            QCOMPARE(composed.pixelColor(2, row.center().y()), RunningLineMark::background());

        inputMethod.compose(u"うたう"_s, composedAttributes(0)); // the caret hidden
        const int caretX = viewportX(*view(), line, at + kCaret);
        const QList<QPoint> caret = differences(composed, shown(), QRect(0, row.top(), composed.width(), row.height()));
        QVERIFY(caret.size() >= row.height() / 2);
        for (const QPoint &point : caret)
            QVERIFY2(std::abs(point.x() - caretX) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(point.x()).arg(caretX)));

        // Taken back: the line has its own colours again, no byte changed.
        inputMethod.takeBack();
        shown();
        QVERIFY(line.layout()->preeditAreaText().isEmpty());
        QCOMPARE(formatAt(number).foreground(), numberColour);
        QCOMPARE(view()->GetScriptBytes(), script);
        QVERIFY(!modified());
    }

    // Esc, then the focus goes elsewhere as a user sends it: the input
    // method commits what it still holds, and none of it goes in.
    void aCancelledCompositionStaysCancelled_data()
    {
        QTest::addColumn<FocusMove>("move");
        QTest::newRow("the File menu opened") << FocusMove([](CMainFrame &frame) {
            QMenuBar *bar = frame.menuBar();
            QAction *file = bar->actions().first();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
            QTRY_VERIFY(QApplication::activePopupWidget());
            QApplication::activePopupWidget()->close();
        });
        QTest::newRow("Ctrl+F to the find dialog") << FocusMove([](CMainFrame &frame) {
            QTest::keyClick(frame.GetActiveView(), Qt::Key_F, Qt::ControlModifier);
            auto *edit = frame.GetActiveView()->findChild<QLineEdit *>();
            QVERIFY(edit);
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->text(), QString());
        });
    }
    void aCancelledCompositionStaysCancelled()
    {
        QFETCH(FocusMove, move);
        const QByteArray script = "@gcls(1)\r\n";
        open(script, 6);
        HoldingInputMethod inputMethod;
        inputMethod.compose(u"うたう"_s);
        inputMethod.takeBack();
        move(*m_frame);
        QCOMPARE(view()->GetScriptBytes(), script);
        QVERIFY(!modified());
        QVERIFY(!view()->document()->isUndoAvailable());
    }

    void aCancelledCompositionStaysOutOfTheReplaceDialog()
    {
        open("", 0);
        QLineEdit *search = openReplaceSearchEdit();
        QVERIFY(search);
        QTest::keyClicks(search, "@wait");
        HoldingInputMethod inputMethod;
        inputMethod.compose(u"うたう"_s);
        inputMethod.takeBack();
        QTest::keyClick(search, Qt::Key_Tab);
        QVERIFY(!search->hasFocus());
        QCOMPARE(search->text(), u"@wait"_s);
        auto *replacement = search->window()->findChild<QLineEdit *>("replacementText");
        QCOMPARE(replacement->text(), QString());
    }

    // A commit goes in once, whether the input method clears the
    // composition after it or just before it; and the focus leaving after
    // it brings nothing more.
    void aCommitGoesInOnce_data()
    {
        QTest::addColumn<bool>("clearedFirst");
        QTest::newRow("committed, then cleared") << false;
        QTest::newRow("cleared, then committed at once") << true;
    }
    void aCommitGoesInOnce()
    {
        QFETCH(bool, clearedFirst);
        open("@gcls(1)\r\n", 8);
        HoldingInputMethod inputMethod;
        inputMethod.compose(u"うたう"_s);
        inputMethod.compose(u"歌う"_s);
        if (clearedFirst)
            inputMethod.takeBack();
        inputMethod.commit(u"歌う"_s);
        if (!clearedFirst)
            inputMethod.takeBack();
        QCOMPARE(view()->GetScriptBytes(), "@gcls(1)\x89\xcc\x82\xa4\r\n");
        QVERIFY(modified());
        QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(!view()->hasFocus());
        QCOMPARE(view()->GetScriptBytes(), "@gcls(1)\x89\xcc\x82\xa4\r\n");
    }

    // Taken back and composed again: the second one is the user's.
    void theSameTextComposedAgainGoesIn()
    {
        open("", 0);
        HoldingInputMethod inputMethod;
        inputMethod.compose(u"うたう"_s);
        inputMethod.takeBack();
        QTest::keyClick(view(), Qt::Key_Home);
        inputMethod.compose(u"うたう"_s);
        inputMethod.commit(u"うたう"_s);
        QCOMPARE(view()->toPlainText(), u"うたう"_s);
    }

    // A composition still open when the focus leaves is the input
    // method's to commit or drop: what it commits goes in, and nothing is
    // made up when it commits nothing.
    void anOpenCompositionIsTheInputMethodsToCommit_data()
    {
        QTest::addColumn<bool>("commits");
        QTest::newRow("the input method commits") << true;
        QTest::newRow("the input method drops it") << false;
    }
    void anOpenCompositionIsTheInputMethodsToCommit()
    {
        QFETCH(bool, commits);
        open("", 0);
        QLineEdit *search = openReplaceSearchEdit();
        QVERIFY(search);
        HoldingInputMethod inputMethod;
        if (!commits)
            inputMethod.dropOnLeaving();
        inputMethod.compose(u"うたう"_s);
        QTest::keyClick(search, Qt::Key_Tab);
        QVERIFY(!search->hasFocus());
        QCOMPARE(search->text(), commits ? u"うたう"_s : QString());
    }
};

QTEST_MAIN(CompositionTest)
#include "composition_test.moc"

// Playing the script in the real main window, silently, on a clock that
// the test moves: the running line is marked, the screen preview shows the
// moment played (a character at a time where the script says so), the
// status bar tells where playback is, typing moves what is still to come,
// stopping puts the caret on the running line, and F5 plays from the
// caret's line.
#include "editor_session.h"
#include "manual_clock.h"

#include "main_frame.h"
#include "playback_commands.h"
#include "playback_controller.h"
#include "playback_status_pane.h"
#include "playback_texts.h"
#include "running_line_mark.h"
#include "screen_preview_pane.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

using namespace narumo;
using namespace narumo::testing;

namespace {

// No song beside it: a 120 bpm clock in 4/4, a bar every 2 s. Half a bar
// (960 ticks, 1 s) a step, a character at a time:
//   A 0 s, B 1 s (line 2); C 3 s, D 4 s (line 3); EF 5 s (line 5), the end.
const QByteArray kScript("@wmode(47,1);\r\n" // 1
                         "AB\r\n"            // 2
                         "CD;\r\n"           // 3
                         "@wmode(95,0);\r\n" // 4
                         "EF");              // 5

} // namespace

class PlaybackWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorSession> m_session;
    std::shared_ptr<ManualClock> m_clock;

    CMainFrame *frame() const { return m_session->frame(); }
    CNarumoView *view() const { return m_session->view(); }
    PlaybackController *playback() const { return frame()->Playback(); }
    PlaybackCommands *commands() const { return frame()->PlaybackActions(); }
    ScreenPreviewPane *preview() const { return frame()->ScreenPreview(); }
    int markedLine() const { return commands()->runningLine()->markedLine(); }

    // The text screen's row as the preview shows it, blanks at its end cut.
    QString shownRow(int row) const
    {
        QString text;
        for (int column = 0; column < preview::kTextColumns; ++column)
            text += QChar(preview()->shownScreen().text.cell(column, row).code);
        return text.trimmed();
    }

    // The clock at this many seconds from the start of the test.
    void clockAt(double seconds)
    {
        m_clock->setTo(seconds);
        playback()->refresh();
    }

private slots:
    void init()
    {
        m_session = std::make_unique<EditorSession>(kScript);
        QVERIFY(m_session->start());
        m_clock = std::make_shared<ManualClock>();
        playback()->useEnvironment(withoutDevice(m_clock));
        preview()->toggleViewAction()->trigger();
        QVERIFY(preview()->isVisible());
    }
    void cleanup() { m_session.reset(); }

    void theMarkAndThePreviewFollowTheClock()
    {
        commands()->playFromStartAction()->trigger();
        QCOMPARE(playback()->player().silenceReason(), messages::kNoSong.arg(120));
        auto *silence = frame()->statusBar()->findChild<QLabel *>("playbackSilence");
        QVERIFY(silence && silence->isVisible());
        QCOMPARE(silence->text(), messages::kNoSong.arg(120));

        // Each moment: seconds, the line marked, the rows of text shown.
        struct Moment {
            double seconds;
            int line;
            QString firstRow, secondRow;
        };
        const Moment moments[] = {
            {0.0, 1, "A", ""},   {0.99, 1, "A", ""},  {1.0, 1, "AB", ""},  {2.99, 1, "AB", ""},
            {3.0, 2, "AB", "C"}, {3.5, 2, "AB", "C"}, {4.0, 2, "AB", "CD"}, {4.99, 2, "AB", "CD"},
        };
        for (const Moment &moment : moments) {
            clockAt(moment.seconds);
            const QByteArray at = QByteArray::number(moment.seconds);
            QVERIFY2(markedLine() == moment.line, at);
            QVERIFY2(shownRow(0) == moment.firstRow, at + " " + shownRow(0).toUtf8());
            QVERIFY2(shownRow(1) == moment.secondRow, at + " " + shownRow(1).toUtf8());
            QCOMPARE(preview()->shownLine(), moment.line);
        }
        // The mark is an extra selection of its own colour; the caret has
        // not moved.
        QCOMPARE(view()->extraSelections().size(), 1);
        QCOMPARE(view()->extraSelections().first().cursor.blockNumber(), 2);
        QCOMPARE(view()->extraSelections().first().format.background().color(), RunningLineMark::background());
        QCOMPARE(view()->textCursor().blockNumber(), 0);
        auto *position = frame()->statusBar()->findChild<QLabel *>("playbackPosition");
        QVERIFY(position && position->isVisible());
        QCOMPARE(position->text(), QString("3:2  0:04.9 / 0:05.0"));

        // The last line shows at the end, and playback stops there with the
        // caret on it.
        clockAt(5.0);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Stopped);
        QCOMPARE(view()->textCursor().blockNumber(), 4);
        QCOMPARE(markedLine(), -1);
        QVERIFY(view()->extraSelections().isEmpty());
        QVERIFY(!position->isVisible());
        QVERIFY(!preview()->showsPlayback());
    }

    void stoppingPutsTheCaretOnTheRunningLine()
    {
        commands()->playFromStartAction()->trigger();
        clockAt(3.5);
        QCOMPARE(markedLine(), 2);
        QTest::keyClick(view(), Qt::Key_Escape);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Stopped);
        QCOMPARE(view()->textCursor().blockNumber(), 2);
        QCOMPARE(markedLine(), -1);
        // The preview follows the caret again: the screen after line 3.
        preview()->refresh();
        QCOMPARE(preview()->shownLine(), 2);
        QCOMPARE(shownRow(1), QString("CD"));
        // Esc goes back to the view once nothing plays.
        QVERIFY(!commands()->stopAction()->isEnabled());
    }

    void f5PlaysFromTheCaretsLine()
    {
        view()->setTextCursor(QTextCursor(view()->document()->findBlockByNumber(2)));
        QTest::keyClick(view(), Qt::Key_F5);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Playing);
        QCOMPARE(playback()->player().position(), 2880);
        QCOMPARE(markedLine(), 2);
        QCOMPARE(shownRow(0), QString("AB"));
        QCOMPARE(shownRow(1), QString("C"));
        // Paused, the clock moves on without it.
        commands()->pauseAction()->trigger();
        clockAt(2.0);
        QCOMPARE(playback()->player().position(), 2880);
        commands()->pauseAction()->trigger();
        clockAt(3.0);
        QCOMPARE(playback()->player().position(), 3840);
        QCOMPARE(shownRow(1), QString("CD"));
    }

    void barsOnAndBack()
    {
        commands()->playFromStartAction()->trigger();
        clockAt(0.5);
        commands()->barForwardAction()->trigger();
        QCOMPARE(playback()->player().position(), 1920);
        commands()->barForwardAction()->trigger();
        QCOMPARE(playback()->player().position(), 3840);
        QCOMPARE(markedLine(), 2);
        commands()->barBackAction()->trigger();
        QCOMPARE(playback()->player().position(), 1920);
        QCOMPARE(markedLine(), 1);
        commands()->barBackAction()->trigger();
        commands()->barBackAction()->trigger();
        QCOMPARE(playback()->player().position(), 0);
    }

    void typingDuringPlaybackMovesWhatIsToCome()
    {
        commands()->playFromStartAction()->trigger();
        clockAt(1.5);
        // A line after the end: playback now ends a bar later, on it.
        QTextCursor end(view()->document());
        end.movePosition(QTextCursor::End);
        end.insertText("\nGH");
        QCOMPARE(view()->textCursor().blockNumber(), 0);
        clockAt(5.5);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Playing);
        QCOMPARE(markedLine(), 4);
        clockAt(6.99);
        QCOMPARE(markedLine(), 4);
        clockAt(7.0);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Stopped);
        QCOMPARE(view()->textCursor().blockNumber(), 5);
        preview()->refresh();
        // "CD;" keeps the row, which EF goes on.
        QCOMPARE(shownRow(1), QString("CDEF"));
        QCOMPARE(shownRow(2), QString("GH"));
    }
};

QTEST_MAIN(PlaybackWindowTest)
#include "playback_window_test.moc"

// Playing the script in the real main window, silently, on a clock that
// the test moves: the running line is marked, the screen preview shows the
// moment played (a character at a time where the script says so), the
// status bar tells where playback is, typing moves what is still to come,
// stopping puts the caret on the running line, and F5 plays from the
// caret's line. The song and the tempo chosen change the timing and are
// remembered. The song beside the script is read after the window is up,
// however large, and a play started meanwhile waits for it; a damaged one
// plays as far as it goes, and says so once. The view follows the running
// line until the user moves the caret or the view away, and follows again
// by F6 or with the caret back on the running line; the margin marks the
// line, with an arrow at its edge while it is out of sight.
#include "editor_session.h"
#include "manual_clock.h"
#include "midi_bytes.h"

#include "document_timeline.h"
#include "line_number_margin.h"
#include "main_frame.h"
#include "playback_commands.h"
#include "playback_controller.h"
#include "playback_settings.h"
#include "playback_status_pane.h"
#include "playback_texts.h"
#include "running_line_mark.h"
#include "screen_preview_pane.h"
#include "smf_bytes.h"
#include "smf_reader.h"
#include "song_on_disk.h"
#include "synth_engine.h"
#include "tick_clock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <atomic>
#include <future>
#include <mutex>

using namespace narumo;
using namespace narumo::testing;
using narumo::testing::MidiSong;

namespace {

// No song beside it: a 120 bpm clock in 4/4, a bar every 2 s. Half a bar
// (960 ticks, 1 s) a step, a character at a time:
//   A 0 s, B 1 s (line 2); C 3 s, D 4 s (line 3); EF 5 s (line 5), the end.
const QByteArray kScript("@wmode(47,1);\r\n" // 1
                         "AB\r\n"            // 2
                         "CD;\r\n"           // 3
                         "@wmode(95,0);\r\n" // 4
                         "EF");              // 5

// A song of 32 MiB, as large as a song is read: one track of short
// system-exclusive messages a tick apart (within the limit on events),
// in 3/4.
QByteArray largestSong()
{
    using namespace smf_bytes;
    const QByteArray message = after(1, sysEx(QByteArray(36, '\x41') + '\xf7'));
    const QByteArray start = after(0, timeSignature(3, 2));
    const QByteArray end = after(0, endOfTrack());
    const qsizetype fixed = header(0, 1, 480).size() + track({}).size() + start.size() + end.size();
    const qsizetype count = (midi::kSongByteLimit - fixed) / message.size();
    return header(0, 1, 480) + track(start + message.repeated(count) + end);
}

// One event more than a song may hold: notes in running status.
QByteArray songOverTheEventLimit()
{
    using namespace smf_bytes;
    const QByteArray running("\x01\x3C\x40", 3);
    return header(0, 1, 480) + track(after(0, noteOn()) + running.repeated(midi::kSmfEventLimit - 1) +
                                     after(0, endOfTrack()));
}

// A synthesizer whose sound font loads when the test lets it, and which
// plays the song on the clock through its tempo map.
struct SoundFontGate {
    // Once, and at the latest as the test ends: a load left waiting would
    // hold the player's end.
    void open()
    {
        std::call_once(m_once, [this] { m_open.set_value(); });
    }
    std::promise<void> m_open;
    std::once_flag m_once;
    std::shared_future<void> opened = m_open.get_future().share();
    std::atomic<int> loads{0};
};

class GatedEngine final : public SynthEngine {
public:
    explicit GatedEngine(std::shared_ptr<SoundFontGate> gate) : m_gate(std::move(gate)) {}
    int trackLimit() const override { return 16; }
    bool loadsSoundFontFirst(const QString &, const QStringList &) const override { return m_gate->loads == 0; }
    void loadSoundFont(const QString &) override
    {
        m_gate->opened.wait();
        ++m_gate->loads;
    }
    SongPlay playSong(const QByteArray &song, qint64 tick, const QString &soundFont, const QStringList &,
                      const PlaybackClock &clock) override
    {
        if (m_gate->loads == 0)
            loadSoundFont(soundFont);
        return {std::make_unique<TickClock>(clock, midi::readSmf(song).song.tempoMap, tick), QStringLiteral("test"),
                {}, 0};
    }

private:
    std::shared_ptr<SoundFontGate> m_gate;
};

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
    // The colour the view paints at the left of a line, before its text.
    QColor paintedBeside(int line) const
    {
        const QRect row = view()->cursorRect(QTextCursor(view()->document()->findBlockByNumber(line)));
        return view()->viewport()->grab().toImage().pixelColor(2, row.center().y());
    }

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

    // Starts the program again on the same script and settings file.
    void restart()
    {
        m_session->stop();
        QVERIFY(m_session->start());
        playback()->useEnvironment(withoutDevice(m_clock));
        m_clock->setTo(0);
    }

    // Keys reach the window's shortcuts (F5, Esc) only once it is active,
    // which may come after it shows on a busy machine.
    void pressKey(Qt::Key key)
    {
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(view(), key);
    }

    // The file dialogs answer with this path.
    void answerFileDialogsWith(const QString &path)
    {
        commands()->setFileChooser([path](const QString &, const QString &, const QString &) { return path; });
    }

    // A file beside the script.
    QString besideScript(const char *name, const QByteArray &bytes) const
    {
        const QString path = QFileInfo(m_session->scriptPath()).absoluteDir().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QAction *menuItem(const QString &caption) const
    {
        const QList<QAction *> menus = frame()->menuBar()->actions();
        for (QAction *item : menus.at(4)->menu()->actions())
            if (item->text() == caption)
                return item;
        return nullptr;
    }

    // Plays on a synthesizer whose sound font loads only once the gate is
    // opened. The gate opens when the guard handed back goes, however the
    // test ends, so that a failure cannot hang the player's end.
    auto useGatedSoundFont(const std::shared_ptr<SoundFontGate> &gate)
    {
        PlaybackEnvironment environment = withoutDevice(m_clock);
        environment.audioDrivers = {QStringLiteral("test")};
        environment.synthEngine = [gate] { return std::make_unique<GatedEngine>(gate); };
        playback()->useEnvironment(environment);
        auto openAtTheEnd = qScopeGuard([gate] { gate->open(); });
        playback()->setSoundFont(besideScript("font.sf2", QByteArray("RIFF\0\0\0\0sfbk", 12)));
        return openAtTheEnd;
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
        // The mark is painted across the line in its own colour, and on no
        // other line; the caret has not moved.
        QCOMPARE(paintedBeside(2), RunningLineMark::background());
        QVERIFY(paintedBeside(1) != RunningLineMark::background());
        QVERIFY(paintedBeside(3) != RunningLineMark::background());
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
        QVERIFY(paintedBeside(2) != RunningLineMark::background());
        QVERIFY(!position->isVisible());
        QVERIFY(!preview()->showsPlayback());
    }

    void aLineShowsWhatItHasRunAndAFadeItsSteps()
    {
        // On the clock, a bar every 2 s: the box at 2 s, the fade from the
        // start palette to a black one over 2 bars from 4 s (a step every
        // 1/3 s, the last at 7.67 s), the clear and X at 8 s.
        m_session = std::make_unique<EditorSession>(
            "@pal(#1,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000)\r\n"
            "@gline(0,0,639,399,7,2,7)@wait(3,0)@fade(0,1,191)@wait(5,0)@gcls(0)\r\n"
            "X");
        QVERIFY(m_session->start());
        playback()->useEnvironment(withoutDevice(m_clock));
        preview()->toggleViewAction()->trigger();
        commands()->playFromStartAction()->trigger();

        // Each moment: seconds, the white box's pixel, the level of white.
        struct Moment {
            double seconds;
            int pixel, white;
        };
        const Moment moments[] = {
            {1.0, 0, 15},  {3.0, 7, 15},  {4.0, 7, 14}, {4.4, 7, 13},
            {5.0, 7, 10},  {7.5, 7, 2},   {7.7, 7, 0},  {8.0, 0, 0},
        };
        for (const Moment &moment : moments) {
            clockAt(moment.seconds);
            const preview::Screen &screen = preview()->shownScreen();
            const QByteArray at = QByteArray::number(moment.seconds);
            QVERIFY2(screen.pages[0].pixel(320, 200) == moment.pixel, at);
            QVERIFY2(screen.palette[7].red == moment.white && screen.palette[7].blue == moment.white, at);
        }
        // Stopped, the preview shows the line's screen with the fade ended.
        commands()->stopAction()->trigger();
        preview()->refresh();
        QCOMPARE(preview()->shownScreen().palette[7].green, 0);
    }

    // Lines of a bar each on the clock (2 s), more than the view shows.
    void openLinesOfABarEach(int count)
    {
        QByteArray script = "@wmode(0)\r\n";
        for (int line = 1; line < count; ++line)
            script += "A\r\n";
        m_session = std::make_unique<EditorSession>(script);
        QVERIFY(m_session->start());
        playback()->useEnvironment(withoutDevice(m_clock));
    }

    void theViewFollowsUntilTheUserMovesAwayAndAgainWhenAsked()
    {
        openLinesOfABarEach(200);
        auto *margin = view()->findChild<LineNumberMargin *>();
        QScrollBar *bar = view()->verticalScrollBar();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        commands()->playFromStartAction()->trigger();
        QVERIFY(commands()->followAction()->isChecked());
        clockAt(2 * 100);
        QCOMPARE(markedLine(), 100);
        QCOMPARE(margin->runningLine(), 100);
        QVERIFY(bar->value() > 0);
        QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::None);

        // The user goes to the top and types there: on the next beats the
        // view and the caret stay where the user is, and the margin points
        // down to the running line.
        QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(view(), "X");
        QVERIFY(!commands()->followAction()->isChecked());
        QCOMPARE(bar->value(), 0);
        for (const double seconds : {201.0, 202.0, 204.0}) {
            clockAt(seconds);
            QCOMPARE(bar->value(), 0);
            QCOMPARE(view()->textCursor().position(), 1);
            QCOMPARE(markedLine(), int(seconds / 2));
            QCOMPARE(margin->runningLine(), markedLine());
            QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::Below);
        }

        // F6 follows again without moving the caret.
        pressKey(Qt::Key_F6);
        QVERIFY(commands()->followAction()->isChecked());
        QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::None);
        QCOMPARE(view()->textCursor().position(), 1);
        const int following = bar->value();
        clockAt(2 * 130);
        QCOMPARE(markedLine(), 130);
        QVERIFY(bar->value() > following);
        QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::None);

        // Scrolling past the running line stops following too, and the
        // arrow points up to it.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QVERIFY(!commands()->followAction()->isChecked());
        clockAt(2 * 131);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::Above);

        // The caret put back onto the running line follows again.
        view()->setTextCursor(QTextCursor(view()->document()->findBlockByNumber(131)));
        QVERIFY(commands()->followAction()->isChecked());
        clockAt(2 * 132);
        QCOMPARE(markedLine(), 132);
        QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::None);
        QCOMPARE(view()->textCursor().blockNumber(), 131);

        // Unchecking the menu item stops following; the next play follows.
        commands()->followAction()->trigger();
        QVERIFY(!commands()->followAction()->isChecked());
        commands()->stopAction()->trigger();
        QCOMPARE(margin->runningLine(), -1);
        QCOMPARE(margin->runningLineBeyond(), LineNumberMargin::Beyond::None);
        QVERIFY(!commands()->followAction()->isEnabled());
        commands()->playFromStartAction()->trigger();
        QVERIFY(commands()->followAction()->isChecked());
    }

    void thePreviewSaysWhenPlaybackIsPaused()
    {
        commands()->playFromStartAction()->trigger();
        clockAt(3.5);
        QCOMPARE(preview()->caption(), QString("再生中: 3 行目の画面"));
        commands()->pauseAction()->trigger();
        QCOMPARE(preview()->caption(), QString("一時停止中: 3 行目の画面"));
        commands()->pauseAction()->trigger();
        QCOMPARE(preview()->caption(), QString("再生中: 3 行目の画面"));
    }

    // Playback ends with the later of the script's last event and the
    // song's, not at the song's end-of-track marker a beat or more after
    // it; the caret goes to the script's last line, not to the empty line
    // after its last line end, which stands where the script goes on.
    void playbackEndsWithTheLastEventOfTheScriptOrTheSong_data()
    {
        // The song's only note (half a second long at 120 bpm), where its
        // track ends, when playback ends, and the line running then.
        QTest::addColumn<int>("noteTick");
        QTest::addColumn<int>("trackEnd");
        QTest::addColumn<double>("endSeconds");
        QTest::addColumn<int>("runningAtEnd");
        QTest::newRow("the song's last event") << 6240 << 7200 << 7.0 << 5;
        QTest::newRow("the script's last event") << 0 << 5760 << 5.0 << 4;
    }
    void playbackEndsWithTheLastEventOfTheScriptOrTheSong()
    {
        QFETCH(int, noteTick);
        QFETCH(int, trackEnd);
        QFETCH(double, endSeconds);
        QFETCH(int, runningAtEnd);
        m_session = std::make_unique<EditorSession>(kScript + "\r\n");
        QVERIFY(m_session->start());
        playback()->useEnvironment(withoutDevice(m_clock));
        const QString song =
            besideScript("music.mid", MidiSong(480).tempo(0, 120).note(noteTick, 480).endAt(trackEnd).bytes());
        answerFileDialogsWith(song);
        menuItem("曲を選択(&M)...")->trigger();
        QCOMPARE(playback()->song().path, song);

        commands()->playFromStartAction()->trigger();
        clockAt(endSeconds - 0.01);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Playing);
        // The synthesizer's player moves in blocks of samples, a
        // millisecond or two behind the clock.
        clockAt(endSeconds + 0.01);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Stopped);
        QCOMPARE(playback()->player().position(), qint64(endSeconds * 960));
        QCOMPARE(playback()->runningLine(), runningAtEnd);
        QCOMPARE(view()->textCursor().blockNumber(), 4);
    }

    void stoppingPutsTheCaretOnTheRunningLine()
    {
        commands()->playFromStartAction()->trigger();
        clockAt(3.5);
        QCOMPARE(markedLine(), 2);
        pressKey(Qt::Key_Escape);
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

    void openingAnotherScriptStopsWithoutMovingItsCaret()
    {
        commands()->playFromStartAction()->trigger();
        clockAt(3.5);
        QVERIFY(frame()->OpenDocumentFile(besideScript("other.wrd", "one\r\ntwo\r\nthree\r\nfour")));
        QCOMPARE(playback()->player().state(), SongPlayer::State::Stopped);
        QCOMPARE(markedLine(), -1);
        QCOMPARE(view()->textCursor().blockNumber(), 0);
        QVERIFY(!preview()->showsPlayback());
    }

    void f5PlaysFromTheCaretsLine()
    {
        view()->setTextCursor(QTextCursor(view()->document()->findBlockByNumber(2)));
        pressKey(Qt::Key_F5);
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

    void aChosenSongTimesTheScriptAndIsRemembered()
    {
        // 240 bpm: every step takes half as long as on the clock.
        const QString song = besideScript("music.mid", MidiSong(480).tempo(0, 240).note(0, 480).endAt(7680).bytes());
        answerFileDialogsWith(song);
        menuItem("曲を選択(&M)...")->trigger();
        QVERIFY(m_session->messages().shown.isEmpty());
        QCOMPARE(playback()->song().path, song);
        QVERIFY(m_session->settings().contains("[Songs]"));
        commands()->playFromStartAction()->trigger();
        clockAt(1.6);
        QCOMPARE(markedLine(), 2);
        commands()->stopAction()->trigger();

        // A file that is no song is refused, and the song stays.
        const QString notASong = besideScript("notes.mid", "not a MIDI file");
        answerFileDialogsWith(notASong);
        menuItem("曲を選択(&M)...")->trigger();
        QCOMPARE(m_session->messages().shown.size(), 1);
        QVERIFY(m_session->messages().shown.first().text.contains(notASong));
        QCOMPARE(playback()->song().path, song);

        restart();
        QCOMPARE(playback()->song().path, song);
        QCOMPARE(playback()->song().origin, ScriptSong::Origin::Chosen);
    }

    void aSongBesideTheScriptThatCannotBeReadIsNamedInTheStatusBar()
    {
        const QString song = besideScript("song.mid", "MThd, but no more");
        restart();
        QVERIFY(playback()->song().path.isEmpty());
        QVERIFY(frame()->statusBar()->currentMessage().contains(song));
        QCOMPARE(frame()->statusBar()->currentMessage(), QString(playback()->songError()).replace('\n', ' '));
        // It plays on the clock.
        commands()->playFromStartAction()->trigger();
        QCOMPARE(playback()->player().silenceReason(), messages::kNoSong.arg(120));
    }

    void aDamagedSongBesideTheScriptPlaysAsFarAsItGoesAndSaysSoOnce()
    {
        // 96 ticks a quarter at 240 bpm; cut inside the end of the note at
        // tick 384 (1 s), so that the song ends there. Line 3 runs at tick
        // 576, the script ends at 960 (2.5 s).
        m_session = std::make_unique<EditorSession>(kScript);
        const QByteArray whole = MidiSong(96).tempo(0, 240).note(0, 96).note(384, 96).endAt(1536).bytes();
        const QString song = besideScript("song.mid", whole.chopped(7));
        QVERIFY(m_session->launch());
        QSignalSpy said(frame()->statusBar(), &QStatusBar::messageChanged);
        playback()->useEnvironment(withoutDevice(m_clock));
        QTRY_VERIFY(!playback()->isReadingSong());
        QCOMPARE(playback()->song().path, song);
        QVERIFY(playback()->songError().isEmpty());
        const QString damage = playback()->songDamage();
        QVERIFY2(damage.contains(song) && damage.contains(QStringLiteral("ﾄﾗｯｸ 1 は 0:01.0 で終わります")),
                 qPrintable(damage));
        QCOMPARE(frame()->statusBar()->currentMessage(), damage);
        QCOMPARE(playback()->timeline().lineTick(2), std::optional<std::int64_t>(576));

        // The synthesizer plays it (it would give up the file as it is
        // at once); playback goes on past it to the script's end.
        commands()->playFromStartAction()->trigger();
        clockAt(0.9);
        QVERIFY(playback()->player().silenceReason() != messages::kSynthEndedEarly);
        QVERIFY(playback()->player().position() > 300);
        clockAt(2.0);
        QCOMPARE(markedLine(), 2);
        clockAt(2.5);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Stopped);
        commands()->playFromStartAction()->trigger();
        clockAt(3.0);
        commands()->stopAction()->trigger();

        // Said once, as the song came in; not at each play.
        const auto saidDamage = std::count_if(said.begin(), said.end(),
                                              [&](const QList<QVariant> &told) { return told.at(0) == damage; });
        QCOMPARE(saidDamage, 1);
    }

    void aChosenSoundFontThatIsGoneIsToldAndAnotherOffered()
    {
        const QString gone = QFileInfo(m_session->scriptPath()).absoluteDir().filePath("gone.sf2");
        QVERIFY(PlaybackSettings(m_session->profile()).setSoundFontPath(gone));
        restart();
        auto *offer = frame()->statusBar()->findChild<QToolButton *>("chooseAnotherSoundFont");
        QVERIFY(offer && offer->isVisible());
        const QString said = frame()->statusBar()->currentMessage();
        QVERIFY2(said.contains(messages::kChosenSoundFontMissing.arg(QDir::toNativeSeparators(gone))), qPrintable(said));
        QVERIFY2(said.endsWith(messages::kChooseAnotherSoundFont), qPrintable(said));

        // Said once; the offer stays while the file is missing.
        frame()->statusBar()->clearMessage();
        commands()->playFromStartAction()->trigger();
        QVERIFY(frame()->statusBar()->currentMessage().isEmpty());
        QVERIFY(offer->isVisible());
        commands()->stopAction()->trigger();

        // The offer opens the menu's dialog; what is chosen there is kept.
        const QString font = besideScript("font.sf2", QByteArray("RIFF\0\0\0\0sfbk", 12));
        answerFileDialogsWith(font);
        QTest::mouseClick(offer, Qt::LeftButton);
        QCOMPARE(playback()->soundFontPath(), font);
        QVERIFY(!offer->isVisible());
        restart();
        QCOMPARE(playback()->soundFontPath(), font);
        QVERIFY(!frame()->statusBar()->findChild<QToolButton *>("chooseAnotherSoundFont")->isVisible());
    }

    void theSoundFontLoadsOnceASongIsInAndThePlayStartsAtOnce()
    {
        auto gate = std::make_shared<SoundFontGate>();
        const auto openAtTheEnd = useGatedSoundFont(gate);
        answerFileDialogsWith(besideScript("music.mid", MidiSong(480).note(0, 480).endAt(7680).bytes()));
        menuItem("曲を選択(&M)...")->trigger();
        QTRY_COMPARE(frame()->statusBar()->currentMessage(), messages::kLoadingSoundFont);
        QVERIFY(!playback()->isActive());
        gate->open();
        QTRY_VERIFY(!playback()->player().isLoadingSoundFont());
        QVERIFY(frame()->statusBar()->currentMessage().isEmpty());

        commands()->playFromStartAction()->trigger();
        QVERIFY(playback()->player().silenceReason().isEmpty());
        QCOMPARE(playback()->player().audioDriverName(), QString("test"));
        clockAt(1.0);
        QCOMPARE(markedLine(), 1);
        QCOMPARE(gate->loads.load(), 1);
    }

    // The damaged song's note, said as the song comes in, is not lost to
    // the sound font's loading that follows it.
    void aSongsNoteStaysInSightWhileTheSoundFontLoads()
    {
        auto gate = std::make_shared<SoundFontGate>();
        const auto openAtTheEnd = useGatedSoundFont(gate);
        const QByteArray whole = MidiSong(480).note(0, 480).note(1920, 480).endAt(7680).bytes();
        answerFileDialogsWith(besideScript("damaged.mid", whole.chopped(7)));
        menuItem("曲を選択(&M)...")->trigger();
        const QString damage = playback()->songDamage();
        QVERIFY(!damage.isEmpty());
        QTRY_COMPARE(frame()->statusBar()->currentMessage(), messages::kLoadingSoundFont + QStringLiteral("  ") + damage);
        gate->open();
        QTRY_VERIFY(!playback()->player().isLoadingSoundFont());
        QCOMPARE(frame()->statusBar()->currentMessage(), damage);
    }

    void theTempoWithoutASongIsTypedAndKept()
    {
        // The dialog opens modal; the user types 60 into it and presses Enter.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *spin = dialog->findChild<QSpinBox *>();
            spin->selectAll();
            QTest::keyClicks(spin, "60");
            QTest::keyClick(spin, Qt::Key_Return);
        });
        menuItem("曲がないときのﾃﾝﾎﾟ(&E)...")->trigger();
        QVERIFY(m_session->settings().contains("Tempo=60"));
        commands()->playFromStartAction()->trigger();
        QCOMPARE(playback()->player().silenceReason(), messages::kNoSong.arg(60));
        clockAt(3.5);
        QCOMPARE(markedLine(), 1);
        clockAt(6.0);
        QCOMPARE(markedLine(), 2);
    }

    void aLargeScriptIsTimedWhenFirstPlayed()
    {
        // More lines than are timed as they are opened: a bar each, on the
        // clock, the first of them told apart.
        QByteArray script = "@wmode(0)\r\n";
        for (int line = 1; line < 2 * DocumentTimeline::kLinesTimedAtOnce; ++line)
            script += "A\r\n";
        m_session = std::make_unique<EditorSession>(script);
        QVERIFY(m_session->start());
        playback()->useEnvironment(withoutDevice(m_clock));
        const int last = view()->document()->blockCount() - 2;
        view()->setTextCursor(QTextCursor(view()->document()->findBlockByNumber(last)));
        pressKey(Qt::Key_F5);
        QCOMPARE(markedLine(), last);
        QCOMPARE(playback()->player().position(), qint64(last) * 1920);
    }

    void theStrictSettingTimesTheScriptAgainAndIsKept()
    {
        m_session = std::make_unique<EditorSession>("@wait(2,0)\r\nA\r\n@wait(3,96)\r\nB");
        QVERIFY(m_session->start());
        auto *margin = view()->findChild<LineNumberMargin *>();
        commands()->lineTimesAction()->trigger();
        QCOMPARE(margin->timeShown(1), QString("2:1"));
        QCOMPARE(margin->timeShown(3), QString("3:3"));
        // A @wait line takes its own step in the strict setting.
        menuItem("ﾌﾟﾚｰﾔｰの厳密ﾓｰﾄﾞで計る(&R)")->trigger();
        QVERIFY(commands()->strictAction()->isChecked());
        QCOMPARE(margin->timeShown(1), QString("3:1"));
        QCOMPARE(margin->timeShown(3), QString("4:3"));
        QVERIFY(m_session->settings().contains("Strict=1"));
        restart();
        QVERIFY(commands()->strictAction()->isChecked());
        QCOMPARE(playback()->barBeatOfLine(3), QString("4:3"));
    }

    void theMarginShowsEachLinesBarAndBeat()
    {
        auto *margin = view()->findChild<LineNumberMargin *>();
        QVERIFY(margin);
        const int narrow = margin->width();
        QCOMPARE(margin->timeShown(1), QString());
        commands()->lineTimesAction()->trigger();
        QVERIFY(margin->width() > narrow);
        const QStringList times{"1:1", "1:1", "2:3", "3:3", "3:3"};
        for (int line = 0; line < times.size(); ++line)
            QCOMPARE(margin->timeShown(line), times[line]);
        // An edit times the lines again.
        QTextCursor start(view()->document());
        start.insertText("X\n");
        QCOMPARE(margin->timeShown(0), QString("1:1"));
        QCOMPARE(margin->timeShown(2), QString("2:1"));
        QCOMPARE(margin->timeShown(3), QString("3:3"));
        QVERIFY(m_session->settings().contains("barBeat=1"));
        restart();
        QVERIFY(view()->findChild<LineNumberMargin *>()->timesShown());
    }

    // A @wait that a later one overrides before anything runs holds
    // nothing back: the margin, a play from its line and the mark go on
    // at bar 3, where B runs.
    void aWaitOverriddenBeforeAnythingRunsHoldsNothingBack()
    {
        m_session = std::make_unique<EditorSession>("@wait(2,0)\r\nA\r\n@wait(4,0)\r\n@wait(3,0)\r\nB\r\nC");
        QVERIFY(m_session->start());
        playback()->useEnvironment(withoutDevice(m_clock));
        auto *margin = view()->findChild<LineNumberMargin *>();
        commands()->lineTimesAction()->trigger();
        const QStringList times{"2:1", "2:1", "3:1", "3:1", "3:1", "4:1"};
        for (int line = 0; line < times.size(); ++line)
            QCOMPARE(margin->timeShown(line), times[line]);
        view()->setTextCursor(QTextCursor(view()->document()->findBlockByNumber(2)));
        pressKey(Qt::Key_F5);
        QCOMPARE(playback()->player().position(), 3840);
        QCOMPARE(markedLine(), 4);
    }

    void aLargeSongIsReadAfterTheWindowIsUp()
    {
        m_session = std::make_unique<EditorSession>(kScript);
        const QString song = besideScript("song.mid", largestSong());
        QVERIFY(QFileInfo(song).size() > midi::kSongByteLimit - 64);
        QVERIFY(m_session->launch());
        // Up before the song is in: the window, the script, typing, and the
        // lines timed on the clock meanwhile.
        QVERIFY(frame()->isVisible());
        QVERIFY(playback()->isReadingSong());
        QVERIFY(playback()->song().path.isEmpty());
        QCOMPARE(view()->document()->blockCount(), 5);
        view()->moveCursor(QTextCursor::End);
        QTest::keyClicks(view(), "G");
        QCOMPARE(view()->document()->lastBlock().text(), QString("EFG"));
        auto *margin = view()->findChild<LineNumberMargin *>();
        commands()->lineTimesAction()->trigger();
        QCOMPARE(margin->timeShown(2), QString("2:3"));
        QVERIFY(QTest::qWaitForWindowExposed(frame()));

        // In, the song times the lines in its 3/4: line 3, three half
        // notes in, begins the third bar.
        QTRY_VERIFY_WITH_TIMEOUT(!playback()->isReadingSong(), 60'000);
        QCOMPARE(playback()->song().path, song);
        QVERIFY(playback()->songError().isEmpty());
        QCOMPARE(margin->timeShown(2), QString("3:1"));
        QVERIFY(m_session->messages().shown.isEmpty());
    }

    void aPlayStartedBeforeTheSongIsInStartsWithIt()
    {
        // 96 ticks a quarter: line 3 runs at tick 576 of the song, at 2880
        // of the clock.
        m_session = std::make_unique<EditorSession>(kScript);
        const QString song = besideScript("song.mid", MidiSong(96).tempo(0, 240).note(0, 96).endAt(1536).bytes());
        QVERIFY(m_session->launch());
        playback()->useEnvironment(withoutDevice(m_clock));
        QVERIFY(playback()->playFromLine(2));
        QCOMPARE(playback()->player().silenceReason(), messages::kLoadingSong);
        QCOMPARE(playback()->player().position(), 2880);
        QVERIFY(commands()->stopAction()->isEnabled());

        QTRY_VERIFY(!playback()->isReadingSong());
        QCOMPARE(playback()->song().path, song);
        QCOMPARE(playback()->player().state(), SongPlayer::State::Playing);
        QCOMPARE(playback()->player().position(), 576);
        QCOMPARE(markedLine(), 2);
        QVERIFY(playback()->player().silenceReason() != messages::kLoadingSong);
    }

    void aSongOverTheLimitsIsNamedAndTheScriptStaysOpen_data()
    {
        QTest::addColumn<QByteArray>("song");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("limit");
        QTest::newRow("events") << songOverTheEventLimit() << qint64(0) << QString("1,000,000 個まで");
        // The file is made that large by growing it: its end reads as zeros.
        QTest::newRow("bytes") << MidiSong(480).note(0, 480).bytes() << midi::kSongByteLimit + 1
                               << QString("32 MiB まで");
    }
    void aSongOverTheLimitsIsNamedAndTheScriptStaysOpen()
    {
        QFETCH(QByteArray, song);
        QFETCH(qint64, size);
        QFETCH(QString, limit);
        m_session = std::make_unique<EditorSession>(kScript);
        const QString path = besideScript("song.mid", song);
        if (size > 0)
            QVERIFY(QFile::resize(path, size));
        QVERIFY(m_session->launch());
        QTRY_VERIFY(!playback()->isReadingSong());
        QVERIFY(playback()->song().path.isEmpty());
        QVERIFY2(playback()->songError().contains(limit), qPrintable(playback()->songError()));
        QVERIFY(frame()->statusBar()->currentMessage().contains(path));
        QVERIFY(frame()->statusBar()->currentMessage().contains(limit));
        // The script is open, timed on the clock.
        QCOMPARE(view()->document()->blockCount(), 5);
        QCOMPARE(playback()->barBeatOfLine(2), QString("2:3"));
    }
};

QTEST_MAIN(PlaybackWindowTest)
#include "playback_window_test.moc"

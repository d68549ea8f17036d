#include "playback_commands.h"

#include "command_texts.h"
#include "line_number_margin.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "playback_controller.h"
#include "playback_texts.h"
#include "profile.h"
#include "running_line_mark.h"
#include "screen_preview_pane.h"
#include "script_pictures.h"
#include "sound_font_choice.h"
#include "toolbar_icons.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace narumo {
namespace {

// How long a note about a choice stays in the status bar.
constexpr int kNoteMilliseconds = 8000;

const QString kViewSection = QStringLiteral("VIEW");
const QString kLineTimesKey = QStringLiteral("barBeat");

} // namespace

PlaybackCommands::PlaybackCommands(QMainWindow *window, PlaybackController *controller, CNarumoView *view,
                                   CNarumoDoc *document)
    : QObject(window)
    , m_window(window)
    , m_controller(controller)
    , m_view(view)
    , m_document(document)
    , m_mark(new RunningLineMark(view))
{
    m_chooseFile = [window](const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(window, title, folder, filter);
    };
    createActions();
    m_soundFontOffer = new QToolButton;
    m_soundFontOffer->setObjectName(QStringLiteral("chooseAnotherSoundFont"));
    m_soundFontOffer->setDefaultAction(m_chooseSoundFont);
    m_soundFontOffer->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_soundFontOffer->setAutoRaise(true);
    m_soundFontOffer->hide();
    m_window->statusBar()->addPermanentWidget(m_soundFontOffer);
    connect(m_controller, &PlaybackController::momentChanged, m_mark,
            [this](const PlayedMoment &moment) { m_mark->mark(moment.runningLine); });
    connect(m_controller, &PlaybackController::stoppedAt, m_mark, &RunningLineMark::endAt);
    connect(m_controller, &PlaybackController::stateChanged, this, &PlaybackCommands::showState);
    // The sound font chosen may go while the editor runs (a removed
    // package, an unmounted disk): looked at again at each play.
    connect(m_controller, &PlaybackController::stateChanged, this, [this](SongPlayer::State state) {
        if (state == SongPlayer::State::Playing)
            offerAnotherSoundFont();
    });
    // A song beside the script that cannot be read: the script plays on
    // the clock, and the user is told why. A damaged one plays as far as it
    // reads: the user is told where it breaks off as it comes in, and not
    // at each play.
    connect(m_controller, &PlaybackController::songChanged, this, [this] {
        const QString note =
            m_controller->songError().isEmpty() ? m_controller->songDamage() : m_controller->songError();
        if (!note.isEmpty())
            m_window->statusBar()->showMessage(QString(note).replace(u'\n', u' '), kNoteMilliseconds);
    });
    // The sound font loads for seconds before the first play can sound:
    // the status bar says so while it does, even when nothing plays yet.
    // A note in sight as the load begins (a damaged song, said as it came
    // in) stays beside it, and is shown alone again once the load is done:
    // it is said once, and must not be lost to the loading.
    connect(m_controller, &PlaybackController::soundFontLoadingChanged, this, [this](bool loading) {
        QStatusBar *statusBar = m_window->statusBar();
        const QString shown = statusBar->currentMessage();
        if (loading) {
            if (!shown.startsWith(messages::kLoadingSoundFont))
                m_noteBesideLoading = shown;
            statusBar->showMessage(m_noteBesideLoading.isEmpty()
                                       ? messages::kLoadingSoundFont
                                       : messages::kLoadingSoundFont + QStringLiteral("  ") + m_noteBesideLoading);
        } else if (shown.startsWith(messages::kLoadingSoundFont)) {
            if (m_noteBesideLoading.isEmpty())
                statusBar->clearMessage();
            else
                statusBar->showMessage(m_noteBesideLoading, kNoteMilliseconds);
        }
        if (!loading)
            m_noteBesideLoading.clear();
    });
    // The title changes with the file's name (and with the modified mark,
    // which the controller passes over).
    connect(m_document, &CNarumoDoc::titleChanged, m_controller,
            [this] { m_controller->setScriptPath(m_document->GetPathName()); });
    m_controller->setScriptPath(m_document->GetPathName());
    showState();
    offerAnotherSoundFont();
}

QAction *PlaybackCommands::command(const texts::CommandText &text, std::function<void()> run,
                                   const QIcon &icon)
{
    QAction *action = texts::createCommandAction(text, this);
    action->setIcon(icon);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

void PlaybackCommands::createActions()
{
    PlaybackController *playback = m_controller;
    m_fromStart = command(texts::kPlayFromStart, [playback] { playback->playFromStart(); }, icons::playFromStart());
    m_fromCaret = command(texts::kPlayFromCaret, [this] { playFromCaret(); }, icons::play());
    m_fromCaret->setShortcut(QKeySequence(Qt::Key_F5));
    m_pause = command(texts::kPlayPause, [playback] { playback->togglePause(); }, icons::pause());
    m_pause->setCheckable(true);
    // Esc stops only while something plays: otherwise the key is the
    // view's and the dialogs' as before.
    m_stop = command(texts::kPlayStop, [playback] { playback->stop(); }, icons::stop());
    m_stop->setShortcut(QKeySequence(Qt::Key_Escape));
    // F6, beside F5 that plays: the view goes back to the running line
    // after the user moved it away.
    m_follow = texts::createCommandAction(texts::kPlayFollow, this);
    m_follow->setShortcut(QKeySequence(Qt::Key_F6));
    m_follow->setCheckable(true);
    m_follow->setChecked(m_mark->isFollowing());
    connect(m_follow, &QAction::toggled, m_mark, &RunningLineMark::setFollowing);
    connect(m_mark, &RunningLineMark::followingChanged, m_follow, &QAction::setChecked);
    m_barBack = command(texts::kPlayBarBack, [playback] { playback->stepBars(-1); }, icons::barBack());
    m_barForward = command(texts::kPlayBarForward, [playback] { playback->stepBars(1); }, icons::barForward());
    m_chooseSong = command(texts::kPlayChooseSong, [this] { chooseSong(); });
    m_chooseSoundFont = command(texts::kPlayChooseSoundFont, [this] { chooseSoundFont(); });
    m_tempo = command(texts::kPlayTempo, [this] { chooseTempo(); });
    // The player's strict setting, for authors whose listeners play with it.
    m_strict = texts::createCommandAction(texts::kPlayStrict, this);
    m_strict->setCheckable(true);
    m_strict->setChecked(playback->strictPlayer());
    connect(m_strict, &QAction::toggled, playback, &PlaybackController::setStrictPlayer);
}

void PlaybackCommands::fillMenu(QMenu *menu)
{
    menu->addActions({m_fromStart, m_fromCaret, m_pause, m_stop, m_follow});
    menu->addSeparator();
    menu->addActions({m_barBack, m_barForward});
    menu->addSeparator();
    menu->addActions({m_chooseSong, m_chooseSoundFont, m_tempo, m_strict});
}

void PlaybackCommands::addToToolBar(QToolBar *toolBar)
{
    toolBar->addActions({m_fromStart, m_fromCaret, m_pause, m_stop, m_barBack, m_barForward});
}

void PlaybackCommands::followInPreview(ScreenPreviewPane *preview)
{
    connect(m_controller, &PlaybackController::momentChanged, preview, &ScreenPreviewPane::showPlayedMoment);
    connect(m_controller, &PlaybackController::stoppedAt, preview, &ScreenPreviewPane::followCaret);
    connect(m_controller, &PlaybackController::timesChanged, preview, &ScreenPreviewPane::timingChanged);
    connect(m_controller, &PlaybackController::stateChanged, preview, [preview](SongPlayer::State state) {
        preview->setPlaybackPaused(state == SongPlayer::State::Paused);
    });
    // Pictures are looked for beside the song and where the player runs,
    // which the script's folder stands for.
    const auto tellFiles = [this, preview] {
        preview->pictures()->setFiles(m_document->GetPathName(), m_controller->song().path);
    };
    connect(m_controller, &PlaybackController::songChanged, preview, tellFiles);
    connect(m_document, &CNarumoDoc::titleChanged, preview, tellFiles);
    tellFiles();
}

void PlaybackCommands::markRunningLineIn(LineNumberMargin *margin)
{
    connect(m_mark, &RunningLineMark::markedLineChanged, margin,
            [margin](int line) { margin->setRunningLine(line, RunningLineMark::background()); });
}

void PlaybackCommands::showLineTimesIn(LineNumberMargin *margin, Profile &profile)
{
    margin->setLineTimes([controller = m_controller](int line) { return controller->barBeatOfLine(line); },
                         [controller = m_controller] { return controller->widestBarBeat(); });
    connect(m_controller, &PlaybackController::timesChanged, margin, [margin] {
        if (margin->timesShown())
            margin->timesChanged();
    });
    m_lineTimes = texts::createCommandAction(texts::kViewLineTimes, this);
    m_lineTimes->setCheckable(true);
    m_lineTimes->setChecked(profile.readInt(kViewSection, kLineTimesKey, 0) != 0);
    margin->setTimesShown(m_lineTimes->isChecked());
    connect(m_lineTimes, &QAction::toggled, margin, [margin, &profile](bool shown) {
        margin->setTimesShown(shown);
        profile.writeInt(kViewSection, kLineTimesKey, shown ? 1 : 0);
    });
}

void PlaybackCommands::showState()
{
    const SongPlayer::State state = m_controller->player().state();
    const bool active = state != SongPlayer::State::Stopped;
    m_pause->setEnabled(active);
    m_pause->setChecked(state == SongPlayer::State::Paused);
    m_stop->setEnabled(active);
    m_follow->setEnabled(active);
}

void PlaybackCommands::playFromCaret()
{
    const int line = m_view->textCursor().blockNumber();
    if (!m_controller->playFromLine(line))
        m_window->statusBar()->showMessage(QString::fromUtf16(texts::kLineNeverRuns).arg(line + 1), kNoteMilliseconds);
}

QString PlaybackCommands::scriptFolder() const
{
    const QString script = m_document->GetPathName();
    return script.isEmpty() ? QString() : QFileInfo(script).absolutePath();
}

void PlaybackCommands::chooseSong()
{
    const QString folder = m_controller->song().path.isEmpty() ? scriptFolder()
                                                               : QFileInfo(m_controller->song().path).absolutePath();
    const QString path =
        m_chooseFile(texts::tooltipOf(texts::kPlayChooseSong), folder, QString::fromUtf16(texts::kSongFilter));
    if (path.isEmpty())
        return;
    if (!m_controller->chooseSong(path))
        frame::messageBox(m_window, m_controller->songError(), {}, frame::MessageButtons::Ok, frame::MessageIcon::Warning);
}

void PlaybackCommands::chooseSoundFont()
{
    const QString current = m_controller->soundFontPath();
    const QString path = m_chooseFile(texts::tooltipOf(texts::kPlayChooseSoundFont),
                                      current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                      QString::fromUtf16(texts::kSoundFontFilter));
    if (path.isEmpty())
        return;
    if (!isSoundFontFile(path)) {
        frame::messageBox(m_window, messages::kChosenSoundFontMissing.arg(path), {}, frame::MessageButtons::Ok,
                          frame::MessageIcon::Warning);
        return;
    }
    m_window->statusBar()->showMessage(m_controller->setSoundFont(path), kNoteMilliseconds);
    offerAnotherSoundFont();
}

void PlaybackCommands::offerAnotherSoundFont()
{
    const bool missing = m_controller->chosenSoundFontMissing();
    m_soundFontOffer->setVisible(missing);
    if (!missing || m_toldMissingSoundFont == m_controller->soundFontPath())
        return;
    m_toldMissingSoundFont = m_controller->soundFontPath();
    const QString replaced = m_controller->soundFontDescription().replace(u'\n', u' ');
    m_window->statusBar()->showMessage(replaced + u' ' + messages::kChooseAnotherSoundFont, kNoteMilliseconds);
}

void PlaybackCommands::chooseTempo()
{
    bool ok = false;
    const int tempo = QInputDialog::getInt(m_window, texts::tooltipOf(texts::kPlayTempo),
                                           QString::fromUtf16(texts::kTempoPrompt), m_controller->tempoWithoutSong(),
                                           PlaybackSettings::kMinimumTempo, PlaybackSettings::kMaximumTempo, 1, &ok);
    if (ok)
        m_controller->setTempoWithoutSong(tempo);
}

} // namespace narumo

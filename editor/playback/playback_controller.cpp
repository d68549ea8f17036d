/*
 * Ties the player, the song and the document's timeline together. The constructor makes a player
 * and then a timeline timed against that player's timing. Each song change (read, chosen, cleared,
 * or a new tempo) stops playback and sets the timeline's song. Ends and moments are kept up to
 * date only while playing or paused. A play started while the song is read stays active, and
 * songRead restarts it from the remembered line.
 */
#include "playback_controller.h"

#include "sound_font_choice.h"

#include <QTextDocument>

#include <algorithm>

namespace narumo {

// The player must exist before the timeline, which takes its first timing from m_player.
PlaybackController::PlaybackController(QTextDocument *document, Profile &profile, QObject *parent)
    : QObject(parent)
    , m_settings(profile)
    , m_reading(new SongReading(this))
{
    connect(m_reading, &SongReading::finished, this, &PlaybackController::songRead);
    // preloadSoundFontSoon restarts this single-shot timer, so several changes within 500 ms load
    // the sound font once.
    m_preload.setSingleShot(true);
    m_preload.setInterval(kPreloadDelayMilliseconds);
    // The player of the moment: a test may have put another in place.
    connect(&m_preload, &QTimer::timeout, this, [this] { m_player->preloadSoundFont(); });
    makePlayer({});
    m_timeline = new DocumentTimeline(document, m_player->timing());
    m_timeline->setStrict(m_settings.strictPlayer());
    // While stopped, the end is taken at the next play: typing pays nothing.
    connect(m_timeline, &DocumentTimeline::changed, this, &PlaybackController::timesChanged);
    // While stopped this does nothing; while playing or paused, an edit moves the end and the
    // shown moment at once.
    connect(m_timeline, &DocumentTimeline::changed, this, [this] {
        if (!isActive())
            return;
        keepEnd();
        tellMoment();
    });
}

// Both endTick and the player use this script end; the player stops at it.
void PlaybackController::keepEnd()
{
    m_scriptEnd = timeline().lastEventTick();
    m_player->setEndTick(m_scriptEnd);
}

PlaybackController::~PlaybackController() = default;

// The old player is stopped and replaced. A pending read makes the new player wait; otherwise the
// kept song is applied again, or looked for afresh when there is none.
void PlaybackController::useEnvironment(PlaybackEnvironment environment)
{
    makePlayer(std::move(environment));
    if (m_reading->isReading())
        m_player->awaitSong();
    else
        useSong(m_song.path.isEmpty() ? findSongForScript(m_scriptPath, m_settings) : m_song);
}

void PlaybackController::makePlayer(PlaybackEnvironment environment)
{
    // The constructor's call finds no player yet. Later calls stop the old player while it can
    // still report its line.
    if (m_player)
        stop();
    // The old player is destroyed here, and Qt drops its connections with it.
    m_player = std::make_unique<SongPlayer>(std::move(environment));
    m_player->setTempoWithoutSong(m_settings.tempoWithoutSong());
    m_player->setSoundFont(narumo::chooseSoundFont(m_settings.soundFontPath()).path);
    connect(m_player.get(), &SongPlayer::positionChanged, this, &PlaybackController::tellMoment);
    connect(m_player.get(), &SongPlayer::stateChanged, this, &PlaybackController::stateChanged);
    connect(m_player.get(), &SongPlayer::silenceReasonChanged, this, &PlaybackController::silenceReasonChanged);
    connect(m_player.get(), &SongPlayer::soundFontLoadingChanged, this, &PlaybackController::soundFontLoadingChanged);
    connect(m_player.get(), &SongPlayer::finished, this, [this] { emit stoppedAt(runningLine()); });
}

void PlaybackController::setScriptPath(const QString &path)
{
    if (path == m_scriptPath)
        return;
    m_scriptPath = path;
    // Another script is in the view: the line that was running is not its
    // line, and the caret stays where the new script put it.
    if (isActive()) {
        m_player->stop();
        emit stoppedAt(-1);
    }
    readSong();
}

void PlaybackController::readSong()
{
    stop();
    m_song = {};
    m_songError.clear();
    // Without a file there is nothing to look for: any read is cancelled and the script goes on
    // the clock.
    if (m_scriptPath.isEmpty()) {
        m_reading->cancel();
        useSong({});
        return;
    }
    // Until the song arrives, the timeline follows the player's timing while it waits.
    m_player->awaitSong();
    m_timeline->setSong(m_player->timing());
    m_reading->start(m_scriptPath, m_settings.songChosenFor(m_scriptPath));
}

void PlaybackController::songRead(const ScriptSongRead &result)
{
    // Still active here means a play was started while the song was being read.
    const bool waited = isActive();
    if (result.read.song) {
        m_song = result.song;
        m_timeline->setSong(result.read.song->timing);
    } else {
        // A song that cannot be read leaves the script on the clock; the
        // reason is kept for the status bar.
        m_song = {};
        m_songError = result.read.error;
        m_timeline->setSong(midi::SongTiming::clock(m_settings.tempoWithoutSong()));
    }
    // A play that waited starts now, from its line as the song times it.
    qint64 tick = 0;
    // The awaited line is timed by the new song; a line past the end starts from tick 0, as does a
    // play from the start.
    if (waited && m_lineAwaitingSong)
        tick = timeline().lineTick(*m_lineAwaitingSong).value_or(0);
    // The end is set before takeSong, so the restarted play already knows where to stop.
    if (waited)
        keepEnd();
    m_player->takeSong(result.read, tick);
    if (waited)
        tellMoment();
    preloadSoundFontSoon();
    emit songChanged();
}

void PlaybackController::useSong(const ScriptSong &song)
{
    stop();
    m_song = song;
    m_songError.clear();
    // A song that cannot be read leaves the script on the clock; the
    // reason is kept for the status bar (songError).
    if (song.path.isEmpty() || !m_player->setSong(song.path)) {
        // An empty path means no song, without an error.
        if (!song.path.isEmpty())
            m_songError = m_player->errorString();
        m_player->clearSong();
        m_song = {};
    }
    m_timeline->setSong(m_player->timing());
    preloadSoundFontSoon();
    emit songChanged();
}

bool PlaybackController::chooseSong(const QString &path)
{
    stop();
    const bool wasReading = m_reading->isReading();
    m_reading->cancel();
    // On failure the earlier state comes back, by reading again if the read was cancelled; the
    // error is set afterwards because both paths clear it.
    if (!m_player->setSong(path)) {
        // The song that was chosen before stays, or is still looked for.
        const QString error = m_player->errorString();
        if (wasReading)
            readSong();
        else
            useSong(m_song);
        m_songError = error;
        return false;
    }
    m_song = {path, ScriptSong::Origin::Chosen};
    m_songError.clear();
    // Only a script with a file has a choice remembered for it.
    if (!m_scriptPath.isEmpty())
        m_settings.setSongChosenFor(m_scriptPath, path);
    m_timeline->setSong(m_player->timing());
    preloadSoundFontSoon();
    emit songChanged();
    return true;
}

QString PlaybackController::songDamage() const
{
    const std::optional<PlaybackSong> &song = m_player->song();
    return song ? song->damage : QString();
}

QString PlaybackController::setSoundFont(const QString &path)
{
    m_settings.setSoundFontPath(path);
    const SoundFontChoice choice = narumo::chooseSoundFont(path);
    m_player->setSoundFont(choice.path);
    preloadSoundFontSoon();
    return choice.description;
}

bool PlaybackController::chosenSoundFontMissing() const
{
    const QString chosen = m_settings.soundFontPath();
    return !chosen.isEmpty() && !isSoundFontFile(chosen);
}

QString PlaybackController::soundFontDescription() const
{
    return narumo::chooseSoundFont(m_settings.soundFontPath()).description;
}

void PlaybackController::setTempoWithoutSong(int beatsPerMinute)
{
    m_settings.setTempoWithoutSong(beatsPerMinute);
    m_player->setTempoWithoutSong(m_settings.tempoWithoutSong());
    // With a song the tempo has no effect on timing, so playback goes on.
    if (!m_player->song()) {
        stop();
        m_timeline->setSong(m_player->timing());
        emit songChanged();
    }
}

void PlaybackController::setStrictPlayer(bool strict)
{
    m_settings.setStrictPlayer(strict);
    m_timeline->setStrict(strict);
}

QString PlaybackController::barBeatOfLine(int line) const
{
    const std::optional<std::int64_t> tick = timeline().lineTick(line);
    if (!tick)
        return {};
    const timeline::BarBeat at = timeline().barBeatAt(*tick);
    return QStringLiteral("%1:%2").arg(at.bar).arg(at.beat);
}

QString PlaybackController::widestBarBeat() const
{
    // As many digits as the last bar has; a beat of two digits where a
    // bar has ten beats or more.
    const timeline::BarBeat last = timeline().barBeatAt(timeline().lastEventTick());
    // A last bar of 123 with 12 beats in it gives "999:99".
    const auto bars = QString::number(last.bar).size();
    return QString(bars, u'9') + QStringLiteral(":") + QString(last.beatsInBar > 9 ? 2 : 1, u'9');
}

qint64 PlaybackController::endTick() const
{
    return std::max<qint64>(m_scriptEnd, timeline().song().lastEventTick.value_or(0));
}

void PlaybackController::playFromStart()
{
    startAt(0);
    // Reset after startAt, so a song arriving later restarts this play from the start.
    m_lineAwaitingSong.reset();
}

bool PlaybackController::playFromLine(int line)
{
    const std::optional<std::int64_t> tick = timeline().lineTick(line);
    if (!tick)
        return false;
    startAt(*tick);
    // Kept so that songRead can restart the play from this line once the song is in.
    m_lineAwaitingSong = line;
    return true;
}

void PlaybackController::startAt(qint64 tick)
{
    keepEnd();
    m_player->playFrom(tick);
    tellMoment();
}

void PlaybackController::togglePause()
{
    // While stopped nothing happens.
    if (m_player->state() == SongPlayer::State::Playing)
        m_player->pause();
    else if (m_player->state() == SongPlayer::State::Paused)
        m_player->resume();
}

void PlaybackController::stop()
{
    // The player is null only during the constructor's first makePlayer.
    if (!m_player || !isActive())
        return;
    m_player->stop();
    emit stoppedAt(runningLine());
}

void PlaybackController::stepBars(int bars)
{
    const timeline::BarGrid &grid = timeline().bars();
    // Never before bar 1: at bar 1 a step of -1 stays on 1, while at bar 5 a step of +1 goes to 6.
    const std::int64_t bar = std::max<std::int64_t>(1, grid.barAt(m_player->position()) + bars);
    m_player->seek(grid.barStart(bar));
    if (isActive())
        tellMoment();
}

void PlaybackController::preloadSoundFontSoon()
{
    // Without a song there is no sound font to load ahead.
    if (m_player->song())
        m_preload.start();
}

void PlaybackController::tellMoment()
{
    if (isActive())
        emit momentChanged(moment());
}

} // namespace narumo

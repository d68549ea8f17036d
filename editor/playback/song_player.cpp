#include "song_player.h"

#include "playback_texts.h"
#include "synth_module.h"
#include "tick_clock.h"

#include <algorithm>

namespace narumo {

SongPlayer::SongPlayer(QObject *parent) : SongPlayer(PlaybackEnvironment{}, parent) {}

SongPlayer::SongPlayer(PlaybackEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment))
{
    if (!m_environment.clock)
        m_environment.clock = std::make_shared<SteadyPlaybackClock>();
    m_refreshTimer.setInterval(kRefreshMilliseconds);
    m_refreshTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SongPlayer::refresh);
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(kReleaseMilliseconds);
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] { m_dyingSong.reset(); });
}

SongPlayer::~SongPlayer() { releaseMotion(); }

bool SongPlayer::setSong(const QString &path)
{
    stop();
    PlaybackSongRead read = readPlaybackSong(path, synth());
    m_song = std::move(read.song);
    m_error = read.error;
    return m_song.has_value();
}

void SongPlayer::clearSong()
{
    stop();
    m_song.reset();
    m_error.clear();
}

midi::SongTiming SongPlayer::timing() const
{
    return m_song ? m_song->timing : midi::SongTiming::clock(m_tempoWithoutSong);
}

void SongPlayer::playFrom(qint64 tick)
{
    tick = std::max<qint64>(tick, 0);
    releaseMotion();
    install(motionAt(tick));
    m_motion->resume();
    setPosition(tick);
    setState(State::Playing);
}

void SongPlayer::pause()
{
    if (m_state != State::Playing)
        return;
    setPosition(m_motion->advance());
    m_motion->pause();
    m_dyingSong.reset();
    setState(State::Paused);
}

void SongPlayer::resume()
{
    if (m_state != State::Paused)
        return;
    m_motion->resume();
    setState(State::Playing);
}

void SongPlayer::stop()
{
    if (m_state == State::Stopped)
        return;
    if (m_state == State::Playing)
        setPosition(m_motion->advance());
    releaseMotion();
    setSilenceReason({});
    setState(State::Stopped);
}

void SongPlayer::seek(qint64 tick)
{
    tick = std::max<qint64>(tick, 0);
    if (m_state != State::Stopped) {
        if (synthPlaysAt(tick) != m_motionIsSong || !m_motion->seek(tick))
            replaceMotion(tick);
    }
    setPosition(tick);
}

void SongPlayer::refresh()
{
    if (m_state != State::Playing)
        return;
    const qint64 tick = m_motion->advance();
    if (m_motionIsSong && songIsOverAt(tick))
        carryOnPastSong(tick);
    if (const std::optional<qint64> end = endTick(); end && tick >= *end) {
        setPosition(*end);
        finish();
        return;
    }
    setPosition(tick);
}

SynthEngine *SongPlayer::synth()
{
    if (!m_synthLookedFor) {
        m_synthLookedFor = true;
        SynthModuleLoad load = loadSynthModule(m_environment.synthModulePath);
        m_synth = std::move(load.engine);
        m_synthError = load.error;
    }
    return m_synth.get();
}

SongPlayer::Motion SongPlayer::motionAt(qint64 tick)
{
    if (!synthPlaysAt(tick))
        return clockMotionAt(tick);
    SynthEngine::SongPlay play =
        m_synth->playSong(m_song->bytes, tick, m_soundFontPath, m_environment.audioDrivers, *m_environment.clock);
    return {std::move(play.motion), true, play.audioDriverName, play.silenceReason};
}

SongPlayer::Motion SongPlayer::clockMotionAt(qint64 tick)
{
    QString reason;
    if (!m_song)
        reason = messages::kNoSong.arg(m_tempoWithoutSong);
    else if (!songIsOverAt(tick))
        reason = m_synthError;
    else // past the song there is nothing to hear: what kept it silent still holds
        reason = m_silenceReason;
    return {std::make_unique<TickClock>(*m_environment.clock, timing().tempoMap, tick), false, {}, reason};
}

bool SongPlayer::songIsOverAt(qint64 tick) const { return !m_song || tick >= m_song->timing.lengthTicks; }

bool SongPlayer::synthPlaysAt(qint64 tick) { return !songIsOverAt(tick) && synth(); }

std::optional<qint64> SongPlayer::endTick() const
{
    if (!m_song)
        return m_endTick;
    return std::max<qint64>(m_endTick.value_or(0), m_song->timing.lengthTicks);
}

void SongPlayer::install(Motion made)
{
    m_motion = std::move(made.motion);
    m_motionIsSong = made.isSong;
    m_audioDriverName = made.audioDriverName;
    setSilenceReason(made.silenceReason);
}

void SongPlayer::replaceMotion(qint64 tick)
{
    releaseMotion();
    install(motionAt(tick));
    if (m_state == State::Playing)
        m_motion->resume();
}

void SongPlayer::carryOnPastSong(qint64 tick)
{
    if (!m_audioDriverName.isEmpty()) {
        m_dyingSong = std::move(m_motion);
        m_releaseTimer.start();
    }
    install(clockMotionAt(tick));
    m_motion->resume();
}

void SongPlayer::finish()
{
    // Only the clock past the song goes: a song still dying away is left
    // to its release timer.
    m_motion.reset();
    m_motionIsSong = false;
    setSilenceReason({});
    setState(State::Stopped);
    emit finished();
}

void SongPlayer::releaseMotion()
{
    m_releaseTimer.stop();
    m_dyingSong.reset();
    m_motion.reset();
    m_motionIsSong = false;
    m_audioDriverName.clear();
}

void SongPlayer::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state == State::Playing)
        m_refreshTimer.start();
    else
        m_refreshTimer.stop();
    emit stateChanged(state);
}

void SongPlayer::setSilenceReason(const QString &reason)
{
    if (reason == m_silenceReason)
        return;
    m_silenceReason = reason;
    emit silenceReasonChanged(reason);
}

void SongPlayer::setPosition(qint64 tick)
{
    if (tick == m_position)
        return;
    m_position = tick;
    emit positionChanged(tick);
}

} // namespace narumo

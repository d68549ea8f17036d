#include "song_player.h"

#include "playback_texts.h"
#include "synth_module.h"
#include "tick_clock.h"

#include <QtConcurrent>

#include <algorithm>

namespace narumo {
namespace {

// Where playback waits while the sound font loads: the position held.
class HeldPosition final : public PlaybackMotion {
public:
    explicit HeldPosition(qint64 tick) : m_tick(tick) {}
    void pause() override {}
    void resume() override {}
    bool seek(qint64 tick) override
    {
        m_tick = tick;
        return true;
    }
    qint64 advance() override { return m_tick; }

private:
    qint64 m_tick;
};

} // namespace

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

SongPlayer::~SongPlayer()
{
    releaseMotion();
    // The engine goes with this player: a load under way ends first.
    if (m_loading)
        m_loading->waitForFinished();
}

bool SongPlayer::setSong(const QString &path)
{
    clearSong();
    takeSong(readPlaybackSong(path));
    return m_song.has_value();
}

void SongPlayer::awaitSong()
{
    clearSong();
    m_awaitingSong = true;
}

void SongPlayer::takeSong(PlaybackSongRead read, qint64 tick)
{
    const bool waited = m_awaitingSong && m_state != State::Stopped;
    if (!waited)
        stop();
    m_awaitingSong = false;
    m_song = std::move(read.song);
    m_error = read.error;
    if (waited) {
        tick = std::max<qint64>(tick, 0);
        replaceMotion(tick);
        setPosition(tick);
    }
}

void SongPlayer::clearSong()
{
    stop();
    m_awaitingSong = false;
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
    // What was heard: the buffer ahead of it still plays out.
    setPosition(heardAt(m_motion->advance()));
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
        setPosition(heardAt(m_motion->advance()));
    releaseMotion();
    setSilenceReason({});
    setState(State::Stopped);
}

void SongPlayer::seek(qint64 tick)
{
    tick = std::max<qint64>(tick, 0);
    m_motionStart = tick;
    if (m_state != State::Stopped) {
        if (m_loadWanted) // the song will start from wherever the position is then
            m_motion->seek(tick);
        else if (synthPlaysAt(tick) != m_motionIsSong || !m_motion->seek(tick))
            replaceMotion(tick);
    }
    setPosition(tick);
}

void SongPlayer::refresh()
{
    if (m_state != State::Playing)
        return;
    const qint64 tick = m_motion->advance();
    if (m_awaitingSong)
        return; // nothing ends before the song is in
    if (m_motionIsSong && songIsOverAt(tick))
        carryOnPastSong(tick);
    else if (m_motionIsSong && m_motion->hasEnded())
        carryOnWithoutSynth(tick);
    if (const std::optional<qint64> end = endTick(); end && tick >= *end) {
        setPosition(*end);
        finish();
        return;
    }
    setPosition(heardAt(tick));
}

qint64 SongPlayer::heardAt(qint64 tick) const
{
    if (m_latencySeconds <= 0)
        return tick;
    // Never before where the motion started: the sound from there is not
    // heard yet, but nothing earlier is played.
    const midi::TempoMap &tempo = m_song->timing.tempoMap;
    return std::max<qint64>(m_motionStart, tempo.tickAt(tempo.secondsAt(tick) - m_latencySeconds));
}

SynthEngine *SongPlayer::synth()
{
    if (!m_synthLookedFor) {
        m_synthLookedFor = true;
        if (m_environment.synthEngine) {
            m_synth = m_environment.synthEngine();
            return m_synth.get();
        }
        SynthModuleLoad load = loadSynthModule(m_environment.synthModulePath);
        m_synth = std::move(load.engine);
        m_synthError = load.error;
    }
    return m_synth.get();
}

SongPlayer::Motion SongPlayer::motionAt(qint64 tick)
{
    if (m_awaitingSong)
        return {std::make_unique<HeldPosition>(tick), false, {}, messages::kLoadingSong};
    if (!synthPlaysAt(tick))
        return clockMotionAt(tick);
    if (m_loading || m_synth->loadsSoundFontFirst(m_soundFontPath, m_environment.audioDrivers)) {
        loadInBackground(tick);
        return {std::make_unique<HeldPosition>(tick), false, {}, messages::kLoadingSoundFont};
    }
    SynthEngine::SongPlay play =
        m_synth->playSong(m_song->bytes, tick, m_soundFontPath, m_environment.audioDrivers, *m_environment.clock);
    return {std::move(play.motion), true, play.audioDriverName, play.silenceReason, play.latencySeconds};
}

void SongPlayer::loadInBackground(qint64 tick)
{
    m_loadWanted = true;
    if (m_loading)
        return; // the play under way will do, moved to the position
    startLoading([synth = m_synth.get(), song = m_song->bytes, tick, soundFont = m_soundFontPath,
                  drivers = m_environment.audioDrivers, clock = m_environment.clock] {
        return synth->playSong(song, tick, soundFont, drivers, *clock);
    });
}

void SongPlayer::preloadSoundFont()
{
    // Only while nothing plays on the synthesizer: another sound font
    // takes a new one in place of the one a motion may be running on.
    if (m_loading || m_motion || m_dyingSong || !m_song || !synthPlaysAt(0) ||
        !m_synth->loadsSoundFontFirst(m_soundFontPath, m_environment.audioDrivers))
        return;
    m_loadWanted = false;
    // No play is made: one started meanwhile is made when this is done.
    startLoading([synth = m_synth.get(), soundFont = m_soundFontPath] {
        synth->loadSoundFont(soundFont);
        return SynthEngine::SongPlay{};
    });
}

void SongPlayer::startLoading(std::function<SynthEngine::SongPlay()> load)
{
    m_loadingSoundFont = m_soundFontPath;
    m_loading = std::make_unique<QFutureWatcher<SynthEngine::SongPlay>>();
    connect(m_loading.get(), &QFutureWatcherBase::finished, this, &SongPlayer::loaded);
    m_loading->setFuture(QtConcurrent::run(std::move(load)));
    emit soundFontLoadingChanged(true);
}

void SongPlayer::loaded()
{
    SynthEngine::SongPlay play = m_loading->future().takeResult();
    m_loading.reset();
    emit soundFontLoadingChanged(false);
    if (!m_loadWanted)
        return; // stopped, another song, or a load ahead of the play: the play made goes
    m_loadWanted = false;
    // The song, the sound font or the position may have changed while it
    // loaded; what cannot be taken as it is is made again, now at once.
    const qint64 tick = m_position;
    const bool fits = play.motion && synthPlaysAt(tick) && m_soundFontPath == m_loadingSoundFont &&
                      (tick == play.motion->advance() || play.motion->seek(tick));
    if (!fits) {
        replaceMotion(tick);
        return;
    }
    install({std::move(play.motion), true, play.audioDriverName, play.silenceReason, play.latencySeconds});
    if (m_state == State::Playing)
        m_motion->resume();
}

SongPlayer::Motion SongPlayer::clockMotionAt(qint64 tick)
{
    QString reason;
    if (!m_song)
        reason = messages::kNoSong.arg(m_tempoWithoutSong);
    else if (songIsOverAt(tick)) // past the song there is nothing to hear: what kept it silent still holds
        reason = m_silenceReason;
    else if (!m_synth)
        reason = m_synthError;
    else
        reason = messages::kTooManyTracks.arg(m_song->trackCount).arg(m_synth->trackLimit());
    return {std::make_unique<TickClock>(*m_environment.clock, timing().tempoMap, tick), false, {}, reason};
}

bool SongPlayer::songIsOverAt(qint64 tick) const { return !m_song || tick >= m_song->timing.lengthTicks; }

bool SongPlayer::synthPlaysAt(qint64 tick) { return !songIsOverAt(tick) && synth() && songFitsSynth(); }

bool SongPlayer::songFitsSynth() const { return m_song->trackCount <= m_synth->trackLimit(); }

std::optional<qint64> SongPlayer::endTick() const
{
    if (!m_song)
        return m_endTick;
    // The song ends with its last event: the end-of-track marker often
    // stands a beat or more after it, with nothing left to hear.
    const qint64 songEnd = m_song->timing.lastEventTick.value_or(m_song->timing.lengthTicks);
    return std::max<qint64>(m_endTick.value_or(0), songEnd);
}

void SongPlayer::install(Motion made)
{
    m_motion = std::move(made.motion);
    m_motionIsSong = made.isSong;
    m_audioDriverName = made.audioDriverName;
    m_latencySeconds = made.latencySeconds;
    m_motionStart = m_motion->advance();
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

void SongPlayer::carryOnWithoutSynth(qint64 tick)
{
    // The synthesizer has let the song go: the rest of it plays on the
    // clock from where the synthesizer stopped.
    releaseMotion();
    install({std::make_unique<TickClock>(*m_environment.clock, m_song->timing.tempoMap, tick), false, {},
             messages::kSynthEndedEarly});
    m_motion->resume();
}

void SongPlayer::finish()
{
    // A song still dying away is left to its release timer; so is the
    // song itself when playback ends on its last event, before its track
    // does, so that its last notes are not cut.
    if (m_motionIsSong && !m_audioDriverName.isEmpty()) {
        m_dyingSong = std::move(m_motion);
        m_releaseTimer.start();
    }
    m_motion.reset();
    m_motionIsSong = false;
    m_audioDriverName.clear();
    m_latencySeconds = 0;
    setSilenceReason({});
    setState(State::Stopped);
    emit finished();
}

void SongPlayer::releaseMotion()
{
    m_loadWanted = false;
    m_releaseTimer.stop();
    m_dyingSong.reset();
    m_motion.reset();
    m_motionIsSong = false;
    m_audioDriverName.clear();
    m_latencySeconds = 0;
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

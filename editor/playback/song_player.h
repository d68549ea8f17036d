// Playback of the script's song for the window: plays from any tick,
// pauses, goes on, stops, and jumps; tells where it is at a steady rate
// (positionChanged, from a timer on the thread that owns it: nothing of Qt
// is touched from the synthesizer's audio thread).
//
// The song sounds through the synthesizer module with the sound font
// given. Without a sound font, a sound device, the module or a song, it
// plays silently on the clock, and says why (silenceReason) for the status
// bar; nothing waits for a device. A sound font that is not loaded yet is
// loaded on another thread: playback holds its place, and says so, until
// the song can start; so it does while the song itself is read elsewhere
// (awaitSong). After the song's last event it goes on in silence at the
// song's last tempo until the end tick given (the script's last event), as
// players do; so it does, and says why, from where the synthesizer stops
// should it give the song up before its end, and from the start for a
// song of more tracks than the synthesizer plays.
#pragma once

#include "playback_clock.h"
#include "playback_song.h"
#include "synth_engine.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace narumo {

// The audio drivers tried, in order. PulseAudio first: desktops that run
// PipeWire serve it too, and it shares the device with other programs.
// Then ALSA, for machines without a sound server. Each fails at once where
// there is no device or no server (a few milliseconds, measured). Left
// out: JACK, whose client may start a server of its own and wait for it;
// SDL2, which needs its audio subsystem started by the program; OSS, gone
// from current kernels; and "file", which would write a file.
inline const QStringList kAudioDriverOrder = {QStringLiteral("pulseaudio"), QStringLiteral("alsa")};

struct PlaybackEnvironment {
    // Nothing: the machine's steady clock. Tests give one they move.
    std::shared_ptr<const PlaybackClock> clock;
    // The audio drivers tried in turn; none: always silent.
    QStringList audioDrivers = kAudioDriverOrder;
    // The synthesizer module's file; empty: looked for (synth_module.h).
    QString synthModulePath;
    // Makes the synthesizer in place of the module; none: the module's.
    // Tests give one of their own.
    std::function<std::unique_ptr<SynthEngine>()> synthEngine;
};

class SongPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Playing, Paused };
    Q_ENUM(State)

    // How often the position is told while playing: once a frame of a
    // 60 Hz screen.
    static constexpr int kRefreshMilliseconds = 16;
    // How long the device stays open after the song's end, so that its
    // last notes die away rather than being cut.
    static constexpr int kReleaseMilliseconds = 2000;

    explicit SongPlayer(QObject *parent = nullptr);
    explicit SongPlayer(PlaybackEnvironment environment, QObject *parent = nullptr);
    ~SongPlayer() override;

    // Reads the song to play and stops playback. False, with the reason in
    // errorString(), when it cannot be read; there is no song then.
    bool setSong(const QString &path);
    // A song is being read elsewhere (SongReading): until takeSong(),
    // setSong() or clearSong() there is none, and a play holds its place
    // and says so.
    void awaitSong();
    bool isAwaitingSong() const { return m_awaitingSong; }
    // The song read elsewhere, or why there is none. A play that waited for
    // it goes on from `tick`, in the song's timing; otherwise playback
    // stops.
    void takeSong(PlaybackSongRead read, qint64 tick = 0);
    // No song: the script plays on the clock at the tempo without a song.
    void clearSong();
    const std::optional<PlaybackSong> &song() const { return m_song; }
    // The timing that playback follows: the song's, else a clock at the
    // tempo without a song.
    midi::SongTiming timing() const;
    const QString &errorString() const { return m_error; }

    // The sound font to play with (see chooseSoundFont); empty: none, and
    // playback is silent. Takes effect at the next play.
    void setSoundFont(const QString &path) { m_soundFontPath = path; }
    // Loads the sound font on another thread while stopped, where a play of
    // the song would first load it, and keeps it for the plays to come: a
    // play started meanwhile waits for it, and one started after starts at
    // once.
    void preloadSoundFont();
    bool isLoadingSoundFont() const { return m_loading != nullptr; }
    // Beats per minute of a quarter note, for a script without a song.
    void setTempoWithoutSong(int beatsPerMinute) { m_tempoWithoutSong = beatsPerMinute; }
    // Where playback ends at the earliest: the script's last event. It ends
    // at the song's last event where that is later (not at the song's
    // end-of-track marker, often a beat after it); without an end tick
    // it ends there too, and without a song it goes on until
    // stopped.
    void setEndTick(std::optional<qint64> tick) { m_endTick = tick; }

    void playFrom(qint64 tick);
    void pause();
    void resume();
    // Stops where it is: position() stays there.
    void stop();
    // Moves while playing or paused (for example a bar on or back: the
    // caller knows where bars start); while stopped only the position
    // moves, for the next play.
    void seek(qint64 tick);

    State state() const { return m_state; }
    qint64 position() const { return m_position; }
    // Why playback is silent, in Japanese; empty while it sounds and while
    // stopped.
    const QString &silenceReason() const { return m_silenceReason; }
    // The driver that sounds; empty while silent.
    const QString &audioDriverName() const { return m_audioDriverName; }

    // What the timer does while playing: reads the position, tells it, and
    // ends playback at its end. Tests call it after moving their clock.
    void refresh();

signals:
    void positionChanged(qint64 tick);
    void stateChanged(narumo::SongPlayer::State state);
    // Playback reached its end and stopped by itself.
    void finished();
    void silenceReasonChanged(const QString &reason);
    // A sound font began or ended loading on another thread (for a play
    // or ahead of one).
    void soundFontLoadingChanged(bool loading);

private:
    struct Motion {
        std::unique_ptr<PlaybackMotion> motion;
        bool isSong = false;
        QString audioDriverName; // empty: silent
        QString silenceReason;
        double latencySeconds = 0;
    };
    SynthEngine *synth();
    Motion motionAt(qint64 tick);
    void loadInBackground(qint64 tick);
    void startLoading(std::function<SynthEngine::SongPlay()> load);
    void loaded();
    Motion clockMotionAt(qint64 tick);
    bool songIsOverAt(qint64 tick) const;
    bool synthPlaysAt(qint64 tick);
    bool songFitsSynth() const;
    std::optional<qint64> endTick() const;
    void install(Motion made);
    void replaceMotion(qint64 tick);
    void carryOnPastSong(qint64 tick);
    void carryOnWithoutSynth(qint64 tick);
    void finish();
    void releaseMotion();
    void setState(State state);
    void setSilenceReason(const QString &reason);
    void setPosition(qint64 tick);
    // The tick heard when the motion is at `tick`: a device plays what the
    // synthesizer made a buffer ago.
    qint64 heardAt(qint64 tick) const;

    PlaybackEnvironment m_environment;
    std::optional<PlaybackSong> m_song;
    bool m_awaitingSong = false;
    QString m_error;
    QString m_soundFontPath;
    double m_tempoWithoutSong = midi::kDefaultClockTempo;
    std::optional<qint64> m_endTick;

    // Loaded at the first song, and declared before the motions that play
    // on it, so that it outlives them.
    std::unique_ptr<SynthEngine> m_synth;
    QString m_synthError; // why there is none, once it was looked for
    bool m_synthLookedFor = false;
    // The song's play being made on another thread while its sound font
    // loads; the synthesizer is not touched here meanwhile. Wanted while
    // the position it holds is the motion playing.
    std::unique_ptr<QFutureWatcher<SynthEngine::SongPlay>> m_loading;
    QString m_loadingSoundFont;
    bool m_loadWanted = false;
    std::unique_ptr<PlaybackMotion> m_motion;
    bool m_motionIsSong = false;
    QString m_audioDriverName;
    double m_latencySeconds = 0;
    qint64 m_motionStart = 0; // where the motion started or was last moved to
    // The song's motion after its end, until its last notes have died away.
    std::unique_ptr<PlaybackMotion> m_dyingSong;
    QTimer m_releaseTimer;

    QTimer m_refreshTimer;
    State m_state = State::Stopped;
    qint64 m_position = 0;
    QString m_silenceReason;
};

} // namespace narumo

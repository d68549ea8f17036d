// The synthesizer as playback sees it. It lives in a module of its own,
// NarumoSynth.so beside the command libraries, which the editor loads when
// it first needs it: FluidSynth brings some forty shared libraries (sound
// servers, codecs), and loading them with the program cost every start,
// --check included, 10 to 15 ms here against a bare Qt window's 25 ms.
#pragma once

#include "playback_clock.h"
#include "playback_motion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace narumo {

class SynthEngine {
public:
    virtual ~SynthEngine() = default;

    // The most tracks a song may have for the synthesizer's player to play
    // it: a song of more is played on the clock, and the user told why.
    virtual int trackLimit() const = 0;

    // Whether a song played with this sound font through these drivers
    // would first load the sound font (a third of a second for the usual
    // one, seconds from a cold disk), so that the caller had better play it
    // from another thread.
    virtual bool loadsSoundFontFirst(const QString &soundFontPath, const QStringList &audioDrivers) const = 0;

    // Loads the sound font for the plays to come, without opening a device,
    // so that a play need not wait for it; one that cannot be loaded is
    // tried again, and told, at the play. Same threading as playSong.
    virtual void loadSoundFont(const QString &soundFontPath) = 0;

    struct SongPlay {
        // Paused at its first tick.
        std::unique_ptr<PlaybackMotion> motion;
        QString audioDriverName; // empty: silent
        QString silenceReason;   // in Japanese; empty while it sounds
        // How far what is heard lags behind the motion's position.
        double latencySeconds = 0;
    };
    // The song from `tick`: heard through the first of `audioDrivers` that
    // opens, with the sound font at `soundFontPath`; else silent, the
    // synthesizer run at the pace of `clock`, and why. The engine outlives
    // the motions it makes. It may be called from any thread, one call at a
    // time.
    virtual SongPlay playSong(const QByteArray &song, qint64 tick, const QString &soundFontPath,
                              const QStringList &audioDrivers, const PlaybackClock &clock) = 0;
};

// The module's one export: a new engine, owned by the caller.
using CreateSynthEngine = SynthEngine *(*)();
inline constexpr char kSynthModuleName[] = "NarumoSynth";
inline constexpr char kCreateSynthEngineSymbol[] = "narumoCreateSynthEngine";

} // namespace narumo

// The synthesizer module's engine: FluidSynth, with one synthesizer that
// sounds (its sound font loaded once and kept: the default one takes about
// a third of a second) and one that runs silently.
#pragma once

#include "synth_engine.h"
#include "synth_instrument.h"

#include <memory>

namespace narumo {

class FluidSynthEngine final : public SynthEngine {
public:
    int trackLimit() const override;
    bool loadsSoundFontFirst(const QString &soundFontPath, const QStringList &audioDrivers) const override;
    SongPlay playSong(const QByteArray &song, qint64 tick, const QString &soundFontPath,
                      const QStringList &audioDrivers, const PlaybackClock &clock) override;
    void loadSoundFont(const QString &soundFontPath) override;

private:
    // The synthesizer that sounds, new where it holds another sound font.
    SynthInstrument &audibleFor(const QString &soundFontPath);
    SongPlay silentSong(const QByteArray &song, qint64 tick, const PlaybackClock &clock, const QString &reason);

    std::unique_ptr<SynthInstrument> m_audible;
    std::unique_ptr<SynthInstrument> m_silent;
};

} // namespace narumo

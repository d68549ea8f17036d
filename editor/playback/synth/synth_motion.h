// The song played by the synthesizer: heard through the sound device, whose
// audio thread runs the synthesizer, or silently, the synthesizer run here
// as far as the clock says the song has got. Either way the position is the
// song player's tick.
#pragma once

#include "playback_clock.h"
#include "playback_motion.h"
#include "song_sequencer.h"

#include <memory>
#include <optional>

namespace narumo {

class AudioDevice;
class SynthInstrument;

class SynthMotion final : public PlaybackMotion {
public:
    // Heard: `device` is open on `instrument`.
    SynthMotion(SynthInstrument &instrument, std::unique_ptr<AudioDevice> device, const QByteArray &song,
                qint64 tick);
    // Silent, at the pace of `clock`.
    SynthMotion(SynthInstrument &instrument, const PlaybackClock &clock, const QByteArray &song, qint64 tick);
    ~SynthMotion() override;

    void pause() override;
    void resume() override;
    bool seek(qint64 tick) override;
    qint64 advance() override;
    bool hasEnded() const override;

private:
    SynthInstrument &m_instrument;
    SongSequencer m_sequencer;
    // Closed before the sequencer goes, so that the audio thread never
    // runs a player that is being taken apart.
    std::unique_ptr<AudioDevice> m_device;
    // Silent only: how long the song has been playing, and how much of it
    // the synthesizer has made.
    std::optional<Stopwatch> m_playing;
    qint64 m_framesMade = 0;
    // Whether it was last resumed rather than paused: the player counts as
    // stopped while paused.
    bool m_resumed = false;
};

} // namespace narumo

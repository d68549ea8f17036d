// FluidSynth's MIDI player on a SynthInstrument: plays one song from any
// tick, pauses, goes on, and jumps. Its tick is the position of playback:
// the synthesizer sends the song's events by it, so the picture that
// follows it cannot drift from the sound.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <fluidsynth/types.h>
#include <optional>

namespace narumo {

class SynthInstrument;

class SongSequencer {
public:
    // FluidSynth's player (2.x) gives up a song of more tracks than this
    // whole, at its first step: nothing of it sounds.
    static constexpr int kTrackLimit = 127;

    // `song` is a Standard MIDI File; the player reads it on its first
    // step.
    SongSequencer(SynthInstrument &instrument, const QByteArray &song);
    // Stops the song and silences what it left sounding.
    ~SongSequencer();
    SongSequencer(const SongSequencer &) = delete;
    SongSequencer &operator=(const SongSequencer &) = delete;

    // Ready to play from `tick`, paused until resume().
    void prepareAt(qint64 tick);
    // Stops where it is and cuts the notes that sound: a note held over a
    // pause would ring on for as long as the pause lasts.
    void pause();
    void resume();
    // Moves to `tick`, playing or paused as it was: the controllers and
    // programs before it are applied, notes from before it do not sound.
    // False for a tick past the song's end, or while the last jump has not
    // been made yet.
    bool seek(qint64 tick);

    // The player's tick; after a jump, the tick jumped to until the player
    // has made the jump.
    qint64 position() const;
    // Whether the player has stopped: paused, or at its end. It ends about
    // two seconds after its last event, or at once for a song it could not
    // read.
    bool isStopped() const;

private:
    // Called by the player, on the thread that runs the synthesizer, at
    // each of its steps that moves its tick.
    static int onPlayerTick(void *sequencer, int tick);

    SynthInstrument &m_instrument;
    fluid_player_t *m_player;
    // What the player told at its last step, and how many steps it has
    // told of.
    std::atomic<int> m_playerTick{0};
    std::atomic<qint64> m_playerSteps{0};
    // A jump asked for, and the step count when it was: the player makes
    // the jump at its next step.
    struct Jump {
        qint64 tick;
        qint64 askedAtStep;
    };
    mutable std::optional<Jump> m_jump;
};

} // namespace narumo

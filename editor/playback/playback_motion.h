// What moves the position while playback runs: the synthesizer playing the
// song (SynthMotion), or a clock at one tempo where there is no song or
// the song is over (TickClock). Each is made paused at its first tick.
#pragma once

#include <QtGlobal>

namespace narumo {

class PlaybackMotion {
public:
    virtual ~PlaybackMotion() = default;

    virtual void pause() = 0;
    virtual void resume() = 0;
    // Goes on from `tick`, running or paused as it was. False when this
    // motion cannot go there (a jump into the song's player that it cannot
    // make now, or past the song's end); the position is unchanged then.
    virtual bool seek(qint64 tick) = 0;
    // Where playback is now.
    virtual qint64 advance() = 0;
    // Whether it has stopped by itself while playing, before the song's
    // end: the synthesizer's player gave the song up, and nothing more of
    // it will sound. Motions that only a caller stops never do.
    virtual bool hasEnded() const { return false; }
};

} // namespace narumo

// A song position that moves on a clock through a tempo map: the whole of
// playback for a script that has no song yet (a clock at the user's tempo),
// and the part of it after a song's end, where players go on in silence
// until the script's last event.
#pragma once

#include "playback_clock.h"
#include "playback_motion.h"
#include "song_timing.h"

namespace narumo {

class TickClock final : public PlaybackMotion {
public:
    // Paused at `tick`.
    TickClock(const PlaybackClock &clock, midi::TempoMap tempoMap, qint64 tick);

    void pause() override { m_stopwatch.pause(); }
    void resume() override { m_stopwatch.resume(); }
    bool seek(qint64 tick) override;
    qint64 advance() override;

private:
    Stopwatch m_stopwatch;
    midi::TempoMap m_tempoMap;
    double m_startSeconds = 0; // of the tick the stopwatch started at
};

} // namespace narumo

/*
 * Gives the tick that the tempo map places at the seconds of the tick last set, plus the
 * stopwatch's time since then.
 */
#include "tick_clock.h"

namespace narumo {

TickClock::TickClock(const PlaybackClock &clock, midi::TempoMap tempoMap, qint64 tick)
    : m_stopwatch(clock), m_tempoMap(std::move(tempoMap)), m_startSeconds(m_tempoMap.secondsAt(tick))
{
    m_stopwatch.start();
    m_stopwatch.pause();
}

bool TickClock::seek(qint64 tick)
{
    const bool running = m_stopwatch.isRunning();
    m_startSeconds = m_tempoMap.secondsAt(tick);
    // Restarting runs from zero; a clock that was paused before stays paused.
    m_stopwatch.start();
    if (!running)
        m_stopwatch.pause();
    return true;
}

qint64 TickClock::advance() { return m_tempoMap.tickAt(m_startSeconds + m_stopwatch.elapsedSeconds()); }

} // namespace narumo

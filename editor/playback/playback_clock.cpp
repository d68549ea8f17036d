/*
 * Stopwatch adds the time run before the last resume to the stretch since it. A pause at 5 s after
 * a resume at 2 s adds 3 s.
 */
#include "playback_clock.h"

namespace narumo {

void Stopwatch::start()
{
    m_before = {};
    m_resumedAt = m_clock.now();
    m_running = true;
}

void Stopwatch::pause()
{
    if (!m_running)
        return;
    m_before += m_clock.now() - m_resumedAt;
    m_running = false;
}

void Stopwatch::resume()
{
    if (m_running)
        return;
    m_resumedAt = m_clock.now();
    m_running = true;
}

double Stopwatch::elapsedSeconds() const
{
    const auto elapsed = m_running ? m_before + (m_clock.now() - m_resumedAt) : m_before;
    return std::chrono::duration<double>(elapsed).count();
}

} // namespace narumo

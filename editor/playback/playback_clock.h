// The time that playback follows. The machine's steady clock in the
// editor; tests hand in a clock of their own that moves only when told, so
// that no test depends on the machine's speed.
#pragma once

#include <QElapsedTimer>

#include <chrono>

namespace narumo {

class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;
    // Any fixed origin will do: only differences are used.
    virtual std::chrono::nanoseconds now() const = 0;
};

class SteadyPlaybackClock final : public PlaybackClock {
public:
    SteadyPlaybackClock() { m_timer.start(); }
    std::chrono::nanoseconds now() const override { return std::chrono::nanoseconds(m_timer.nsecsElapsed()); }

private:
    QElapsedTimer m_timer;
};

// Playing time on a clock: it runs from start(), stands still while
// paused, and goes on from where it stood.
class Stopwatch {
public:
    explicit Stopwatch(const PlaybackClock &clock) : m_clock(clock) {}

    // From zero, running.
    void start()
    {
        m_before = {};
        m_resumedAt = m_clock.now();
        m_running = true;
    }
    void pause()
    {
        if (m_running)
            m_before += m_clock.now() - m_resumedAt;
        m_running = false;
    }
    void resume()
    {
        if (!m_running)
            m_resumedAt = m_clock.now();
        m_running = true;
    }
    bool isRunning() const { return m_running; }
    double elapsedSeconds() const
    {
        const auto elapsed = m_running ? m_before + (m_clock.now() - m_resumedAt) : m_before;
        return std::chrono::duration<double>(elapsed).count();
    }

private:
    const PlaybackClock &m_clock;
    std::chrono::nanoseconds m_before{0}; // run before the last resume
    std::chrono::nanoseconds m_resumedAt{0};
    bool m_running = false;
};

} // namespace narumo

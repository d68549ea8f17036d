// A playback clock that moves only when the test moves it, and the
// environment of a machine without sound on it.
#pragma once

#include "song_player.h"

#include <cmath>
#include <memory>

namespace narumo::testing {

class ManualClock final : public PlaybackClock {
public:
    std::chrono::nanoseconds now() const override { return m_now; }
    void advance(double seconds) { m_now += std::chrono::nanoseconds(qint64(seconds * 1e9)); }
    // To this many seconds from its start, without the rounding of many
    // steps adding up.
    void setTo(double seconds) { m_now = std::chrono::nanoseconds(std::llround(seconds * 1e9)); }

private:
    std::chrono::nanoseconds m_now{0};
};

inline PlaybackEnvironment withoutDevice(std::shared_ptr<const PlaybackClock> clock, QString synthModulePath = {})
{
    PlaybackEnvironment environment;
    environment.clock = std::move(clock);
    environment.audioDrivers.clear();
    environment.synthModulePath = std::move(synthModulePath);
    return environment;
}

} // namespace narumo::testing

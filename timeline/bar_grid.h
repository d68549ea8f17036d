// The song's bars: where each bar starts and how long it is, from the
// division and the time signatures. Bar 1 starts at tick 0. A signature
// takes effect at the first bar line at or after its tick (one inside a
// bar waits for that bar's end); before the first one the song is in 4/4.
// A bar's length in ticks is numerator x division x 4 / denominator; its
// beats are the denominator's notes.
#pragma once

#include "song_timing.h"

#include <cstdint>
#include <vector>

namespace timeline {

struct BarBeat {
    std::int64_t bar = 1;  // from 1
    int beat = 1;          // from 1
    std::int64_t tickInBeat = 0;
    int beatsInBar = 4;
    friend bool operator==(const BarBeat &, const BarBeat &) = default;
};

class BarGrid {
public:
    BarGrid(int division, const QList<midi::TimeSignature> &signatures);

    // For bar >= 1.
    std::int64_t barStart(std::int64_t bar) const;
    std::int64_t barLength(std::int64_t bar) const;
    // The bar that holds the tick (a tick below 0 counts as 0).
    std::int64_t barAt(std::int64_t tick) const;
    // The first bar line at or after the tick.
    std::int64_t barLineAtOrAfter(std::int64_t tick) const;
    BarBeat barBeatAt(std::int64_t tick) const;

private:
    // A run of bars of one signature.
    struct Run {
        std::int64_t firstBar = 1;
        std::int64_t startTick = 0;
        std::int64_t barTicks = 1;
        std::int64_t beatTicks = 1;
        int numerator = 4;
    };
    Run runOf(int division, const midi::TimeSignature &signature, std::int64_t firstBar, std::int64_t startTick) const;
    const Run &runOfBar(std::int64_t bar) const;
    const Run &runOfTick(std::int64_t tick) const;

    std::vector<Run> m_runs; // the first from bar 1
};

} // namespace timeline

// The song a script is timed against: its timing and the bars counted in
// it, built once for every line to use.
#pragma once

#include "bar_grid.h"
#include "song_timing.h"

namespace timeline {

struct SongContext {
    explicit SongContext(midi::SongTiming song) : timing(std::move(song)), bars(timing.division, timing.signatures) {}

    midi::SongTiming timing;
    BarGrid bars;
    // The player's strict setting (player_rules.h): the script is timed by
    // the later players' rules, whatever its @startup.
    bool strict = false;
};

} // namespace timeline

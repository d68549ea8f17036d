// Where the script stands in time after a line: all that the lines after
// it take from the lines before. Two lines that leave the same state leave
// the rest of the script timed the same, which is what lets an edit be
// timed again only as far as it changes anything.
#pragma once

#include "bar_grid.h"

#include <cstdint>

namespace timeline {

// Why nothing more runs.
enum class EndReason : std::uint8_t {
    None,
    ScriptEnd, // a ^Z ends the script
    Stop,      // @stop ends the song
    Hang,      // a @wait before bar 1: players hang while loading the script
};

struct TimingState {
    // The cursor moves by line steps and jumps with @wait, @rest and @End.
    std::int64_t cursor = 0;
    // The latest tick a player placed anything at, the timing commands
    // left out (player_rules.h): after a @wait back, lines run here until
    // the cursor passes it again.
    std::int64_t reached = 0;
    std::int32_t step = 0;    // the line step in ticks
    std::int32_t offset = 0;  // @offset's bars
    std::int32_t startup = 0; // @startup's number
    bool barStep = true;      // the step is one bar per line, fixed when set
    bool characterDisplay = false;
    bool afterWait = false;   // the last command run was a @wait(...)
    EndReason end = EndReason::None;

    bool ended() const { return end != EndReason::None; }
    // Where the next thing runs.
    std::int64_t now() const { return cursor > reached ? cursor : reached; }

    // The start of a script: tick 0, a bar per line, a line at a time.
    static TimingState atStart(const BarGrid &bars)
    {
        TimingState state;
        state.step = std::int32_t(bars.barLength(1));
        return state;
    }

    friend bool operator==(const TimingState &, const TimingState &) = default;
};

} // namespace timeline

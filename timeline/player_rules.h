// The timing rules that differ between players, and the choices Narumo
// makes where no player was seen to decide, listed in one place. Where a
// choice is a value or a test it is made here, and changing it here changes
// the whole timeline; the others are the shape of the timing code
// (line_timing.cpp), described here so that none goes unsaid.
#pragma once

#include "command_table.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace timeline::rules {

// --- What the script's @startup number switches -------------------------
// The number is the version of the player a script was written for, times
// 100 (400 for version 4.00). Without a @startup a script counts as 0.
// Players have a strict setting too, which the user turns on in the player
// rather than the script: with it, both rules below are the later
// versions' whatever the number.

// Scripts of the oldest players: a line holding a @wait(...) takes no
// step at its end, as if it ended in ";", and neither does the @wmode line
// when @wmode is the next command after that @wait.
inline bool waitLineTakesNoStep(int startup, bool strict)
{
    return !strict && startup <= 0;
}

// When a @wmode line changes the step between two lengths neither of which
// is the one-bar step, those players move it by the old step; a change from
// or to the one-bar step moves it by the new one. Later versions always
// take the new step.
inline bool wmodeLineTakesOldStep(int startup, bool strict)
{
    return !strict && (startup <= 0 || startup == 400);
}

// --- The units of a line shown a character at a time ----------------------
// "\x" shows x as a unit of its own, and players then read x again as
// itself, whatever it is: "\_" shows "_" and then pauses, "\|" shows "|"
// and then opens a group, "\a" shows "a" twice. Before a double-byte
// character the "\" shows its first byte alone, and the character is then
// read again whole (character_units.cpp).

// --- What holds the lines after a @wait back -----------------------------
// A player places everything on the song's ticks while it loads the script,
// and a @wait that moves the cursor back cannot make anything run earlier
// than what it has placed already: the lines after it run at the latest
// tick placed until the cursor passes it again. Only what the player places
// counts: a text line or lyric unit shown, a line break, a command it runs
// while playing. The timing commands (@wait, @rest, @End, @offset, @wmode)
// do their work while the script is loaded and place nothing, so a tick
// they moved the cursor to holds nothing back: after "A", "@wait(4,0)",
// "@wait(3,0)", a "B" runs at bar 3, not at bar 4.
inline bool runsWhilePlaying(script::CommandId id)
{
    using script::CommandId;
    switch (id) {
    case CommandId::Wait:
    case CommandId::Rest:
    case CommandId::End:
    case CommandId::Offset:
    case CommandId::Wmode:
        return false;
    default:
        return true;
    }
}

// --- Choices where players were not seen to decide ----------------------

// Any @startup sets the number from its line on, not only one in the first
// line: a player reads the number wherever the command stands.

// "A whole bar" for the @wmode line is the one-bar-per-line setting
// (@wmode(0), or a value out of range), not a step that happens to be as
// long as a bar (@wmode(95) in 4/4).

// A @wait or @rest step below 0 is the bar's start; one past the bar's end
// is the next bar's start (the players cut a long step so).
inline std::int64_t stepWithinBar(std::int64_t stepTicks, std::int64_t barTicks)
{
    return std::clamp<std::int64_t>(stepTicks, 0, barTicks);
}

// @rest with fewer than 0 bars stays in the current bar.
inline std::int64_t restBars(std::int64_t bars)
{
    return std::max<std::int64_t>(bars, 0);
}

// @End goes to the first bar line at or after the song's last event, but
// never back: past it the cursor stays where it is (a line after it then
// takes its step from there). A script timed on the clock has no song to
// end, and @End leaves it where it is.
inline std::int64_t cursorAfterEnd(std::int64_t cursor, std::optional<std::int64_t> songEndBarLine)
{
    return songEndBarLine ? std::max(cursor, *songEndBarLine) : cursor;
}

// A line that ends in the arguments of a command missing its ")" takes no
// step, its line end being taken as part of the arguments; a piece of a
// long line cut in such arguments takes none either.

// The timing commands leave no event of their own in a player. On the
// timeline each stands at the earliest moment the script stands at from it
// until the next thing shown or run, which is where that thing runs unless
// a later @wait moves the cursor back before it; a line that shows and runs
// nothing stands there too. So the events stay in script order and in time
// order at once, and a @wait that a later one overrides before anything
// runs is listed where the script goes on, not at the bar it named.

// A fade's palette steps run on without holding back the lines after it:
// only the text shown and the commands run mark the latest moment reached.
// A fade of speed 0 or between palette memories of 20 and up has no steps.
inline constexpr int kPaletteMemories = 20;

// A "|" group with nothing in it takes its step and shows nothing.

} // namespace timeline::rules

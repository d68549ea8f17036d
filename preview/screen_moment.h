// The screen at a moment of the song. A screen run along the script holds
// the palette that a fade over time ends on, with the fade as it began
// (Screen::lastFade); the script's timeline tells which of the fade's steps
// a moment has reached. Playback and the still screen of a line take the
// step by this one rule.
#pragma once

#include "screen.h"

#include <cstdint>
#include <optional>

namespace timeline {
class ScriptTimeline;
}

namespace preview {

// While the screen's last fade over time is under way at `tick`, the
// palette shown is that of the step reached (fadeStepPalette): at the
// fade's own tick its first step. From its last step on, and for a fade the
// timeline does not place, the palette faded to stays.
void showFadeAt(Screen &screen, const timeline::ScriptTimeline &timeline, std::int64_t tick);

// When the line has run whole: its last event, fade steps aside, or where
// it stands when it shows and runs nothing. None for a line the timeline
// never reaches (after a ^Z, a @stop or a @wait that hangs players).
std::optional<std::int64_t> lineRunTick(const timeline::ScriptTimeline &timeline, int line);

// The screen after `line` as it stands at the moment that line has run:
// a fade begun on it or before it still under way shows the step reached.
void showAsLineHasRun(Screen &screen, const timeline::ScriptTimeline &timeline, int line);

} // namespace preview

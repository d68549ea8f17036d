/*
 * Works out which step of a screen's last over-time fade a moment has reached, and sets the
 * palette to that step. showFadeAt finds the fade's steps among its line's timeline events.
 * lineRunTick finds when a line has run whole. showAsLineHasRun joins the two for a still screen.
 */
#include "screen_moment.h"

#include "script_timeline.h"

#include <algorithm>

namespace preview {

void showFadeAt(Screen &screen, const timeline::ScriptTimeline &timeline, std::int64_t tick)
{
    const FadeRun &fade = screen.lastFade;
    if (fade.line < 0)
        return;
    int reached = 0;
    for (const timeline::Event &event : timeline.lineEvents(fade.line)) {
        // Matching the event's byte offset to fade.at takes only this fade's steps when one line
        // holds several fades.
        if (event.kind == timeline::EventKind::FadeStep && event.range.begin == fade.at && event.tick <= tick)
            reached = std::max(reached, event.fadeStep);
    }
    // With no step reached yet, or with the last step reached, the palette faded to stays; the
    // screen already holds that palette.
    if (reached > 0 && reached < kFadeSteps)
        screen.palette = fadeStepPalette(fade, reached);
}

std::optional<std::int64_t> lineRunTick(const timeline::ScriptTimeline &timeline, int line)
{
    std::optional<std::int64_t> tick = timeline.lineTick(line);
    if (!tick)
        return std::nullopt;
    for (const timeline::Event &event : timeline.lineEvents(line)) {
        // Fade steps can run on after the line's other events, so they do not push back the moment
        // the line has run.
        if (event.kind != timeline::EventKind::FadeStep)
            tick = std::max(*tick, event.tick);
    }
    return tick;
}

void showAsLineHasRun(Screen &screen, const timeline::ScriptTimeline &timeline, int line)
{
    // Most screens hold no fade, and their line's events need not be
    // worked out.
    if (screen.lastFade.line < 0)
        return;
    if (const std::optional<std::int64_t> tick = lineRunTick(timeline, line))
        showFadeAt(screen, timeline, *tick);
}

} // namespace preview

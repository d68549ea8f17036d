// What a player shows at a moment of playback: the screen as the lines
// run wholly before it left it, and what the running line has shown so
// far (its units, a character at a time).
#pragma once

#include "script_timeline.h"

#include <QList>

#include <optional>

namespace narumo {

struct PlayedMoment {
    qint64 tick = 0;
    // The line that runs at the tick, counted from 0; -1 before the first.
    int runningLine = -1;
    // The last line whose events have all run; -1 for none.
    int lastWholeLine = -1;
    // The running line's events up to the tick when only some of them have
    // run; empty when the whole line has.
    QList<timeline::Event> shownOfRunningLine;
    // The step a fade under way stands at; none when no fade is.
    std::optional<timeline::Event> fadeStep;
};

PlayedMoment playedMomentAt(const timeline::ScriptTimeline &timeline, qint64 tick);

} // namespace narumo

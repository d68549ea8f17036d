#include "played_moment.h"

namespace narumo {

PlayedMoment playedMomentAt(const timeline::ScriptTimeline &timeline, qint64 tick)
{
    PlayedMoment moment;
    moment.tick = tick;
    moment.runningLine = timeline.lineAt(tick);
    moment.fadeStep = timeline.fadeStepAt(tick);
    moment.lastWholeLine = moment.runningLine;
    if (moment.runningLine < 0)
        return moment;
    const QList<timeline::Event> events = timeline.lineEvents(moment.runningLine);
    // Fade steps run on into later lines without holding the line back:
    // only what the line shows and runs decides whether it is done.
    QList<timeline::Event> shown;
    bool partly = false;
    for (const timeline::Event &event : events) {
        if (event.kind == timeline::EventKind::FadeStep)
            continue;
        if (event.tick <= tick)
            shown.append(event);
        else
            partly = true;
    }
    if (partly) {
        moment.lastWholeLine = moment.runningLine - 1;
        moment.shownOfRunningLine = shown;
    }
    return moment;
}

} // namespace narumo

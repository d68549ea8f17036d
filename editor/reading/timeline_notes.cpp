#include "timeline_notes.h"

#include "script_problems.h"
#include "script_timeline.h"
#include "timing_notes.h"

namespace narumo {
namespace {

// Without a @wait there is nothing to note, and a script just opened is
// not timed whole for nothing.
bool holdsWait(const script::ScriptReading &reading)
{
    for (int line = 0; line < reading.lineCount(); ++line) {
        for (const script::ContextCommand &command : reading.line(line).contextCommands()) {
            if (command.id == script::CommandId::Wait)
                return true;
        }
    }
    return false;
}

} // namespace

TimelineNotes::TimelineNotes(ScriptProblems *problems, TimelineSource timeline)
    : QObject(problems), m_problems(problems), m_timeline(std::move(timeline))
{
    m_afterReading.setSingleShot(true);
    m_afterReading.setInterval(0);
    connect(&m_afterReading, &QTimer::timeout, this, &TimelineNotes::takeNotes);
    // An edit tells the reading first and the timeline next, which takes
    // the notes at once: the timer waits only for a reading alone.
    connect(problems, &ScriptProblems::linesReplaced, &m_afterReading, qOverload<>(&QTimer::start));
}

void TimelineNotes::timelineChanged()
{
    m_afterReading.stop();
    takeNotes();
}

void TimelineNotes::takeNotes()
{
    if (m_problems->isLoading() || !holdsWait(m_problems->reading())) {
        m_problems->setTimingNotes({});
        return;
    }
    m_problems->setTimingNotes(timeline::timingNotes(m_timeline()));
}

} // namespace narumo

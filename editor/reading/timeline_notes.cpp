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
        m_waits.clear();
        m_messages.clear();
        m_problems->setTimingNotes({});
        return;
    }
    const timeline::ScriptTimeline &timeline = m_timeline();
    giveNotes(timeline, timeline.waitsBehind());
}

void TimelineNotes::giveNotes(const timeline::ScriptTimeline &timeline, const QList<timeline::WaitBehind> &waits)
{
    // The words name bars and beats: another song's bars word them anew.
    const midi::SongTiming &song = timeline.song();
    const bool sameBars = song.division == m_division && song.signatures == m_signatures;
    if (sameBars && waits == m_waits)
        return;
    if (!sameBars) {
        m_messages.clear();
        m_division = song.division;
        m_signatures = song.signatures;
    }
    QHash<std::pair<std::int64_t, std::int64_t>, QString> messages;
    QList<script::Problem> notes;
    notes.reserve(waits.size());
    for (const timeline::WaitBehind &wait : waits) {
        const std::pair moments{wait.target, wait.reached};
        QString message = m_messages.value(moments);
        if (message.isEmpty())
            message = timeline::waitBehindMessage(wait, timeline.bars());
        messages.insert(moments, message);
        notes.append(timeline::waitBehindNote(wait, message));
    }
    m_messages = std::move(messages);
    m_waits = waits;
    m_problems->setTimingNotes(std::move(notes));
}

} // namespace narumo

// The notes that timing the script gives, kept in the problems list of the
// view: a @wait that points behind the moment the script has reached. They
// are taken from the script's timeline against its song whenever it
// changes (an edit, another song, the strict setting), and once the reading
// of an opened script is in.
#pragma once

#include "line_timing.h"
#include "song_timing.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace timeline {
class ScriptTimeline;
}

namespace narumo {

class ScriptProblems;

class TimelineNotes : public QObject {
    Q_OBJECT
public:
    // The timeline as it stands now, timed as far as it needs to be.
    using TimelineSource = std::function<const timeline::ScriptTimeline &()>;
    TimelineNotes(ScriptProblems *problems, TimelineSource timeline);

    // The timeline changed: the notes are taken again at once, so that none
    // stands on a line that an edit moved.
    void timelineChanged();

private:
    void takeNotes();
    void giveNotes(const timeline::ScriptTimeline &timeline, const QList<timeline::WaitBehind> &waits);

    ScriptProblems *m_problems;
    TimelineSource m_timeline;
    // After the reading changed without the timeline (an opened script's
    // reading coming in): the notes are taken once the window is free.
    QTimer m_afterReading;

    // What the notes given last were made of. A script may hold thousands:
    // typing that leaves them as they were words none of them again, and
    // one that moves them words only the moments not worded before.
    QList<timeline::WaitBehind> m_waits;
    int m_division = 0;
    QList<midi::TimeSignature> m_signatures;
    QHash<std::pair<std::int64_t, std::int64_t>, QString> m_messages; // by the ticks pointed at and reached
};

} // namespace narumo

// The notes that timing the script gives, kept in the problems list of the
// view: a @wait that points behind the moment the script has reached. They
// are taken from the script's timeline against its song whenever it
// changes (an edit, another song, the strict setting), and once the reading
// of an opened script is in.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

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

    ScriptProblems *m_problems;
    TimelineSource m_timeline;
    // After the reading changed without the timeline (an opened script's
    // reading coming in): the notes are taken once the window is free.
    QTimer m_afterReading;
};

} // namespace narumo

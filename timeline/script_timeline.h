// A script's time line against its song: when each line runs, every event
// of it (text and lyric units shown, commands run, fade steps) with its
// tick and seconds, bar:beat of any tick, and where the timeline ends.
//
// Only a small summary is kept per line (the state after it and when it
// runs); a line's events are worked out again from its bytes when asked,
// which the timeline takes from a LineSource, as the editor holds them.
// After an edit the lines are timed again from the first changed one, and
// only until a line leaves the state as it was before the edit; the lines
// just before it that run nothing while playing stand where the lines
// after them do, and are placed again.
//
// The events of one line lie in time order and at or after the events of
// the lines before it, but for fade steps, which run on into later lines.
#pragma once

#include "line_timing.h"

#include <functional>
#include <memory>
#include <vector>

namespace timeline {

struct ScriptLine {
    QByteArray bytes; // code page 932, without its line end
    script::LineEnd end = script::LineEnd::CrLf;
};
// Line `index` of the script as it stands now.
using LineSource = std::function<ScriptLine(int index)>;

// The lines of a script's bytes, as the editor splits them.
class ScriptBytesSource {
public:
    explicit ScriptBytesSource(const QByteArray &bytes);
    int lineCount() const { return int(m_lines->size()); }
    ScriptLine operator()(int index) const { return m_lines->value(index); }

private:
    std::shared_ptr<const QList<ScriptLine>> m_lines;
};

class ScriptTimeline {
public:
    ScriptTimeline(midi::SongTiming song, LineSource source);

    // Times the script's `lineCount` lines from the start.
    void timeScript(int lineCount);
    // The song changed (another file, or the clock's tempo): everything is
    // timed again.
    void setSong(midi::SongTiming song);
    // The player's strict setting (player_rules.h), off at first: turning
    // it on or off times everything again.
    void setStrict(bool strict);
    bool strict() const { return m_song->strict; }
    // Lines [first, first + removed) gave way to `added` lines, which the
    // source already gives.
    void replaceLines(int first, int removed, int added);

    int lineCount() const { return int(m_lines.size()); }
    const midi::SongTiming &song() const { return m_song->timing; }
    const BarGrid &bars() const { return m_song->bars; }

    // When the line runs (its first event, or where it stands); none for a
    // line after the timeline's end.
    std::optional<std::int64_t> lineTick(int line) const;
    // The line that runs at the tick: the last to start at or before it;
    // -1 before the first.
    int lineAt(std::int64_t tick) const;
    // The line's events, in order.
    QList<Event> lineEvents(int line) const;
    // The events at ticks from `from` up to, not including, `to`, in time
    // order (events of one tick in script order).
    QList<Event> eventsIn(std::int64_t from, std::int64_t to) const;
    // Every event of the script, in time order.
    QList<Event> allEvents() const;
    // Where nothing more runs: a ^Z, @stop, or a @wait that hangs players.
    std::optional<TimelineEnd> end() const;
    // The tick of the last event, fade steps included; 0 without any.
    std::int64_t lastEventTick() const;
    // Where a fade stands at the tick: the last step at or before it of the
    // latest fade that has begun and not yet reached its last step. None
    // when no fade is under way.
    std::optional<Event> fadeStepAt(std::int64_t tick) const;
    // Every @wait that points before the moment the script has reached, in
    // line order. Kept, not worked out when asked: the list stays shared
    // with earlier copies of it as long as it is the same.
    QList<WaitBehind> waitsBehind() const { return m_waitsBehind; }

    // The memory the per-line summaries take.
    std::size_t keptBytes() const
    {
        return m_lines.capacity() * sizeof(LineSummary) + m_fades.capacity() * sizeof(FadeReach) +
               m_waitsBehind.capacity() * sizeof(WaitBehind);
    }

    double secondsAt(std::int64_t tick) const { return song().tempoMap.secondsAt(tick); }
    BarBeat barBeatAt(std::int64_t tick) const { return bars().barBeatAt(tick); }

private:
    struct LineSummary {
        TimingState after;
        std::int64_t tick = kNeverRuns; // where it stands, the lines after it taken into account
    };
    struct FadeReach {
        int line = 0;
        std::int64_t lastStep = 0;
    };

    TimingState stateBefore(int line) const;
    // Where the line after this one stands; kNeverRuns after the last.
    std::int64_t tickAfter(int line) const;
    LineOutcome timeLineAt(int line, TimingState &state, QList<Event> *events) const;
    // Times lines from `first` on; lines before `first + fresh` are new.
    // `oldTick` is where the line at `first` stood before.
    void timeFrom(int first, int fresh, std::int64_t oldTick);
    // The lines before `line` that run nothing stand no later than it.
    void placeLinesRunningNothingBefore(int line);
    void keepFadeReach(int line, std::int64_t lastStep);
    void keepWaitsBehind(int line, const QList<WaitBehind> &found);
    // Lines [first, first + removed) gave way, and those after them moved
    // by `shift` lines.
    void moveWaitsBehind(int first, int removed, int shift);
    QList<Event> eventsOfLines(int first, int last, std::int64_t from, std::int64_t to) const;

    std::unique_ptr<SongContext> m_song;
    LineSource m_source;
    std::vector<LineSummary> m_lines;
    std::vector<FadeReach> m_fades; // the lines with fade steps, in line order
    QList<WaitBehind> m_waitsBehind; // in line order
};

} // namespace timeline

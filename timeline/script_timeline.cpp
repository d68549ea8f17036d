/*
 * Keeps one summary per line (the timing state after it and the tick it stands at) and works out a
 * line's events again when asked, by timing its bytes from the LineSource starting from the state
 * the line before left. An edit goes through replaceLines, which reshapes the summaries and the
 * fade and wait lists kept in line order. timeFrom then times lines forward until a line past the
 * new ones leaves the state as it was, and pulls lines that run nothing back to where the line
 * after them stands. lineAt and eventsIn binary-search the summaries by tick, which takes their
 * ticks to rise from line to line.
 */
#include "script_timeline.h"

#include "script_reading.h"

#include <algorithm>

namespace timeline {
namespace {

// Stable, so events of one tick keep the order they were appended in: fade steps of earlier lines
// first, then each line in script order.
void sortByTick(QList<Event> &events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.tick < b.tick; });
}

} // namespace

ScriptBytesSource::ScriptBytesSource(const QByteArray &bytes)
{
    const QList<QByteArrayView> lines = script::splitLines(bytes);
    const QList<script::LineEnd> ends = script::lineEndsOf(bytes);
    // Held through a shared pointer, so every copy of this source, as a LineSource holds it,
    // shares one list of lines.
    auto all = std::make_shared<QList<ScriptLine>>();
    all->reserve(lines.size());
    // A line with no entry among the line ends counts as having none.
    for (qsizetype i = 0; i < lines.size(); ++i)
        all->append(ScriptLine{lines[i].toByteArray(), ends.value(i, script::LineEnd::None)});
    m_lines = std::move(all);
}

// Nothing is timed yet: the summaries stay empty until timeScript is called.
ScriptTimeline::ScriptTimeline(midi::SongTiming song, LineSource source)
    : m_song(std::make_unique<SongContext>(std::move(song))), m_source(std::move(source))
{
}

void ScriptTimeline::timeScript(int lineCount)
{
    // A negative count gives an empty script. Every line counts as fresh, so timeFrom times each
    // one without stopping early.
    m_lines.assign(size_t(std::max(lineCount, 0)), LineSummary{});
    m_fades.clear();
    m_waitsBehind.clear();
    timeFrom(0, lineCount, kNeverRuns);
}

void ScriptTimeline::setSong(midi::SongTiming song)
{
    // A new SongContext starts with strict off, so the setting is carried over by hand.
    const bool strict = m_song->strict;
    m_song = std::make_unique<SongContext>(std::move(song));
    m_song->strict = strict;
    timeScript(lineCount());
}

void ScriptTimeline::setStrict(bool strict)
{
    // An unchanged setting leaves every timing as it is.
    if (strict == m_song->strict)
        return;
    m_song->strict = strict;
    timeScript(lineCount());
}

void ScriptTimeline::replaceLines(int first, int removed, int added)
{
    const int count = lineCount();
    first = std::clamp(first, 0, count);
    removed = std::clamp(removed, 0, count - first);
    added = std::max(added, 0);
    // At the script's end the line before the change becomes the last
    // line, or stops being it, and with that gains or loses its line end.
    if (first > 0 && first + removed >= count) {
        --first;
        ++removed;
        ++added;
    }
    // Where the first replaced line stood before the edit; kNeverRuns only when the script was
    // empty.
    const std::int64_t oldTick = first < count ? m_lines[size_t(first)].tick : kNeverRuns;
    // The first `kept` summaries of the range are reused in place, and only the difference is
    // erased or inserted after them. Their old states do not matter, since timeFrom compares
    // states only past the fresh lines.
    const int kept = std::min(removed, added);
    const auto at = m_lines.begin() + first + kept;
    if (removed > added)
        m_lines.erase(at, at + (removed - added));
    else
        m_lines.insert(at, size_t(added - removed), LineSummary{});

    const int shift = added - removed;
    // Entries of replaced lines go, and timeFrom lists them again as it times the new lines.
    // Entries after the range move with their lines, so m_fades stays in line order.
    std::erase_if(m_fades, [&](const FadeReach &fade) { return fade.line >= first && fade.line < first + removed; });
    for (FadeReach &fade : m_fades) {
        if (fade.line >= first + removed)
            fade.line += shift;
    }
    moveWaitsBehind(first, removed, shift);
    timeFrom(first, added, oldTick);
}

TimingState ScriptTimeline::stateBefore(int line) const
{
    return line > 0 ? m_lines[size_t(line - 1)].after : TimingState::atStart(bars());
}

std::int64_t ScriptTimeline::tickAfter(int line) const
{
    // For line -1 this is where the first line stands.
    return line + 1 < lineCount() ? m_lines[size_t(line + 1)].tick : kNeverRuns;
}

LineOutcome ScriptTimeline::timeLineAt(int line, TimingState &state, QList<Event> *events) const
{
    const ScriptLine text = m_source(line);
    return timeLine(*m_song, state, line, text.bytes, text.end, events, tickAfter(line));
}

void ScriptTimeline::timeFrom(int first, int fresh, std::int64_t oldTick)
{
    // Starts from the stored state after the line before, so lines before `first` are not timed
    // again.
    TimingState state = stateBefore(first);
    std::vector<bool> runsNothing; // of the lines timed, from `first` on
    int last = first - 1;
    for (int line = first; line < lineCount(); ++line) {
        LineSummary &summary = m_lines[size_t(line)];
        const TimingState oldAfter = summary.after;
        const LineOutcome outcome = timeLineAt(line, state, nullptr);
        summary.after = state;
        summary.tick = outcome.tick;
        // Indexed from `first`, for the backward pass below.
        runsNothing.push_back(outcome.runsNothing);
        keepFadeReach(line, outcome.lastFadeStep);
        keepWaitsBehind(line, outcome.waitsBehind);
        last = line;
        // Past the new lines, a line that leaves the state as it was
        // leaves every line after it as it was.
        if (line >= first + fresh && state == oldAfter)
            break;
    }
    for (int line = last; line >= first; --line) {
        if (runsNothing[size_t(line - first)])
            m_lines[size_t(line)].tick = std::min(m_lines[size_t(line)].tick, tickAfter(line));
    }
    // tickAfter(first - 1) is where the line at `first` stands now. If that moved, the lines
    // before `first` that run nothing may have to follow it.
    if (tickAfter(first - 1) != oldTick)
        placeLinesRunningNothingBefore(first);
}

void ScriptTimeline::placeLinesRunningNothingBefore(int line)
{
    // Their state is as it was: only where the line after them stands
    // can have moved, and they are timed again to see what they stand on.
    for (int before = line - 1; before >= 0; --before) {
        TimingState state = stateBefore(before);
        const LineOutcome outcome = timeLineAt(before, state, nullptr);
        // A line that runs something stands at its own tick, so the lines before it see no change.
        if (!outcome.runsNothing)
            return;
        const std::int64_t tick = std::min(outcome.tick, tickAfter(before));
        // An unchanged tick here leaves every line before it unchanged too.
        if (tick == m_lines[size_t(before)].tick)
            return;
        m_lines[size_t(before)].tick = tick;
    }
}

// The list is changed only where it changes, so that a copy taken before
// stays shared with it (TimelineNotes compares the two).
void ScriptTimeline::keepWaitsBehind(int line, const QList<WaitBehind> &found)
{
    // m_waitsBehind is sorted by line, so this line's entries form one range.
    const auto begin = std::lower_bound(m_waitsBehind.cbegin(), m_waitsBehind.cend(), line,
                                        [](const WaitBehind &wait, int value) { return wait.line < value; });
    auto end = begin;
    while (end != m_waitsBehind.cend() && end->line == line)
        ++end;
    if (std::equal(begin, end, found.cbegin(), found.cend()))
        return;
    const qsizetype at = begin - m_waitsBehind.cbegin();
    m_waitsBehind.remove(at, end - begin);
    for (qsizetype i = 0; i < found.size(); ++i)
        m_waitsBehind.insert(at + i, found[i]);
}

void ScriptTimeline::moveWaitsBehind(int first, int removed, int shift)
{
    // Each step first checks whether any entry is touched, so an edit that touches none leaves the
    // list shared with earlier copies. Iterating through the non-const loop would detach it.
    const auto replaced = [&](const WaitBehind &wait) { return wait.line >= first && wait.line < first + removed; };
    if (std::any_of(m_waitsBehind.cbegin(), m_waitsBehind.cend(), replaced))
        m_waitsBehind.removeIf(replaced);
    const auto moved = [&](const WaitBehind &wait) { return wait.line >= first + removed; };
    if (shift == 0 || std::none_of(m_waitsBehind.cbegin(), m_waitsBehind.cend(), moved))
        return;
    for (WaitBehind &wait : m_waitsBehind) {
        if (moved(wait))
            wait.line += shift;
    }
}

void ScriptTimeline::keepFadeReach(int line, std::int64_t lastStep)
{
    // Keeps m_fades in line order. A negative lastStep means the line has no fade steps, and any
    // entry it had is dropped.
    const auto at = std::lower_bound(m_fades.begin(), m_fades.end(), line,
                                     [](const FadeReach &fade, int value) { return fade.line < value; });
    const bool listed = at != m_fades.end() && at->line == line;
    if (lastStep < 0) {
        if (listed)
            m_fades.erase(at);
    } else if (listed) {
        at->lastStep = lastStep;
    } else {
        m_fades.insert(at, FadeReach{line, lastStep});
    }
}

std::optional<std::int64_t> ScriptTimeline::lineTick(int line) const
{
    if (line < 0 || line >= lineCount() || m_lines[size_t(line)].tick == kNeverRuns)
        return std::nullopt;
    return m_lines[size_t(line)].tick;
}

int ScriptTimeline::lineAt(std::int64_t tick) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), tick,
                                        [](std::int64_t value, const LineSummary &line) { return value < line.tick; });
    return int(after - m_lines.begin()) - 1;
}

QList<Event> ScriptTimeline::lineEvents(int line) const
{
    QList<Event> events;
    if (line < 0 || line >= lineCount())
        return events;
    // Times the line again from its stored state only to collect its events; nothing stored
    // changes.
    TimingState state = stateBefore(line);
    timeLineAt(line, state, &events);
    return events;
}

QList<Event> ScriptTimeline::eventsOfLines(int first, int last, std::int64_t from, std::int64_t to) const
{
    QList<Event> events;
    for (int line = first; line <= last; ++line) {
        for (const Event &event : lineEvents(line)) {
            if (event.tick >= from && event.tick < to)
                events.append(event);
        }
    }
    return events;
}

QList<Event> ScriptTimeline::eventsIn(std::int64_t from, std::int64_t to) const
{
    if (from >= to || m_lines.empty())
        return {};
    // A line's events other than fade steps lie before the next line's
    // start, so none before the last line to start before `from` reaches it.
    const auto starting = std::lower_bound(m_lines.begin(), m_lines.end(), from,
                                           [](const LineSummary &line, std::int64_t value) { return line.tick < value; });
    const int first = std::max(int(starting - m_lines.begin()) - 1, 0);
    // The last line to start before `to`, never below `first`, so at least one line is looked at.
    const int last = std::max(lineAt(to - 1), first);

    QList<Event> events;
    // Fade steps of earlier lines can run on into the range. The loop stops at `first`, whose own
    // steps come below, and skips fades whose last step is before `from`.
    for (const FadeReach &fade : m_fades) {
        if (fade.line >= first)
            break;
        if (fade.lastStep < from)
            continue;
        for (const Event &event : eventsOfLines(fade.line, fade.line, from, to)) {
            if (event.kind == EventKind::FadeStep)
                events.append(event);
        }
    }
    events.append(eventsOfLines(first, last, from, to));
    sortByTick(events);
    return events;
}

QList<Event> ScriptTimeline::allEvents() const
{
    QList<Event> events = eventsOfLines(0, lineCount() - 1, 0, kNeverRuns);
    sortByTick(events);
    return events;
}

std::optional<TimelineEnd> ScriptTimeline::end() const
{
    // Takes every line after an ended one to be ended too, and finds the first line whose state
    // after it has ended. That line is timed again to learn its end.
    const auto ended = std::partition_point(m_lines.begin(), m_lines.end(),
                                            [](const LineSummary &line) { return !line.after.ended(); });
    if (ended == m_lines.end())
        return std::nullopt;
    const int line = int(ended - m_lines.begin());
    TimingState state = stateBefore(line);
    return timeLineAt(line, state, nullptr).end;
}

std::optional<Event> ScriptTimeline::fadeStepAt(std::int64_t tick) const
{
    std::optional<Event> latest;
    std::int64_t latestStart = -1;
    // Fades are in line order and lines start in tick order, so the first fade line that starts
    // after `tick`, or never runs, ends the search.
    for (const FadeReach &fade : m_fades) {
        const std::optional<std::int64_t> start = lineTick(fade.line);
        if (!start || *start > tick)
            break;
        // Every step of this line is at or before `tick`, so all its fades are over.
        if (fade.lastStep <= tick)
            continue;
        // A line may hold several fades: each is under way from its first
        // step up to its last.
        std::optional<Event> reached;
        std::int64_t firstStep = 0;
        for (const Event &event : lineEvents(fade.line)) {
            if (event.kind != EventKind::FadeStep)
                continue;
            // Step 1 begins another fade of the same line.
            if (event.fadeStep == 1) {
                reached.reset();
                firstStep = event.tick;
            }
            if (event.tick <= tick)
                reached = event;
            else if (event.fadeStep == kFadeSteps && reached && firstStep >= latestStart) {
                latest = reached;
                latestStart = firstStep;
            }
        }
    }
    return latest;
}

std::int64_t ScriptTimeline::lastEventTick() const
{
    std::int64_t last = 0;
    for (const FadeReach &fade : m_fades)
        last = std::max(last, fade.lastStep);
    // The last line that runs and shows or runs anything holds the last
    // event but for fade steps.
    for (int line = lineAt(kNeverRuns - 1); line >= 0; --line) {
        const QList<Event> events = lineEvents(line);
        if (events.isEmpty())
            continue;
        for (const Event &event : events)
            last = std::max(last, event.tick);
        break;
    }
    return last;
}

} // namespace timeline

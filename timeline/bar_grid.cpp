#include "bar_grid.h"

#include <algorithm>

namespace timeline {
namespace {

// The denominator is a power of two; past this one no note is a tick long
// at any division a file can hold.
constexpr int kLargestDenominatorPower = 24;

const midi::TimeSignature kCommonTime{0, 4, 2};

// Whole units of `unit` from `start` up to `tick`, counting a part one.
std::int64_t unitsUpTo(std::int64_t start, std::int64_t tick, std::int64_t unit)
{
    return tick <= start ? 0 : (tick - start + unit - 1) / unit;
}

} // namespace

BarGrid::Run BarGrid::runOf(int division, const midi::TimeSignature &signature, std::int64_t firstBar,
                            std::int64_t startTick) const
{
    const int power = std::clamp(signature.denominatorPower, 0, kLargestDenominatorPower);
    const std::int64_t quarterTicks = std::max(division, 1);
    Run run;
    run.firstBar = firstBar;
    run.startTick = startTick;
    run.numerator = std::max(signature.numerator, 1);
    // A bar and a beat are at least a tick, however small the note.
    run.beatTicks = std::max<std::int64_t>(quarterTicks * 4 >> power, 1);
    run.barTicks = std::max<std::int64_t>(run.numerator * quarterTicks * 4 >> power, 1);
    return run;
}

BarGrid::BarGrid(int division, const QList<midi::TimeSignature> &signatures)
{
    qsizetype next = 0;
    midi::TimeSignature first = kCommonTime;
    while (next < signatures.size() && signatures[next].tick <= 0)
        first = signatures[next++];
    m_runs.push_back(runOf(division, first, 1, 0));
    while (next < signatures.size()) {
        const Run &current = m_runs.back();
        const std::int64_t bars = unitsUpTo(current.startTick, signatures[next].tick, current.barTicks);
        const std::int64_t barLine = current.startTick + bars * current.barTicks;
        // Of the signatures up to that bar line, the last is in force there.
        while (next + 1 < signatures.size() && signatures[next + 1].tick <= barLine)
            ++next;
        const Run run = runOf(division, signatures[next++], current.firstBar + bars, barLine);
        if (run.barTicks == current.barTicks && run.beatTicks == current.beatTicks)
            continue;
        if (bars == 0)
            m_runs.back() = run;
        else
            m_runs.push_back(run);
    }
}

const BarGrid::Run &BarGrid::runOfBar(std::int64_t bar) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), bar,
                                        [](std::int64_t value, const Run &run) { return value < run.firstBar; });
    return after == m_runs.begin() ? m_runs.front() : *(after - 1);
}

const BarGrid::Run &BarGrid::runOfTick(std::int64_t tick) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), tick,
                                        [](std::int64_t value, const Run &run) { return value < run.startTick; });
    return after == m_runs.begin() ? m_runs.front() : *(after - 1);
}

std::int64_t BarGrid::barStart(std::int64_t bar) const
{
    bar = std::max<std::int64_t>(bar, 1);
    const Run &run = runOfBar(bar);
    return run.startTick + (bar - run.firstBar) * run.barTicks;
}

std::int64_t BarGrid::barLength(std::int64_t bar) const
{
    return runOfBar(std::max<std::int64_t>(bar, 1)).barTicks;
}

std::int64_t BarGrid::barAt(std::int64_t tick) const
{
    tick = std::max<std::int64_t>(tick, 0);
    const Run &run = runOfTick(tick);
    return run.firstBar + (tick - run.startTick) / run.barTicks;
}

std::int64_t BarGrid::barLineAtOrAfter(std::int64_t tick) const
{
    const std::int64_t bar = barAt(tick);
    const std::int64_t start = barStart(bar);
    return start >= tick ? start : barStart(bar + 1);
}

BarBeat BarGrid::barBeatAt(std::int64_t tick) const
{
    tick = std::max<std::int64_t>(tick, 0);
    const Run &run = runOfTick(tick);
    const std::int64_t bar = run.firstBar + (tick - run.startTick) / run.barTicks;
    const std::int64_t inBar = tick - barStart(bar);
    BarBeat position;
    position.bar = bar;
    position.beatsInBar = run.numerator;
    // A bar cut short by the tick's limit may hold fewer whole beats.
    const std::int64_t beat = std::min<std::int64_t>(inBar / run.beatTicks, run.numerator - 1);
    position.beat = int(beat) + 1;
    position.tickInBeat = inBar - beat * run.beatTicks;
    return position;
}

} // namespace timeline

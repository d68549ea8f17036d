#include "song_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace midi {
namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kSecondsPerMinute = 60.0;
// A tempo event holds three bytes of microseconds.
constexpr std::uint32_t kSlowestTempo = 0xFFFFFF;
// How far from a tick's moment double arithmetic may land, in ticks, for
// moments within days of the start.
constexpr int kRoundingSteps = 64;

// Sorted by tick; of several events at one tick the last in the file wins,
// as it is the last a player applies there.
template <typename Event>
QList<Event> lastOfEachTick(QList<Event> events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.tick < b.tick; });
    QList<Event> kept;
    for (const Event &event : events) {
        if (!kept.isEmpty() && kept.last().tick == event.tick)
            kept.last() = event;
        else
            kept.append(event);
    }
    return kept;
}

} // namespace

TempoMap::TempoMap(int division, const QList<TempoChange> &changes) : m_division(std::max(division, 1))
{
    m_segments.push_back(Segment{});
    for (const TempoChange &change : changes) {
        Segment &last = m_segments.back();
        if (change.tick <= last.tick) {
            last.microsecondsPerQuarter = change.microsecondsPerQuarter;
            continue;
        }
        const double seconds =
            last.seconds + double(change.tick - last.tick) * last.microsecondsPerQuarter /
                               (double(m_division) * kMicrosecondsPerSecond);
        m_segments.push_back(Segment{change.tick, seconds, change.microsecondsPerQuarter});
    }
}

const TempoMap::Segment &TempoMap::segmentAtTick(std::int64_t tick) const
{
    const auto after = std::upper_bound(m_segments.begin(), m_segments.end(), tick,
                                        [](std::int64_t value, const Segment &segment) { return value < segment.tick; });
    return after == m_segments.begin() ? m_segments.front() : *(after - 1);
}

double TempoMap::secondsAt(std::int64_t tick) const
{
    if (tick <= 0)
        return 0;
    const Segment &segment = segmentAtTick(tick);
    return segment.seconds + double(tick - segment.tick) * segment.microsecondsPerQuarter /
                                 (double(m_division) * kMicrosecondsPerSecond);
}

std::int64_t TempoMap::tickAt(double seconds) const
{
    if (!(seconds > 0))
        return 0;
    const auto after = std::upper_bound(m_segments.begin(), m_segments.end(), seconds,
                                        [](double value, const Segment &segment) { return value < segment.seconds; });
    const Segment &segment = *(after - 1);
    const double ticks = (seconds - segment.seconds) * m_division * kMicrosecondsPerSecond /
                         segment.microsecondsPerQuarter;
    if (!(ticks < double(std::numeric_limits<std::int64_t>::max() / 2)))
        return std::numeric_limits<std::int64_t>::max() / 2;
    std::int64_t tick = segment.tick + std::int64_t(std::floor(ticks));
    // Rounding may leave it a few ticks off the last one whose moment is
    // not after `seconds`.
    for (int step = 0; step < kRoundingSteps && secondsAt(tick + 1) <= seconds; ++step)
        ++tick;
    for (int step = 0; step < kRoundingSteps && tick > segment.tick && secondsAt(tick) > seconds; ++step)
        --tick;
    return tick;
}

double TempoMap::beatsPerMinuteAt(std::int64_t tick) const
{
    return kSecondsPerMinute * kMicrosecondsPerSecond / segmentAtTick(tick).microsecondsPerQuarter;
}

SongTiming SongTiming::fromEvents(int division, QList<TempoChange> tempos, QList<TimeSignature> signatures,
                                  std::int64_t lastEventTick, std::int64_t lengthTicks)
{
    SongTiming song;
    song.division = std::max(division, 1);
    // No time passes in a tempo of nothing, and no bar can be counted in a
    // signature of no beats: such events are passed over.
    tempos.removeIf([](const TempoChange &tempo) { return tempo.microsecondsPerQuarter == 0; });
    signatures.removeIf([](const TimeSignature &signature) { return signature.numerator <= 0; });
    song.tempos = lastOfEachTick(std::move(tempos));
    song.signatures = lastOfEachTick(std::move(signatures));
    song.tempoMap = TempoMap(song.division, song.tempos);
    song.lastEventTick = lastEventTick;
    song.lengthTicks = std::max(lengthTicks, lastEventTick);
    return song;
}

SongTiming SongTiming::clock(double beatsPerMinute)
{
    if (!std::isfinite(beatsPerMinute) || !(beatsPerMinute > 0))
        beatsPerMinute = kDefaultClockTempo;
    const std::int64_t microseconds =
        std::llround(std::min(kSecondsPerMinute * kMicrosecondsPerSecond / beatsPerMinute, double(kSlowestTempo)));
    SongTiming song;
    song.tempos = {TempoChange{0, std::uint32_t(std::clamp<std::int64_t>(microseconds, 1, kSlowestTempo))}};
    song.tempoMap = TempoMap(song.division, song.tempos);
    return song;
}

} // namespace midi

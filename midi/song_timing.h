// The timing a song gives a script: its ticks per quarter note, its tempo
// map (ticks to seconds and back), its time signatures and how far its
// events reach. Read from a Standard MIDI File (smf_reader.h), or, for a
// script written before its music, a plain clock at a tempo of the user's.
#pragma once

#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

namespace midi {

// Until a file's first tempo event a song plays at 120 beats a minute.
inline constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;
// The clock without a song counts 480 ticks to the quarter, in 4/4.
inline constexpr int kClockDivision = 480;
inline constexpr double kDefaultClockTempo = 120.0;

struct TempoChange {
    std::int64_t tick = 0;
    std::uint32_t microsecondsPerQuarter = kDefaultMicrosecondsPerQuarter;
    friend bool operator==(const TempoChange &, const TempoChange &) = default;
};

struct TimeSignature {
    std::int64_t tick = 0;
    int numerator = 4;
    int denominatorPower = 2; // the denominator is 2 to this power: 2 for quarters
    friend bool operator==(const TimeSignature &, const TimeSignature &) = default;
};

// Ticks to seconds through the tempo changes, each in force from its tick
// to the next.
class TempoMap {
public:
    explicit TempoMap(int division = kClockDivision, const QList<TempoChange> &changes = {});

    double secondsAt(std::int64_t tick) const;
    // The last tick at or before the moment; 0 before the start.
    std::int64_t tickAt(double seconds) const;
    // The tempo in force at the tick, in beats (quarters) a minute.
    double beatsPerMinuteAt(std::int64_t tick) const;

private:
    struct Segment {
        std::int64_t tick = 0;
        double seconds = 0; // at `tick`
        std::uint32_t microsecondsPerQuarter = kDefaultMicrosecondsPerQuarter;
    };
    const Segment &segmentAtTick(std::int64_t tick) const;

    int m_division;
    std::vector<Segment> m_segments; // the first at tick 0
};

struct SongTiming {
    int division = kClockDivision; // ticks per quarter note, at least 1
    QList<TempoChange> tempos;        // by tick; at most one a tick
    QList<TimeSignature> signatures;  // by tick; at most one a tick
    TempoMap tempoMap;
    // The tick of the song's last stored event, the end-of-track marker
    // not counted; none for the clock, which has no end.
    std::optional<std::int64_t> lastEventTick;
    // Where the song's last track ends.
    std::int64_t lengthTicks = 0;

    bool isClock() const { return !lastEventTick.has_value(); }

    // The timing of a song with these events.
    static SongTiming fromEvents(int division, QList<TempoChange> tempos, QList<TimeSignature> signatures,
                                 std::int64_t lastEventTick, std::int64_t lengthTicks);
    // No song: 4/4 at the given tempo, held within what a MIDI file can say.
    static SongTiming clock(double beatsPerMinute = kDefaultClockTempo);
};

} // namespace midi

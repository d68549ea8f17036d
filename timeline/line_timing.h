// Times one line of a script as players do, piece by piece (a line longer
// than a player reads at once is several), from the state the lines before
// left: a text piece is shown at the cursor, whole or unit by unit, a
// command piece runs its commands, and each piece's end moves the cursor
// one line step unless a rule says it does not.
#pragma once

#include "line_reader.h"
#include "song_context.h"
#include "timeline_event.h"
#include "timing_state.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <limits>

namespace timeline {

// The tick of a line that never runs (after the script's end).
inline constexpr std::int64_t kNeverRuns = std::numeric_limits<std::int64_t>::max();

// What ended the timeline on a line.
struct TimelineEnd {
    int line = 0;
    EndReason reason = EndReason::None;
    script::ByteRange range; // the command or the ^Z
    std::int64_t tick = 0;
    QString message; // for the user, in Japanese
};

struct LineOutcome {
    // Its first event's tick, or where it stands when it has none;
    // kNeverRuns for a line after the end.
    std::int64_t tick = kNeverRuns;
    std::int64_t lastFadeStep = -1; // the tick of its last fade step, -1 without
    std::optional<TimelineEnd> end; // when the line ends the timeline
};

// Moves `state` over the line (code page 932 bytes, no line end) and adds
// its events to `events` when given.
LineOutcome timeLine(const SongContext &song, TimingState &state, int lineNumber, QByteArrayView bytes,
                     script::LineEnd lineEnd, QList<Event> *events = nullptr);

} // namespace timeline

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

// A @wait that points before the moment the script has reached: the lines
// after it run at that moment until the cursor passes it again.
struct WaitBehind {
    int line = 0;
    script::ByteRange range;  // the @wait
    std::int64_t target = 0;  // the tick it points at
    std::int64_t reached = 0; // the moment reached
    friend bool operator==(const WaitBehind &, const WaitBehind &) = default;
};

struct LineOutcome {
    // Its first event's tick, or where it stands when it has none;
    // kNeverRuns for a line after the end. For a line that runs nothing
    // while playing this is as far as the line itself tells: it stands no
    // later than the line after it (player_rules.h).
    std::int64_t tick = kNeverRuns;
    // Whether it shows and runs nothing while playing, so that where it
    // stands depends on the lines after it.
    bool runsNothing = false;
    std::int64_t lastFadeStep = -1; // the tick of its last fade step, -1 without
    std::optional<TimelineEnd> end; // when the line ends the timeline
    QList<WaitBehind> waitsBehind;
};

// Moves `state` over the line (code page 932 bytes, no line end) and adds
// its events to `events` when given. The timing commands after the line's
// last event that runs stand no later than `nextLineTick`, where the line
// after it stands.
LineOutcome timeLine(const SongContext &song, TimingState &state, int lineNumber, QByteArrayView bytes,
                     script::LineEnd lineEnd, QList<Event> *events = nullptr,
                     std::int64_t nextLineTick = kNeverRuns);

} // namespace timeline

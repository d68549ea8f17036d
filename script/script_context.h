// What the reading of a line takes from the lines before it: the @offset
// in force (a @wait whose bar falls before the first hangs players), the
// display mode that @wmode left (the lyric marks mean something only a
// character at a time), and whether a ^Z has ended the script already.
#pragma once

#include "line_summary.h"

namespace script {

struct LineState {
    int offset = 0;
    bool characterDisplay = false;
    bool ended = false;
    friend bool operator==(const LineState &, const LineState &) = default;
};

// The commands of a line whose effect reaches the lines after it, as a
// player runs them (those it skips are left out).
QList<ContextCommand> contextCommandsOf(const LineReading &line);

// Puts into the line's problems those that follow from `before`, in place
// of those it held, and returns the state after the line. A line after the
// script's end gets none.
LineState readInContext(LineSummary &line, int lineNumber, const LineState &before);

} // namespace script

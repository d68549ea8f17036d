// Runs one line of a script on a screen as a player does: each command of
// the line in turn, and on a text line its characters at the cursor (the
// lyric marks "|" and "_" left out) and then the line end. A command that
// a player could not read (the reader reports a problem on it) is left out.
#pragma once

#include "screen.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace script {
struct LineReading;
}

namespace preview {

// The line's code page 932 bytes; asked only for a text line.
using LineText = std::function<QByteArray()>;

// Returns the work done, in units of about a nanosecond on a desktop
// machine of today: what the history spaces its kept screens by.
std::int64_t runLine(Screen &screen, int lineNumber, const script::LineReading &reading,
                     const LineText &lineText);

} // namespace preview

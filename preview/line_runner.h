// Runs one line of a script on a screen as a player does: piece by piece
// (a line longer than a player reads at once is several), the commands of
// a command piece in turn, a text piece's text at the cursor and then its
// line end. Commands a player skips (Command::runs) are left out.
#pragma once

#include "screen.h"

#include <QByteArray>

#include <cstdint>

namespace script {
struct LineReading;
}

namespace preview {

// Runs the line whose code page 932 bytes (without the line end) are
// `bytes`, as `reading` (readLine's of those bytes) reads them. Returns the
// work done, in units of about a nanosecond on a desktop machine of today:
// what the history spaces its kept screens by.
std::int64_t runLine(Screen &screen, int lineNumber, const script::LineReading &reading, QByteArrayView bytes);

} // namespace preview

// Runs one line of a script on a screen as a player does: piece by piece
// (a line longer than a player reads at once is several), the commands of
// a command piece in turn, a text piece's text at the cursor and then its
// line end. Commands a player skips (Command::runs) are left out.
#pragma once

#include "screen.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace script {
struct LineReading;
}

namespace preview {

class PictureShelf;

// The work of a line with nothing on it, in runLine's units.
inline constexpr std::int64_t kBlankLineWork = 8;

// The screen a script starts on: a player acts as if it started with a
// @startup, which shows the song's picture. Without pictures, a blank one.
Screen startScreen(const PictureShelf *pictures);

// Runs the line whose code page 932 bytes (without the line end) are
// `bytes`, as `reading` (readLine's of those bytes) reads them, with the
// pictures of the script's run (none: no picture is found). Returns the
// work done, in units of about a nanosecond on a desktop machine of today:
// what the history spaces its kept screens by.
std::int64_t runLine(Screen &screen, int lineNumber, const script::LineReading &reading, QByteArrayView bytes,
                     const PictureShelf *pictures = nullptr);

// One thing a line does, for running a line only in part, as playback
// reaches it: a command, a text piece shown whole, characters shown a few
// at a time, or the line end after them.
struct LineStep {
    enum class Kind : std::uint8_t { Command, Text, Characters, LineBreak };
    Kind kind = Kind::Command;
    // Command: the command's index in the line's reading. Text and
    // Characters: a byte of the text piece they show.
    qsizetype at = 0;
    QByteArray characters; // Characters: code page 932, shown as they are
};

// Runs the steps of the line in their order, and nothing else of it.
void runLineSteps(Screen &screen, int lineNumber, const script::LineReading &reading, QByteArrayView bytes,
                  const QList<LineStep> &steps, const PictureShelf *pictures = nullptr);

} // namespace preview

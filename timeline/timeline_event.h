// One thing that happens at a moment of the song: a text line shown, one
// unit of a line shown a character at a time, the line break after such a
// line, a command run, or one palette step of a fade.
#pragma once

#include "command_table.h"
#include "problem.h"

#include <QByteArray>

#include <cstdint>

namespace timeline {

enum class EventKind : std::uint8_t {
    Text,      // a text line shown whole, its line break with it (none after a final ";")
    Unit,      // a character, a "|" group or an escaped character, shown a character at a time
    LineBreak, // the line break after a line shown a character at a time
    Command,   // a command a player runs; @rem and skipped commands are none
    FadeStep,  // one of the twelve palette steps of a @fade
};

using script::kFadeSteps;

struct Event {
    std::int64_t tick = 0;
    double seconds = 0;
    int line = 0; // counted from 0
    EventKind kind = EventKind::Text;
    // The bytes of the line it comes from: the text shown, the unit with
    // its marks, the command from "@" to ")" (for a fade step, its @fade).
    script::ByteRange range;
    // What appears on the screen, code page 932: a line's text without its
    // final ";", a unit without its marks. Empty for the other kinds.
    QByteArray shown;
    int command = -1;  // the command's index in script::readLine(line).commands
    script::CommandId commandId = script::CommandId::Unknown;
    int fadeStep = 0;  // 1 to 12
};

} // namespace timeline

// A command's values as a player uses them: every argument read as the
// command reads it, the omitted ones at their defaults, @locate's two put
// in order, @pal's memory first.
#pragma once

#include "line_reader.h"

#include <array>

namespace script {

inline constexpr int kMaxValues = 32;

struct CommandValues {
    int count = 0; // the values the command takes
    // Numbers wrapped at 32 bits; a screen keeps them modulo 65536.
    std::array<int, kMaxValues> numbers{};
    // False for an omitted argument without a default, which keeps what
    // the player had (@wmode) or takes the picture's own (@mag's place).
    std::array<bool, kMaxValues> given{};

    int operator[](int index) const { return numbers[size_t(index)]; }
};

CommandValues valuesOf(const Command &command);

// The command as a player runs it, in the form the players' own traces
// print: "@GCLS(0)", "@TCLS(2,3,80,25,0,32)", "@LOCATE(6,5)"; "?" for a
// value the player keeps, text arguments as written, palette entries in
// three digits. For tests and messages.
QByteArray playerForm(const Command &command);

// A number as the screen keeps it: -1 is 65535.
inline int word(int number)
{
    return number & 0xFFFF;
}

} // namespace script

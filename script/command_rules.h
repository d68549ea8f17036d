// What a player accepts of each WRD command: how many arguments it takes
// and what each of them may hold. The ranges are those that the Input
// dialogs hand back, so that every composed command reads clean.
#pragma once

#include <QByteArrayView>

#include <climits>
#include <span>

namespace script {

enum class ArgumentKind {
    Number,       // a whole number within [minimum, maximum]
    Free,         // anything: a file name, a typed speed of any form
    PaletteEntry, // three hexadecimal digits
};

struct ArgumentRule {
    ArgumentKind kind = ArgumentKind::Free;
    int minimum = INT_MIN;
    int maximum = INT_MAX;
};

struct CommandRule {
    const char *name; // lower case, without "@"
    // Checked commands list every argument they take; an unchecked one is
    // known by name and its arguments are not looked at.
    bool checked = true;
    std::span<const ArgumentRule> arguments;
    // @pal takes a "#memory" before its entries.
    bool takesPaletteMemory = false;
};

// The rule for a command name in any case ("PAL" and "pal" alike), or
// nullptr for a name that no player knows.
const CommandRule *findCommandRule(QByteArrayView name);

// The palette memory that "#n" addresses in @pal.
inline constexpr int kFirstPaletteMemory = 1;
inline constexpr int kLastPaletteMemory = 16;

} // namespace script

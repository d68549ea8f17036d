// The commands players know, and how each reads its arguments: which
// reading each argument takes, how many arguments it needs at least (with
// fewer the command is skipped) and uses at most (more are ignored), and
// the values that omitted ones take.
#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace script {

enum class CommandId : std::uint8_t {
    Unknown,
    // After "@".
    Color, End, Esc, Exec, Fade, Gcircle, Gcls, Ginit, Gline, Gmode, Gmove, Gon, Gscreen, Inkey,
    Locate, Loop, Mag, Midi, Offset, Pal, Palchg, Palrev, Path, Pload, Rem, Remark, Rest, Screen,
    Scroll, Startup, Stop, Tcls, Ton, Wait, Wmode,
    // The extension commands, after "^".
    Vsget, Vsres, Vcopy, Xcopy, ExtPal, ExtScroll, Gsc, Fontm, Fontp, Fontr, Line, Regsave,
    Textdot, Tmode, Tscrl,
};

// How one argument is read (number_reading.h).
enum class Reading : char {
    Leading = 'L',
    FirstDigit = 'D',
    Hex = 'H',
    Text = 'S',
};

// An omitted argument without a default keeps what the player had: the
// previous @wmode values, the picture's own place for @mag.
inline constexpr int kNoDefault = -1;
inline constexpr int kMaxDefaults = 7;

// A @fade with a speed of 1 or more moves the palette in this many steps.
inline constexpr int kFadeSteps = 12;

struct CommandDefinition {
    const char *name; // upper case, as players spell it
    CommandId id;
    bool extension;   // written after "^"
    // One letter of Reading per argument; @pal's memory is read apart.
    const char *readings;
    int minimum;
    int maximum;     // -1: arguments are not looked at
    // Whole-text commands take their argument text as one: a string, or a
    // number of which everything after the leading digits is ignored.
    bool wholeText;
    std::array<int, kMaxDefaults> defaults;
    // The lengths of `name` and `readings`, counted once.
    int nameLength = 0;
    int readingCount = 0;

    int argumentCount() const { return readingCount; }
    Reading reading(int index) const { return index < readingCount ? Reading(readings[index]) : Reading::Text; }
    int defaultValue(int index) const { return index < kMaxDefaults ? defaults[size_t(index)] : 0; }
};

// The command a name stands for, in any case ("GCLS", "gcls", "GcLs"),
// among the commands after "@" or after "^"; nullptr for an unknown one.
const CommandDefinition *findCommand(QByteArrayView name, bool extension);
const CommandDefinition &commandSpec(CommandId id);

// A name of one of the two tables, looked up in the other: "xcopy" after
// "@", "gcls" after "^".
bool isNameOfOtherKind(QByteArrayView name, bool extension);

// Letters that begin no command: the installed player takes a name
// starting with one of them for a comment; other unknown names it may run
// as another command of the same first letter.
bool beginsNoCommand(char letter);

// The known command nearest to a misspelt name, when one lies within a
// typing slip or two of it and no other as near; nullptr otherwise.
const CommandDefinition *nearestCommand(QByteArrayView name);

} // namespace script

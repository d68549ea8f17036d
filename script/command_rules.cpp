/*
 * Holds the argument rules a player accepts for each command and looks up a typed command name
 * among them. Each checked command points, through a span, at a static array with one ArgumentRule
 * per argument, so the array's length is its argument count. Unchecked commands carry no rules at
 * all. findCommandRule compares the typed name, ignoring case, against the lower-case names of
 * kRules and returns a pointer into that static table, which stays valid for the whole run.
 */
#include "command_rules.h"

#include <array>

namespace script {
namespace {

// Builds a Number rule whose range is inclusive at both ends: number(0, 2) admits 0, 1 and 2.
constexpr ArgumentRule number(int minimum, int maximum)
{
    return {ArgumentKind::Number, minimum, maximum};
}
// Still a Number rule, so the argument must read as a whole number, though any int value passes.
// kFree, the default ArgumentRule, admits any text at all.
constexpr ArgumentRule kAnyNumber = number(INT_MIN, INT_MAX);
constexpr ArgumentRule kFree{};
constexpr ArgumentRule kColour16 = number(0, 15);
constexpr ArgumentRule kPage = number(0, 1);
constexpr ArgumentRule kSwitch = number(0, 1);
// The up-downs of the timing and startup dialogs stop at this.
constexpr ArgumentRule kUpDownValue = number(0, 32767);
constexpr ArgumentRule kTextColumn = number(1, 80);
constexpr ArgumentRule kTextRow = number(1, 25);
// A cell's colour and reverse bit, and a character of one cell.
constexpr ArgumentRule kCellColour = number(0, 15);
constexpr ArgumentRule kCellCharacter = number(32, 223);

// Line and circle dialogs let their coordinate fields grow past the
// screen: the player clips what lies outside, so any number is read.
constexpr std::array kGline{kAnyNumber, kAnyNumber, kAnyNumber, kAnyNumber,
                            kColour16,  number(0, 2), kColour16};
constexpr std::array kGcircle{kAnyNumber, kAnyNumber, kAnyNumber,
                              kColour16,  number(0, 2), kColour16};
constexpr std::array kGcls{kColour16};
constexpr std::array kGscreen{kPage, kPage};
constexpr std::array kGon{kSwitch};
// These are @pal's sixteen entries. The "#memory" before them is not among these rules; it is
// flagged instead by takesPaletteMemory in kRules.
constexpr std::array kPalEntries{
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry},
    ArgumentRule{ArgumentKind::PaletteEntry}, ArgumentRule{ArgumentKind::PaletteEntry}};
constexpr std::array kPalrev{number(0, 19)};
// The speed is typed freely beside the note lengths of the list.
constexpr std::array kFade{number(0, 16), number(0, 16), kAnyNumber};
constexpr std::array kGmove{number(0, 640), number(0, 399), number(0, 640), number(0, 399),
                            number(0, 640), number(0, 399), kPage,          kPage,
                            number(0, 1)};
constexpr std::array kMag{kFree, number(0, 639), number(0, 399), number(1, 16), number(0, 2)};
constexpr std::array kPload{kFree};
constexpr std::array kWmode{number(0, 95), number(0, 2)};
constexpr std::array kWait{number(1, 32767), kUpDownValue};
constexpr std::array kOffset{kUpDownValue};
constexpr std::array kStartup{kUpDownValue};
constexpr std::array kLocate{kTextColumn, kTextRow};
constexpr std::array kTon{number(0, 2)};
// 0 for the normal attribute, 30-37 and 40-47 for the colours.
constexpr std::array kColor{number(0, 47)};
constexpr std::array kTcls{kTextColumn, kTextRow, kTextColumn, kTextRow, kCellColour,
                           kCellCharacter};
constexpr std::array kScroll{kTextColumn, kTextRow, kTextColumn,   kTextRow,
                             number(0, 3), kCellColour, kCellCharacter};

// Known names whose arguments are not looked at: checked is false and the span is empty.
constexpr CommandRule unchecked(const char *name)
{
    return {name, false, {}, false};
}

// Names must be lower case, since sameName lowers only the typed side. findCommandRule returns the
// first entry that matches.
const CommandRule kRules[] = {
    {"ginit", true, {}, false},
    {"gcls", true, kGcls, false},
    {"gscreen", true, kGscreen, false},
    {"gon", true, kGon, false},
    {"gline", true, kGline, false},
    {"gcircle", true, kGcircle, false},
    {"pal", true, kPalEntries, true},
    {"palrev", true, kPalrev, false},
    {"fade", true, kFade, false},
    {"gmove", true, kGmove, false},
    {"mag", true, kMag, false},
    {"pload", true, kPload, false},
    {"wmode", true, kWmode, false},
    {"wait", true, kWait, false},
    {"offset", true, kOffset, false},
    {"end", true, {}, false},
    {"startup", true, kStartup, false},
    {"locate", true, kLocate, false},
    {"ton", true, kTon, false},
    {"color", true, kColor, false},
    {"tcls", true, kTcls, false},
    {"scroll", true, kScroll, false},
    unchecked("rem"),
    unchecked("path"),
    unchecked("esc"),
    unchecked("exec"),
    unchecked("inkey"),
    unchecked("loop"),
    unchecked("midi"),
    unchecked("palchg"),
    unchecked("gmode"),
    unchecked("screen"),
    unchecked("stop"),
    unchecked("remark"),
    unchecked("vsget"),
    unchecked("vrel"),
    unchecked("vcopy"),
    unchecked("xcopy"),
    unchecked("fadestep"),
};

// ASCII only: bytes outside A-Z, such as those of a double-byte character, come back unchanged.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Matches only at equal length. "PALREV" against "pal" stops at rule[3] == '\0', and "PA" ends the
// loop with rule[2] still 'l', so both fail. An empty name matches no entry, since none is empty.
bool sameName(QByteArrayView typed, const char *rule)
{
    qsizetype i = 0;
    for (; i < typed.size(); ++i) {
        if (rule[i] == '\0' || lower(typed[i]) != rule[i])
            return false;
    }
    return rule[i] == '\0';
}

} // namespace

// A linear scan over kRules. The pointer refers to the static table, so the caller never owns or
// frees it.
const CommandRule *findCommandRule(QByteArrayView name)
{
    for (const CommandRule &rule : kRules) {
        if (sameName(name, rule.name))
            return &rule;
    }
    return nullptr;
}

} // namespace script

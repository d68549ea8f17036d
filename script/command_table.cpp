/*
 * Defines the table of commands written after "@" and after "^", with each argument's reading, the
 * argument counts and the defaults, plus the look-ups over that table. Small builders fill in the
 * common shapes and count each name and reading string once at compile time. findCommand finds a
 * name through per-first-letter buckets built on first use. commandSpec maps an id back to its
 * entry through an index, also built on first use. nearestCommand suggests a known "@" name by a
 * bounded edit distance. Names are compared by upper-casing only the typed ASCII letters.
 */
#include "command_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace script {
namespace {

// Short for kNoDefault, so the default lists below stay readable.
constexpr int N = kNoDefault;
constexpr std::array<int, kMaxDefaults> kZeros{};

// A constexpr strlen, so definitions built at compile time carry their name and reading lengths.
constexpr int length(const char *text)
{
    int count = 0;
    while (text[count] != '\0')
        ++count;
    return count;
}

// The common builder: always an "@" command, with both lengths counted from name and readings.
// Defaults not passed are all zero.
constexpr CommandDefinition definition(const char *name, CommandId id, const char *readings, int minimum,
                           int maximum, bool wholeText = false,
                           std::array<int, kMaxDefaults> defaults = kZeros)
{
    return {name, id, false, readings, minimum, maximum, wholeText, defaults, length(name), length(readings)};
}

// Single-number commands read the leading number of their whole text.
constexpr CommandDefinition single(const char *name, CommandId id)
{
    // One Leading reading and at most one argument, read from the whole text.
    return definition(name, id, "L", 0, 1, true);
}

constexpr CommandDefinition text(const char *name, CommandId id)
{
    // A whole-text string. A maximum of -1 means the arguments are not looked at.
    return definition(name, id, "S", 0, -1, true);
}

constexpr CommandDefinition bare(const char *name, CommandId id)
{
    // No readings, so argumentCount() is 0 and valuesOf yields no values.
    return definition(name, id, "", 0, -1);
}

constexpr CommandDefinition extension(const char *name, CommandId id)
{
    // Written after "^" and read as whole text. readingCount is passed as 1 directly, matching the
    // one-letter "S".
    return {name, id, true, "S", 0, -1, true, kZeros, length(name), 1};
}

constexpr const char *kThirtyTwoHex = "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH";

// "PAL" and "SCROLL" appear twice, once per kind, and findCommand tells them apart by the
// extension flag. Each id appears once, so specsById holds a single entry per id. Every name must
// begin with an upper-case letter, since findCommand indexes its buckets by name[0] - 'A'.
const CommandDefinition kCommands[] = {
    single("COLOR", CommandId::Color),
    bare("END", CommandId::End),
    definition("ESC", CommandId::Esc, "S", 0, 1, true),
    text("EXEC", CommandId::Exec),
    definition("FADE", CommandId::Fade, "LLD", 0, 3, false, {0, 0, 1}),
    definition("GCIRCLE", CommandId::Gcircle, "LLLLLL", 5, 6),
    single("GCLS", CommandId::Gcls),
    bare("GINIT", CommandId::Ginit),
    definition("GLINE", CommandId::Gline, "LLLLLLL", 4, 7),
    single("GMODE", CommandId::Gmode),
    definition("GMOVE", CommandId::Gmove, "LLLLLLLLL", 6, 9),
    single("GON", CommandId::Gon),
    definition("GSCREEN", CommandId::Gscreen, "LL", 2, 2),
    single("INKEY", CommandId::Inkey),
    definition("LOCATE", CommandId::Locate, "LL", 2, 2),
    bare("LOOP", CommandId::Loop),
    definition("MAG", CommandId::Mag, "SDDDL", 1, 5, false, {0, N, N, 1, 0}),
    definition("MIDI", CommandId::Midi, kThirtyTwoHex, 0, 32),
    single("OFFSET", CommandId::Offset),
    definition("PAL", CommandId::Pal, "HHHHHHHHHHHHHHHHH", 16, 17),
    text("PALCHG", CommandId::Palchg),
    single("PALREV", CommandId::Palrev),
    text("PATH", CommandId::Path),
    text("PLOAD", CommandId::Pload),
    text("REM", CommandId::Rem),
    text("REMARK", CommandId::Remark),
    definition("REST", CommandId::Rest, "LL", 0, 2),
    bare("SCREEN", CommandId::Screen),
    definition("SCROLL", CommandId::Scroll, "DDDDDDD", 0, 7, false, {1, 1, 80, 25, 0, 0, 32}),
    single("STARTUP", CommandId::Startup),
    bare("STOP", CommandId::Stop),
    definition("TCLS", CommandId::Tcls, "DDDDDD", 0, 6, false, {1, 1, 80, 25, 0, 32}),
    single("TON", CommandId::Ton),
    definition("WAIT", CommandId::Wait, "LL", 0, 2),
    definition("WMODE", CommandId::Wmode, "DD", 0, 2, false, {N, N}),
    extension("VSGET", CommandId::Vsget),
    extension("VSRES", CommandId::Vsres),
    extension("VCOPY", CommandId::Vcopy),
    extension("XCOPY", CommandId::Xcopy),
    extension("PAL", CommandId::ExtPal),
    extension("SCROLL", CommandId::ExtScroll),
    extension("GSC", CommandId::Gsc),
    extension("FONTM", CommandId::Fontm),
    extension("FONTP", CommandId::Fontp),
    extension("FONTR", CommandId::Fontr),
    extension("LINE", CommandId::Line),
    extension("REGSAVE", CommandId::Regsave),
    extension("TEXTDOT", CommandId::Textdot),
    extension("TMODE", CommandId::Tmode),
    extension("TSCRL", CommandId::Tscrl),
};

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool sameName(QByteArrayView typed, const CommandDefinition &command)
{
    // Compares lengths first, then upper-cases only the typed side, so table names must be upper
    // case.
    if (typed.size() != command.nameLength)
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (upper(typed[i]) != command.name[i])
            return false;
    }
    return true;
}

// The table by id, for look-ups on every command read.
const std::array<const CommandDefinition *, size_t(CommandId::Tscrl) + 1> &specsById()
{
    // Built once on first call. Ids with no entry, CommandId::Unknown among them, stay nullptr.
    static const auto byId = [] {
        std::array<const CommandDefinition *, size_t(CommandId::Tscrl) + 1> table{};
        for (const CommandDefinition &command : kCommands)
            table[size_t(command.id)] = &command;
        return table;
    }();
    return byId;
}

// Letters changed, added or dropped between the two names, up to `limit`
// (and limit + 1 beyond it).
int distance(QByteArrayView typed, const char *name, int limit)
{
    const auto length = qsizetype(std::strlen(name));
    // Every letter of length difference costs at least one edit, so a gap beyond limit already
    // rules the name out.
    if (std::abs(length - typed.size()) > limit)
        return limit + 1;
    // Two rows of the usual edit-distance table: previous holds the distances from the typed
    // prefix so far to each prefix of name, and current is the row being built. With 32 slots,
    // names of 32 letters or more are refused.
    std::array<int, 32> previous{}, current{};
    if (length >= qsizetype(previous.size()))
        return limit + 1;
    // The first row: turning an empty prefix into j letters of name takes j additions.
    for (qsizetype j = 0; j <= length; ++j)
        previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= typed.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= length; ++j) {
            // The diagonal step is free when the letters agree after upper-casing the typed one.
            // The minimum then weighs it against a drop (from above) and an add (from the left).
            // For example, "GLNE" against "GLINE" ends at 1.
            const int change = previous[size_t(j - 1)] + (upper(typed[i - 1]) == name[j - 1] ? 0 : 1);
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, change});
        }
        previous = current;
    }
    return previous[size_t(length)];
}

} // namespace

const CommandDefinition *findCommand(QByteArrayView name, bool extension)
{
    // The commands by first letter, for a look-up on every command read.
    using Bucket = std::vector<const CommandDefinition *>;
    // Built once on first use. Each bucket keeps the table's order, so the first entry of the
    // asked kind whose name matches is returned.
    static const auto byLetter = [] {
        std::array<Bucket, 26> buckets;
        for (const CommandDefinition &command : kCommands)
            buckets[size_t(command.name[0] - 'A')].push_back(&command);
        return buckets;
    }();
    // A name not starting with an ASCII letter has no bucket and counts as unknown.
    if (name.isEmpty() || upper(name[0]) < 'A' || upper(name[0]) > 'Z')
        return nullptr;
    for (const CommandDefinition *command : byLetter[size_t(upper(name[0]) - 'A')]) {
        if (command->extension == extension && sameName(name, *command))
            return command;
    }
    return nullptr;
}

const CommandDefinition &commandSpec(CommandId id)
{
    // Ids without an entry get an empty bare definition, so callers always receive a reference.
    static const CommandDefinition unknown = bare("", CommandId::Unknown);
    const CommandDefinition *command = specsById()[size_t(id)];
    return command ? *command : unknown;
}

bool isNameOfOtherKind(QByteArrayView name, bool extension)
{
    // Asks the opposite table, so "XCOPY" after "@" is found among the "^" commands.
    return findCommand(name, !extension) != nullptr;
}

bool beginsNoCommand(char letter)
{
    // Case-insensitive through upper(): checks whether the letter is among those listed.
    return std::strchr("ABDHJKNQUYZ", upper(letter)) != nullptr;
}

const CommandDefinition *nearestCommand(QByteArrayView name)
{
    // One slip in a short name, two in a longer one.
    const int limit = name.size() > 4 ? 2 : 1;
    const CommandDefinition *nearest = nullptr;
    // Starts just past the limit, so only names within it can become nearest.
    int best = limit + 1;
    // Records that another name shares the best distance. A strictly nearer name clears it.
    bool tie = false;
    for (const CommandDefinition &command : kCommands) {
        if (command.extension)
            continue;
        const int d = distance(name, command.name, limit);
        if (d < best) {
            best = d;
            nearest = &command;
            tie = false;
        } else if (d == best) {
            tie = true;
        }
    }
    // Extension names are skipped, so only "@" commands are suggested. For example, "GLNE" (four
    // letters, limit 1) is at distance 1 from "GLINE". It is returned only if no other "@" name is
    // also at 1; otherwise tie stays set and the result is nullptr.
    return best <= limit && !tie ? nearest : nullptr;
}

} // namespace script

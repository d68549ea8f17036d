// @pal: the sixteen colours of a palette, each three hexadecimal digits
// (red, green, blue), optionally stored into a palette memory. The rules
// here read and write entry texts; the dialog only gathers them.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace pixmor {

inline constexpr int kPaletteEntryCount = 16;
inline constexpr int kEntryDigits = 3;
// The characters of all sixteen entries, one after the other.
inline constexpr int kEntryCharacters = kPaletteEntryCount * kEntryDigits;
// Palette memories that a @pal command can address; 0 addresses none.
inline constexpr int kLastPaletteMemory = 16;

using PaletteEntries = std::array<QString, kPaletteEntryCount>;

// Exactly three characters, each 0-9, a-f or A-F.
bool isValidEntry(const QString &entry);

// The 48 entry characters of an existing @pal line (lower-cased, the
// memory prefix and the separators left out), or the empty text when the
// line is no @pal command long enough to hold a palette. Characters are
// those of code page 932, so a double-byte character counts as one and is
// never lower-cased.
QString ParsePalCommand(const QString &line);

// The 48 characters split three by three into the sixteen entries, or
// nothing when the text does not hold exactly 48 characters.
std::optional<PaletteEntries> splitEntries(const QString &characters);

// The bulk value of the multiply choice read as a factor: digits with an
// optional "." (a second "." ends the number). Nothing when the value is
// empty or holds anything but digits and dots. A factor too large for a
// double reads as infinity.
std::optional<double> readFactor(const QString &value);

// Every digit of every entry multiplied by the factor, truncated and held
// at 15, as the 48 characters of the new entries in lower case; the empty
// text when the factor is not above 0 or any entry is not valid.
QString ScaleEntries(const PaletteEntries &entries, double factor);

// The entry for a colour of three 8-bit channels: the top four bits of
// red, green and blue as lower-case digits.
QString entryForColour(int red, int green, int blue);

// The command for a palette memory (0 for none, 1 to 16) and the entries;
// when any entry is not valid, no command but the numbers (1 to 16) of the
// entries that are not.
struct PalComposition {
    QString command;
    QList<int> invalidEntries;
};
PalComposition composePalCommand(int memory, const PaletteEntries &entries);

// What the dialog says about the invalid entries: "2,5 番の設定が不正です。".
QString invalidEntriesMessage(const QList<int> &entryNumbers);

} // namespace pixmor

// @palrev: reverses the current palette or the palette of one memory.
#pragma once

#include <QString>
#include <optional>

namespace pixmor {

// The memories that the reverse dialog offers; 0 in the command stands for
// the current palette.
inline constexpr int kFirstReversibleMemory = 1;
inline constexpr int kLastReversibleMemory = 19;

// "@palrev(0) " for the current palette. Otherwise the memory number as
// the user typed or picked it, read as atoi reads it; nothing when that is
// not a number from 1 to 19.
std::optional<QString> composePalrevCommand(bool currentPalette, const QString &memory);

} // namespace pixmor

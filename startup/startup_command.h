// @startup: puts the text and graphic screens into the player's start state,
// for a script written for the given version of the format.
#pragma once

#include <QString>

namespace startup {

// The versions the dialog accepts, and the one it starts with.
inline constexpr int kLowestVersion = 0;
inline constexpr int kHighestVersion = 32767;
inline constexpr int kStartVersion = 1;

// "@startup(version) ".
QString composeStartupCommand(int version);

} // namespace startup

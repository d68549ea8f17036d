#pragma once

namespace timing {

// The largest number the timing dialogs' up-downs step to. It only bounds
// the stepping: a larger number typed into an edit goes into the command.
inline constexpr int kUpDownMaximum = 32767;

} // namespace timing

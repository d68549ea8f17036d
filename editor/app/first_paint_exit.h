// For start-up benchmarks: when the environment variable
// NARUMO_EXIT_AT_FIRST_PAINT is set (to anything), the program quits as
// soon as its first window has painted, so that a script can time
// start-up to first paint from the outside. Without it, nothing changes.
#pragma once

class QApplication;

namespace narumo {

inline constexpr char kExitAtFirstPaintVariable[] = "NARUMO_EXIT_AT_FIRST_PAINT";

void exitAtFirstPaintIfAsked(QApplication &application);

} // namespace narumo

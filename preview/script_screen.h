// The screen of a whole script in one call, for runs without an editor:
// a script's bytes run from the start to a line.
#pragma once

#include "screen.h"

#include <QByteArrayView>

namespace preview {

// The screen after lines 0 to `line` (counted from 0) have run; a line
// past the script's end, or -1 for none given, stands for its last line.
Screen screenAfterLine(QByteArrayView script, int line = -1);

} // namespace preview

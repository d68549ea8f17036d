// The screen of a whole script in one call, for runs without an editor:
// a script's bytes run from the start to a line.
#pragma once

#include "picture_files.h"
#include "screen.h"
#include "song_timing.h"

#include <QByteArrayView>

#include <functional>
#include <optional>

namespace preview {

// The song the script is timed against; asked for only when the screen
// holds a fade whose steps depend on it.
using SongOfScript = std::function<midi::SongTiming()>;

// The screen after lines 0 to `line` (counted from 0) have run, as it
// stands at the moment that line has run: a fade still under way shows the
// step reached. A line past the script's end, or -1 for none given, stands
// for its last line. Without a song the script is timed on the clock.
// Pictures are looked for where a player run with `pictures` looks for
// them; without, none is found.
Screen screenAfterLine(QByteArrayView script, int line = -1, const SongOfScript &song = {},
                       const std::optional<PictureFolders> &pictures = std::nullopt);

} // namespace preview

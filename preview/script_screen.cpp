#include "script_screen.h"

#include "screen_history.h"
#include "screen_moment.h"
#include "script_reading.h"
#include "script_timeline.h"

#include <algorithm>

namespace preview {

Screen screenAfterLine(QByteArrayView script, int line, const SongOfScript &song)
{
    script::ScriptReading reading;
    reading.readScript(script);
    const QList<QByteArrayView> lines = script::splitLines(script);
    ScreenHistory history(reading, [&lines](int index) { return lines[index].toByteArray(); });
    const int last = line < 0 ? reading.lineCount() - 1 : std::min(line, reading.lineCount() - 1);
    Screen screen = history.screenAfter(last);
    if (screen.lastFade.line >= 0) {
        const timeline::ScriptBytesSource source(script.toByteArray());
        timeline::ScriptTimeline timeline(song ? song() : midi::SongTiming::clock(), source);
        timeline.timeScript(source.lineCount());
        showAsLineHasRun(screen, timeline, last);
    }
    return screen;
}

} // namespace preview

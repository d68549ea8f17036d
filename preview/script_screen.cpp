/*
 * Runs a script from its bytes alone. It reads the script, gives the history its lines by index,
 * and, when folders are given, prepares the pictures that the read lines use. It then runs the
 * script to the wanted line. Only if that screen holds a fade over time is the script timed
 * against the song or the clock, to pick the fade step reached.
 */
#include "script_screen.h"

#include "picture_shelf.h"
#include "screen_history.h"
#include "screen_moment.h"
#include "script_reading.h"
#include "script_timeline.h"

#include <algorithm>

namespace preview {

Screen screenAfterLine(QByteArrayView script, int line, const SongOfScript &song,
                       const std::optional<PictureFolders> &pictures)
{
    script::ScriptReading reading;
    reading.readScript(script);
    const QList<QByteArrayView> lines = script::splitLines(script);
    const LineBytes lineBytes = [&lines](int index) { return lines[index].toByteArray(); };
    ScreenHistory history(reading, lineBytes);
    if (pictures) {
        PictureCache cache;
        const QList<PictureUse> uses =
            pictureUses(pictureLinesOf(reading, lineBytes), [&reading](int index) { return reading.isRead(index); });
        // -1 also forgets the start screen, so it is built again with these pictures.
        history.setPictures(std::make_shared<PictureShelf>(preparePictures(uses, *pictures, cache)), -1);
    }
    const int last = line < 0 ? reading.lineCount() - 1 : std::min(line, reading.lineCount() - 1);
    Screen screen = history.screenAfter(last);
    // Timing the whole script is skipped unless a fade needs it.
    if (screen.lastFade.line >= 0) {
        const timeline::ScriptBytesSource source(script.toByteArray());
        timeline::ScriptTimeline timeline(song ? song() : midi::SongTiming::clock(), source);
        timeline.timeScript(source.lineCount());
        showAsLineHasRun(screen, timeline, last);
    }
    return screen;
}

} // namespace preview

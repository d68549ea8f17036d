#include "script_screen.h"

#include "screen_history.h"
#include "script_reading.h"

namespace preview {

Screen screenAfterLine(QByteArrayView script, int line)
{
    script::ScriptReading reading;
    reading.readScript(script);
    const QList<QByteArrayView> lines = script::splitLines(script);
    ScreenHistory history(reading, [&lines](int index) { return lines[index].toByteArray(); });
    return history.screenAfter(line < 0 ? reading.lineCount() - 1 : line);
}

} // namespace preview

// The screen at any line of a script, as it stands after that line has
// run. Screens are kept every so often along the script, so that a caret
// move or an edit runs again only the lines after the nearest kept screen.
#pragma once

#include "screen.h"

#include <QByteArray>

#include <functional>
#include <vector>

namespace script {
class ScriptReading;
}

namespace preview {

class ScreenHistory {
public:
    // The code page 932 bytes of a line, without its line end; asked only
    // for lines whose text is written to the text screen.
    using LineBytes = std::function<QByteArray(int line)>;

    ScreenHistory(const script::ScriptReading &reading, LineBytes lineBytes);

    // Lines from `first` on have changed (or were inserted or removed):
    // every kept screen after `first` is forgotten.
    void forgetFrom(int first);

    // The screen after lines 0 to `line` have run; -1 gives the start
    // screen. A line past the script's end stands for its last line.
    const Screen &screenAfter(int line);
};

} // namespace preview

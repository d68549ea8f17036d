// The screen at any line of a script, as it stands after that line has
// run. Screens are kept every so often along the script, so that a caret
// move or an edit runs again only the lines after the nearest kept screen.
#pragma once

#include "line_runner.h"
#include "screen.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace script {
class ScriptReading;
}

namespace preview {

class PictureShelf;

class ScreenHistory {
public:
    // The code page 932 bytes of a line, without its line end; asked only
    // for lines that hold something.
    using LineBytes = std::function<QByteArray(int line)>;

    ScreenHistory(const script::ScriptReading &reading, LineBytes lineBytes);

    // Lines from `first` on have changed (or were inserted or removed):
    // every kept screen after `first` is forgotten.
    void forgetFrom(int first);

    // The pictures the script's run draws, in place of those it drew
    // before (none at first: no picture is found). The screens from
    // `firstChangedLine` on are forgotten: -1 forgets them all, the start
    // screen included, which shows the song's picture;
    // PictureShelf::kNoChange none.
    void setPictures(std::shared_ptr<const PictureShelf> pictures, int firstChangedLine);
    const std::shared_ptr<const PictureShelf> &pictures() const { return m_pictures; }

    // The screen after lines 0 to `line` have run; -1 gives the start
    // screen. A line past the script's end stands for its last line.
    const Screen &screenAfter(int line);
    // The screen after the lines before `line` and then only `steps` of
    // it: a line that playback has run in part.
    Screen screenPartway(int line, const QList<LineStep> &steps);

    // Runs on past the last kept screen for about `work` units, keeping
    // screens on the way, without touching the screen handed out last; for
    // an idle-time timer, so that a jump far down the script (Ctrl+End after
    // opening it, or after an edit near its top) finds a kept screen near.
    // False once the kept screens reach the script's end.
    bool runAhead(std::int64_t work);

    // How much work (runLine's units, about nanoseconds) lies at most
    // between two kept screens. Smaller keeps more screens.
    static constexpr std::int64_t kDefaultWorkBetweenScreens = 3'000'000;
    void setWorkBetweenScreens(std::int64_t work) { m_workBetweenScreens = work; }

    // For the benchmark and the tests: the screens kept, and the bytes they
    // hold (a decode buffer that several hold counted once).
    int keptScreenCount() const { return int(m_kept.size()); }
    std::size_t keptBytes() const;

private:
    // A kept screen holds its pages packed (page_packing.h), so that the
    // history of a long script that draws all over the screen costs a few
    // megabytes rather than a page per kept screen.
    struct Kept {
        int line; // the screen after this line; -1 for the start screen
        Screen screen; // with blank pages: the pixels are in `pages`
        std::array<QByteArray, kPageCount> pages;
    };

    // The last kept screen at or before `line`.
    const Kept &keptBefore(int line) const;
    void keep(int line, const Screen &screen);

    // A screen on its way down the script.
    struct Run {
        Screen screen;
        int line = -1;                  // the last line run
        std::int64_t workSinceKept = 0; // since the last kept screen passed
        void startFrom(const Kept &kept);
    };
    // Runs the run's next line; past the last kept screen, keeps a screen
    // once enough work has been done since it. Returns the line's work.
    std::int64_t advance(Run &run);
    // Reads a line again from its bytes and runs it.
    std::int64_t runLine(Screen &screen, int line) const;

    const script::ScriptReading &m_reading;
    LineBytes m_lineBytes;
    std::shared_ptr<const PictureShelf> m_pictures;
    std::int64_t m_workBetweenScreens = kDefaultWorkBetweenScreens;
    std::vector<Kept> m_kept; // by line; the first is the start screen
    Run m_current;  // to the screen last handed out
    Run m_ahead;    // runAhead's, past the last kept screen when valid
    bool m_aheadValid = false;
};

} // namespace preview

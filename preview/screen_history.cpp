#include "screen_history.h"

#include "line_runner.h"
#include "page_packing.h"
#include "picture_shelf.h"
#include "script_reading.h"

#include <algorithm>
#include <set>

namespace preview {
namespace {

constexpr std::int64_t kUnreadLineWork = 8;
// A line that holds something is asked of the editor, which looks it up
// and encodes it, and read again.
constexpr std::int64_t kLineLookUpWork = 1500;

} // namespace

ScreenHistory::ScreenHistory(const script::ScriptReading &reading, LineBytes lineBytes)
    : m_reading(reading), m_lineBytes(std::move(lineBytes))
{
    keep(-1, startScreen(nullptr));
    m_current.startFrom(m_kept.front());
}

void ScreenHistory::setPictures(std::shared_ptr<const PictureShelf> pictures, int firstChangedLine)
{
    m_pictures = std::move(pictures);
    if (firstChangedLine < 0) {
        m_kept.clear();
        keep(-1, startScreen(m_pictures.get()));
        firstChangedLine = -1;
    }
    if (firstChangedLine != PictureShelf::kNoChange)
        forgetFrom(firstChangedLine);
}

void ScreenHistory::keep(int line, const Screen &screen)
{
    Kept kept{line, screen, {}};
    for (int page = 0; page < kPageCount; ++page) {
        kept.pages[size_t(page)] = packPage(screen.pages[size_t(page)]);
        kept.screen.pages[size_t(page)] = GraphicPage();
    }
    m_kept.push_back(std::move(kept));
}

void ScreenHistory::Run::startFrom(const Kept &kept)
{
    screen = kept.screen;
    for (int page = 0; page < kPageCount; ++page)
        screen.pages[size_t(page)] = unpackPage(kept.pages[size_t(page)]);
    line = kept.line;
    workSinceKept = 0;
}

std::int64_t ScreenHistory::advance(Run &run)
{
    const int next = run.line + 1;
    // A player reads nothing after the ^Z that ends the script.
    const std::int64_t work = m_reading.isRead(next) ? runLine(run.screen, next) : kUnreadLineWork;
    if (run.line == m_kept.back().line)
        run.workSinceKept = 0; // leaving the last kept screen
    run.workSinceKept += work;
    run.line = next;
    // Screens are kept only at the far end of what has been run, so that
    // they stay spaced by the work between them.
    if (run.workSinceKept >= m_workBetweenScreens && next > m_kept.back().line) {
        keep(next, run.screen);
        run.workSinceKept = 0;
    }
    return work;
}

std::int64_t ScreenHistory::runLine(Screen &screen, int line) const
{
    const script::LineSummary &summary = m_reading.line(line);
    if (summary.pieceCount() == 0)
        return kBlankLineWork;
    const QByteArray bytes = m_lineBytes(line);
    return kLineLookUpWork + preview::runLine(screen, line, script::readLine(bytes, line, summary.lineEnd()), bytes,
                                              m_pictures.get());
}

void ScreenHistory::forgetFrom(int first)
{
    // A kept screen after line L holds what lines 0 to L did.
    while (m_kept.size() > 1 && m_kept.back().line >= first)
        m_kept.pop_back();
    if (m_current.line >= first)
        m_current.startFrom(m_kept.back());
    if (m_ahead.line >= first)
        m_aheadValid = false;
}

const ScreenHistory::Kept &ScreenHistory::keptBefore(int line) const
{
    const auto after = std::upper_bound(m_kept.begin(), m_kept.end(), line,
                                        [](int wanted, const Kept &kept) { return wanted < kept.line; });
    return *(after - 1);
}

const Screen &ScreenHistory::screenAfter(int line)
{
    line = std::clamp(line, -1, m_reading.lineCount() - 1);
    const Kept &start = keptBefore(line);
    // Going on from the screen last handed out is never more work than
    // starting again from the nearest kept screen.
    if (m_current.line > line || m_current.line < start.line)
        m_current.startFrom(start);
    while (m_current.line < line)
        advance(m_current);
    return m_current.screen;
}

Screen ScreenHistory::screenPartway(int line, const QList<LineStep> &steps)
{
    Screen screen = screenAfter(line - 1);
    if (line < 0 || line >= m_reading.lineCount() || !m_reading.isRead(line) || steps.isEmpty())
        return screen;
    const QByteArray bytes = m_lineBytes(line);
    runLineSteps(screen, line, script::readLine(bytes, line, m_reading.line(line).lineEnd()), bytes, steps,
                 m_pictures.get());
    return screen;
}

bool ScreenHistory::runAhead(std::int64_t work)
{
    const int last = m_reading.lineCount() - 1;
    if (!m_aheadValid || m_ahead.line < m_kept.back().line) {
        if (m_kept.back().line >= last)
            return false;
        m_ahead.startFrom(m_kept.back());
        m_aheadValid = true;
    }
    for (std::int64_t done = 0; done < work && m_ahead.line < last;)
        done += advance(m_ahead);
    return m_ahead.line < last;
}

std::size_t ScreenHistory::keptBytes() const
{
    std::size_t bytes = m_kept.capacity() * sizeof(Kept);
    std::set<const std::uint8_t *> buffers;
    for (const Kept &kept : m_kept) {
        for (const QByteArray &page : kept.pages)
            bytes += std::size_t(page.capacity());
        bytes += std::size_t(kept.screen.notDrawn.size()) * (sizeof(NotDrawn) + 16);
        // Kept as it is: it changes only with a picture, so that the
        // screens kept between two pictures hold the same one.
        if (!kept.screen.decodeBuffer.isBlank() && buffers.insert(kept.screen.decodeBuffer.pixels()).second)
            bytes += std::size_t(kScreenWidth) * kScreenHeight;
    }
    return bytes;
}

} // namespace preview

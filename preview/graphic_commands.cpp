// The graphic screen's commands: drawing, pages, planes, palettes, resets,
// and the extension commands that are listed rather than drawn. The
// pictures are in picture_commands.cpp.
#include "command_runner.h"

#include "graphic_drawing.h"

#include <algorithm>

namespace preview {
namespace {

using script::CommandId;
using script::word;

// Rough costs in runLine's units, measured on the benchmark scripts; they
// only need to keep the stretches between kept screens short.
constexpr std::int64_t kCommandWork = 150;
// Pixels are mostly written a row at a time.
constexpr std::int64_t kPixelsPerWork = 4;
// Drawing on a page whose pixels another screen holds too (the blank page
// after a clear or a reset) first copies them.
constexpr std::int64_t kPageCopyWork = 30000;

constexpr int kColourMask = 15;
// Columns of eight pixels: @gmove works in whole ones.
constexpr int kColumnMask = ~7;
constexpr int kLastInColumn = 7;
constexpr int kPaletteEntries = 16;

} // namespace

void CommandRunner::run(const script::Command &command)
{
    m_work += kCommandWork;
    const script::CommandValues values = script::valuesOf(command);
    runGraphic(command, values);
    runText(command, values);
}

void CommandRunner::runGraphic(const script::Command &command, const script::CommandValues &values)
{
    switch (command.id) {
    case CommandId::Gline:
        return gline(values);
    case CommandId::Gcircle:
        return gcircle(values);
    case CommandId::Gmove:
        return gmove(values);
    case CommandId::Gcls:
        return gcls(values);
    case CommandId::Gmode:
        m_screen.writablePlanes = values[0] & kColourMask;
        return;
    case CommandId::Ginit:
        return ginit();
    case CommandId::Startup:
        return startup();
    case CommandId::Gscreen:
        return gscreen(values);
    case CommandId::Gon:
        m_screen.graphicsOn = word(values[0]) != 0;
        return;
    case CommandId::Pal:
        return pal(values);
    case CommandId::Palrev:
        return palrev(values);
    case CommandId::Fade:
        return fade(command, values);
    case CommandId::Mag:
        return mag(command, values);
    case CommandId::Pload:
        return pload(command);
    case CommandId::Path:
        return path(command);
    case CommandId::Vsget:
    case CommandId::Vsres:
    case CommandId::Vcopy:
    case CommandId::Xcopy:
        return notDrawn(command);
    default:
        return;
    }
}

GraphicPage &CommandRunner::activePage()
{
    GraphicPage &page = m_screen.pages[size_t(m_screen.activePage)];
    if (page.isShared())
        m_work += kPageCopyWork;
    return page;
}

void CommandRunner::drew(std::int64_t pixels)
{
    m_work += pixels / kPixelsPerWork;
}

void CommandRunner::gline(const script::CommandValues &values)
{
    const int x1 = word(values[0]), y1 = word(values[1]), x2 = word(values[2]), y2 = word(values[3]);
    const int colour = values[4] & kColourMask;
    const int planes = m_screen.writablePlanes;
    GraphicPage &page = activePage();
    switch (word(values[5])) {
    case 1:
        // Players draw no outline of a box whose corners are one point.
        // Only the outline was measured so: a line of one point (mode 0)
        // stays a pixel and a filled box (mode 2) stays as it was.
        if (x1 == x2 && y1 == y2)
            return;
        drew(drawRectangle(page, x1, y1, x2, y2, colour, planes));
        return;
    case 2:
        // Filled with the seventh value, outlined in the colour.
        drew(fillRectangle(page, x1, y1, x2, y2, values[6] & kColourMask, planes));
        drew(drawRectangle(page, x1, y1, x2, y2, colour, planes));
        return;
    default:
        // Any line style is drawn solid, and other modes as a line.
        drew(drawLine(page, x1, y1, x2, y2, colour, planes));
        return;
    }
}

void CommandRunner::gcircle(const script::CommandValues &values)
{
    const int x = word(values[0]), y = word(values[1]), radius = word(values[2]);
    const int colour = values[3] & kColourMask;
    const int planes = m_screen.writablePlanes;
    GraphicPage &page = activePage();
    // Mode 2 is a disc in the fill colour, outlined in the colour; the
    // others an outline.
    if (word(values[4]) == 2)
        drew(fillCircle(page, x, y, radius, values[5] & kColourMask, planes));
    drew(drawCircle(page, x, y, radius, colour, planes));
}

void CommandRunner::gmove(const script::CommandValues &values)
{
    AreaMove area;
    area.left = word(values[0]) & kColumnMask;
    area.top = word(values[1]);
    area.right = word(values[2]) | kLastInColumn;
    area.bottom = word(values[3]);
    area.toX = word(values[4]) & kColumnMask;
    area.toY = word(values[5]);
    // Pages are the two pages themselves, whatever @gscreen chose.
    area.fromPage = word(values[6]);
    area.toPage = word(values[7]);
    if (area.fromPage >= kPageCount || area.toPage >= kPageCount)
        return;
    area.exchange = word(values[8]) == 1;
    area.planes = m_screen.writablePlanes;
    for (const GraphicPage &page : m_screen.pages) {
        if (page.isShared())
            m_work += kPageCopyWork;
    }
    drew(moveArea(m_screen.pages, area));
}

void CommandRunner::gcls(const script::CommandValues &values)
{
    // 0 stands for every plane, but only the low four bits of another
    // value count (16 clears none); @gmode has no say here.
    const int value = word(values[0]);
    m_work += kPageCopyWork;
    m_screen.pages[size_t(m_screen.activePage)].clearPlanes(value == 0 ? kColourMask : value & kColourMask);
}

// The graphic screen's reset: pages, page choice, planes, the switch and
// the palette; the palette memories and the text stay.
void CommandRunner::ginit()
{
    m_screen.pages = {};
    m_screen.activePage = 0;
    m_screen.displayPage = 0;
    m_screen.writablePlanes = kColourMask;
    m_screen.graphicsOn = true;
    m_screen.palette = defaultPalette();
    m_screen.lastFade = {};
    // The pictures loaded so far are gone with the pages.
    m_screen.notDrawn.clear();
}

// Everything as a player starts, memories and text included; only the
// display mode, which belongs to the timing, stays, text once stopped
// stays as it was, and so does the player's decode buffer. Then the
// song's picture.
void CommandRunner::startup()
{
    Screen started;
    started.characterDisplay = m_screen.characterDisplay;
    if (m_screen.textStopped) {
        started.textStopped = true;
        started.text = m_screen.text;
    }
    started.decodeBuffer = m_screen.decodeBuffer;
    m_screen = std::move(started);
    showStartupPicture();
}

void CommandRunner::gscreen(const script::CommandValues &values)
{
    // A value that is no page leaves its setting as it was.
    if (word(values[0]) < kPageCount)
        m_screen.activePage = word(values[0]);
    if (word(values[1]) < kPageCount)
        m_screen.displayPage = word(values[1]);
}

Palette *CommandRunner::memory(int number)
{
    number = word(number);
    if (number == 0)
        return &m_screen.palette;
    if (number >= kPaletteMemoryCount)
        return nullptr;
    return &m_screen.paletteMemories[size_t(number)];
}

void CommandRunner::pal(const script::CommandValues &values)
{
    Palette *target = memory(values[0]);
    if (!target)
        return;
    for (int index = 0; index < kPaletteEntries; ++index) {
        const int entry = values[index + 1];
        (*target)[size_t(index)] = {std::uint8_t(entry >> 8 & 15), std::uint8_t(entry >> 4 & 15),
                                    std::uint8_t(entry & 15)};
    }
}

void CommandRunner::palrev(const script::CommandValues &values)
{
    if (Palette *palette = memory(values[0])) {
        for (PaletteColour &colour : *palette)
            colour = {std::uint8_t(15 - colour.red), std::uint8_t(15 - colour.green),
                      std::uint8_t(15 - colour.blue)};
    }
}

// A still screen shows the palette as it stands once the fade has ended:
// the memory faded to, whatever the speed. A fade over time is kept as it
// began, for playback to show its steps.
void CommandRunner::fade(const script::Command &command, const script::CommandValues &values)
{
    const Palette *from = memory(values[0]);
    const Palette *to = memory(values[1]);
    if (!from || !to)
        return;
    // A fade at once ends any fade under way.
    m_screen.lastFade = values[2] > 0 ? FadeRun{m_lineNumber, command.range.begin, *from, *to} : FadeRun{};
    m_screen.palette = *to;
}

void CommandRunner::notDrawn(const script::Command &command)
{
    QByteArray shown = (command.extension ? '^' : '@') + command.name.toLower();
    const QByteArrayView first =
        command.arguments.isEmpty() ? QByteArrayView() : script::trimmed(command.arguments[0].text);
    if (!first.isEmpty())
        shown += ' ' + first.toByteArray();
    m_screen.notDrawn.append(NotDrawn{m_lineNumber, shown});
    if (m_screen.notDrawn.size() > kNotDrawnKept)
        m_screen.notDrawn.removeFirst();
}

} // namespace preview

#include "line_runner.h"

#include "argument_text.h"
#include "graphic_drawing.h"
#include "line_reader.h"
#include "text_writing.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace preview {
namespace {

using script::readNumber;
using script::trimmed;

// Rough costs in the units of runLine's result, measured on the benchmark
// scripts; they only need to keep the stretches between kept screens short.
constexpr std::int64_t kBlankLineWork = 8;
constexpr std::int64_t kLineWork = 150;
constexpr std::int64_t kCommandWork = 150;
// A text line asks the editor for its bytes, which takes a look-up of the
// line and its encoding.
constexpr std::int64_t kTextLineWork = 1500;
constexpr std::int64_t kTextByteWork = 8;
// Pixels are mostly written a row at a time.
constexpr std::int64_t kPixelsPerWork = 4;
// Drawing on a page whose pixels another screen holds too (the blank page
// after a clear or a reset) first copies them.
constexpr std::int64_t kPageCopyWork = 30000;


int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<PaletteColour> readPaletteEntry(QByteArrayView text)
{
    text = trimmed(text);
    if (text.size() != 3)
        return std::nullopt;
    const int red = hexDigit(text[0]), green = hexDigit(text[1]), blue = hexDigit(text[2]);
    if (red < 0 || green < 0 || blue < 0)
        return std::nullopt;
    return PaletteColour{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
}

// A command's arguments from `first` on; an omitted or empty one takes the
// caller's default.
class Arguments {
public:
    Arguments(const script::Command &command, qsizetype first = 0)
        : m_command(command), m_first(first)
    {
    }

    qsizetype count() const { return m_command.arguments.size() - m_first; }
    QByteArrayView text(qsizetype index) const
    {
        return index < count() ? trimmed(m_command.arguments[m_first + index].text)
                               : QByteArrayView();
    }
    std::optional<int> number(qsizetype index) const
    {
        const QByteArrayView value = text(index);
        return value.isEmpty() ? std::nullopt : readNumber(value);
    }
    int number(qsizetype index, int fallback) const { return number(index).value_or(fallback); }
    bool given(qsizetype index) const { return !text(index).isEmpty(); }

private:
    const script::Command &m_command;
    qsizetype m_first;
};

bool nameIs(const QByteArray &name, const char *lower)
{
    return name.compare(lower, Qt::CaseInsensitive) == 0;
}

class LineRun {
public:
    LineRun(Screen &screen, int lineNumber) : m_screen(screen), m_lineNumber(lineNumber) {}

    std::int64_t work() const { return m_work; }
    void addWork(std::int64_t work) { m_work += work; }

    void run(const script::Command &command)
    {
        m_work += kCommandWork;
        const QByteArray &name = command.name;
        if (nameIs(name, "gline"))
            gline(Arguments(command));
        else if (nameIs(name, "gcircle"))
            gcircle(Arguments(command));
        else if (nameIs(name, "gmove"))
            gmove(Arguments(command));
        else if (nameIs(name, "gcls"))
            gcls(Arguments(command));
        else if (nameIs(name, "ginit"))
            ginit();
        else if (nameIs(name, "startup"))
            startup();
        else if (nameIs(name, "gscreen"))
            gscreen(Arguments(command));
        else if (nameIs(name, "gon"))
            m_screen.graphicsOn = Arguments(command).number(0, 1) != 0;
        else if (nameIs(name, "pal"))
            pal(command);
        else if (nameIs(name, "palrev"))
            palrev(Arguments(command));
        else if (nameIs(name, "fade"))
            fade(Arguments(command));
        else if (nameIs(name, "mag") || nameIs(name, "pload"))
            notDrawn(command);
        else if (nameIs(name, "locate"))
            locate(Arguments(command));
        else if (nameIs(name, "color"))
            color(Arguments(command));
        else if (nameIs(name, "ton"))
            m_screen.text.mode = std::clamp(Arguments(command).number(0, 1), 0, 2);
        else if (nameIs(name, "tcls"))
            tcls(Arguments(command));
        else if (nameIs(name, "scroll"))
            scroll(Arguments(command));
        // Every other command (@wait, @wmode, ...) leaves the screen as it is.
    }

    void write(QByteArrayView bytes)
    {
        m_work += kTextByteWork * bytes.size();
        writeText(m_screen.text, bytes);
    }

private:
    GraphicPage &activePage()
    {
        GraphicPage &page = m_screen.pages[size_t(m_screen.activePage)];
        if (page.isShared())
            m_work += kPageCopyWork;
        return page;
    }

    void drew(std::int64_t pixels) { m_work += pixels / kPixelsPerWork; }

    void gline(const Arguments &arguments)
    {
        const auto x1 = arguments.number(0), y1 = arguments.number(1);
        const auto x2 = arguments.number(2), y2 = arguments.number(3);
        if (!x1 || !y1 || !x2 || !y2)
            return; // no natural default for a coordinate
        const int colour = arguments.number(4, 7);
        const int mode = arguments.number(5, 0);
        GraphicPage &page = activePage();
        if (mode == 0) {
            drew(drawLine(page, *x1, *y1, *x2, *y2, colour));
            return;
        }
        if (mode == 2)
            drew(fillRectangle(page, *x1, *y1, *x2, *y2, arguments.number(6, colour)));
        drew(drawRectangle(page, *x1, *y1, *x2, *y2, colour));
    }

    void gcircle(const Arguments &arguments)
    {
        const auto x = arguments.number(0), y = arguments.number(1), radius = arguments.number(2);
        if (!x || !y || !radius)
            return;
        const int colour = arguments.number(3, 7);
        const int mode = arguments.number(4, 0);
        GraphicPage &page = activePage();
        // The dialog writes 2 for a filled circle; 1 is read the same way.
        if (mode != 0)
            drew(fillCircle(page, *x, *y, *radius, arguments.number(5, colour)));
        drew(drawCircle(page, *x, *y, *radius, colour));
    }

    void gmove(const Arguments &arguments)
    {
        std::optional<int> corners[6];
        for (int i = 0; i < 6; ++i) {
            corners[i] = arguments.number(i);
            if (!corners[i])
                return;
        }
        AreaMove area;
        area.left = *corners[0];
        area.top = *corners[1];
        area.right = *corners[2];
        area.bottom = *corners[3];
        area.toX = *corners[4];
        area.toY = *corners[5];
        area.fromPage = std::clamp(arguments.number(6, 0), 0, kPageCount - 1);
        area.toPage = std::clamp(arguments.number(7, 0), 0, kPageCount - 1);
        area.move = arguments.number(8, 0) == 1;
        for (const GraphicPage &page : m_screen.pages) {
            if (page.isShared())
                m_work += kPageCopyWork;
        }
        drew(moveArea(m_screen.pages, area));
    }

    void gcls(const Arguments &arguments)
    {
        m_work += kPageCopyWork;
        m_screen.pages[size_t(m_screen.activePage)].clearPlanes(arguments.number(0, 15));
    }

    void ginit()
    {
        m_screen.pages = {};
        m_screen.activePage = 0;
        m_screen.displayPage = 0;
        m_screen.graphicsOn = true;
        m_screen.palette = defaultPalette();
        m_screen.text.mode = 1;
        // The pictures loaded so far are gone with the pages.
        m_screen.notDrawn.clear();
    }

    void startup()
    {
        ginit();
        resetText(m_screen.text);
        m_screen.text.mode = 1;
    }

    void gscreen(const Arguments &arguments)
    {
        m_screen.activePage = std::clamp(arguments.number(0, m_screen.activePage), 0, kPageCount - 1);
        m_screen.displayPage =
            std::clamp(arguments.number(1, m_screen.displayPage), 0, kPageCount - 1);
    }

    void pal(const script::Command &command)
    {
        Palette *target = &m_screen.palette;
        qsizetype first = 0;
        if (!command.arguments.isEmpty() && trimmed(command.arguments[0].text).startsWith('#')) {
            const auto memory = readNumber(trimmed(trimmed(command.arguments[0].text).sliced(1)));
            if (!memory || *memory < 1 || *memory >= kPaletteMemoryCount)
                return;
            target = &m_screen.paletteMemories[size_t(*memory)];
            first = 1;
        }
        const Arguments entries(command, first);
        for (qsizetype index = 0; index < 16 && index < entries.count(); ++index) {
            if (const auto colour = readPaletteEntry(entries.text(index)))
                (*target)[size_t(index)] = *colour; // an omitted entry stays
        }
    }

    Palette *memoryOrCurrent(int memory)
    {
        if (memory == 0)
            return &m_screen.palette;
        if (memory < 0 || memory >= kPaletteMemoryCount)
            return nullptr;
        return &m_screen.paletteMemories[size_t(memory)];
    }

    void palrev(const Arguments &arguments)
    {
        if (Palette *palette = memoryOrCurrent(arguments.number(0, 0))) {
            for (PaletteColour &colour : *palette)
                colour = {std::uint8_t(15 - colour.red), std::uint8_t(15 - colour.green),
                          std::uint8_t(15 - colour.blue)};
        }
    }

    // The preview shows the palette as it stands once the fade has ended.
    void fade(const Arguments &arguments)
    {
        if (const Palette *after = memoryOrCurrent(arguments.number(1, 0)))
            m_screen.palette = *after;
    }

    void notDrawn(const script::Command &command)
    {
        QByteArray shown = '@' + command.name.toLower();
        const QByteArrayView file = Arguments(command).text(0);
        if (!file.isEmpty())
            shown += ' ' + file.toByteArray();
        m_screen.notDrawn.append(NotDrawn{m_lineNumber, shown});
        if (m_screen.notDrawn.size() > kNotDrawnKept)
            m_screen.notDrawn.removeFirst();
    }

    void locate(const Arguments &arguments)
    {
        m_screen.text.cursorColumn = std::clamp(arguments.number(0, 1), 1, kTextColumns) - 1;
        m_screen.text.cursorRow = std::clamp(arguments.number(1, 1), 1, kTextRows) - 1;
    }

    // ESC [ n m: 0 normal, 30-37 a colour, 40-47 the colour reversed.
    void color(const Arguments &arguments)
    {
        const int attribute = arguments.number(0, 0);
        TextScreen &text = m_screen.text;
        if (attribute == 0) {
            text.colour = 7;
            text.reverse = false;
        } else if (attribute >= 30 && attribute <= 37) {
            text.colour = std::uint8_t(attribute - 30);
            text.reverse = false;
        } else if (attribute >= 40 && attribute <= 47) {
            text.colour = std::uint8_t(attribute - 40);
            text.reverse = true;
        }
    }

    // The rectangle of a text command, 1-based with its defaults the whole
    // screen; none when its corners are out of order.
    static std::optional<CellArea> cellArea(const Arguments &arguments)
    {
        CellArea area;
        area.left = std::clamp(arguments.number(0, 1), 1, kTextColumns) - 1;
        area.top = std::clamp(arguments.number(1, 1), 1, kTextRows) - 1;
        area.right = std::clamp(arguments.number(2, kTextColumns), 1, kTextColumns) - 1;
        area.bottom = std::clamp(arguments.number(3, kTextRows), 1, kTextRows) - 1;
        if (area.left > area.right || area.top > area.bottom)
            return std::nullopt;
        return area;
    }

    // Colour 0-7, 8-15 the same reversed; a character of one cell.
    static TextCell fillCell(int colour, int character)
    {
        TextCell cell;
        cell.code = std::uint16_t(std::clamp(character, 0, 255));
        cell.colour = std::uint8_t(colour & 7);
        cell.reverse = (colour & 8) != 0;
        return cell;
    }

    void tcls(const Arguments &arguments)
    {
        if (const auto area = cellArea(arguments))
            fillCells(m_screen.text, *area, fillCell(arguments.number(4, 0), arguments.number(5, 32)));
    }

    void scroll(const Arguments &arguments)
    {
        const auto area = cellArea(arguments);
        const int direction = arguments.number(4, 0);
        if (!area || direction < 0 || direction > 3)
            return;
        scrollCells(m_screen.text, *area, ScrollDirection(direction),
                    fillCell(arguments.number(5, 0), arguments.number(6, 32)));
    }

    Screen &m_screen;
    int m_lineNumber;
    std::int64_t m_work = 0;
};

// Whether the reader found something on the command that a player could
// not read. An open lyric bar is the text's matter, not the command's.
bool isUnreadable(const script::Command &command, const script::LineReading &reading)
{
    for (const script::Problem &problem : reading.problems) {
        if (problem.kind == script::ProblemKind::OpenLyricBar)
            continue;
        if (problem.range.begin >= command.range.begin && problem.range.begin < command.range.end)
            return true;
    }
    return false;
}

} // namespace

std::int64_t runLine(Screen &screen, int lineNumber, const script::LineReading &reading,
                     const LineText &lineText)
{
    if (reading.kind == script::LineKind::Blank)
        return kBlankLineWork;
    LineRun run(screen, lineNumber);
    run.addWork(kLineWork);
    if (reading.kind == script::LineKind::Command) {
        for (const script::Command &command : reading.commands) {
            if (!isUnreadable(command, reading))
                run.run(command);
        }
        return run.work();
    }

    // A text line: its characters between the commands, without the lyric
    // marks, and the commands where they stand.
    run.addWork(kTextLineWork);
    const QByteArray bytes = lineText();
    auto mark = reading.lyricMarks.cbegin();
    auto writeUpTo = [&](qsizetype from, qsizetype to) {
        to = std::min(to, bytes.size());
        while (from < to) {
            while (mark != reading.lyricMarks.cend() && *mark < from)
                ++mark;
            const qsizetype stop =
                mark != reading.lyricMarks.cend() ? std::min(*mark, to) : to;
            run.write(QByteArrayView(bytes).sliced(from, stop - from));
            from = stop == to ? to : stop + 1;
        }
    };
    qsizetype written = 0;
    for (const script::Command &command : reading.commands) {
        writeUpTo(written, command.range.begin);
        if (!isUnreadable(command, reading))
            run.run(command);
        written = std::max(written, command.range.end);
    }
    writeUpTo(written, bytes.size());
    newLine(screen.text);
    run.addWork(kTextByteWork * kTextColumns);
    return run.work();
}

} // namespace preview

// The text screen's commands, and text lines as a player shows them.
#include "command_runner.h"

#include "character_units.h"
#include "text_writing.h"

#include <algorithm>

namespace preview {
namespace {

using script::CommandId;
using script::word;

constexpr int kBlankCharacter = ' ';
// A text piece that starts with this byte stops players writing text.
constexpr unsigned char kTextStopByte = 0xA0;
// @tcls and @scroll colours of this many values are the Text library's:
// 0-7 a colour, 8-15 the same reversed.
constexpr int kCellColours = 16;

TextCell fillCell(int colour, int character)
{
    TextCell cell;
    cell.code = std::uint16_t(std::clamp(character, 0, 255));
    if (colour < kCellColours) {
        cell.colour = std::uint8_t(colour & 7);
        cell.reverse = (colour & 8) != 0;
    } else {
        TextScreen attribute;
        setAttribute(attribute, colour);
        cell.colour = attribute.colour;
        cell.reverse = attribute.reverse;
    }
    return cell;
}

// The rectangle of @tcls and @scroll, 1-based, corners included, cut to
// the screen; none when nothing of it lies on the screen.
std::optional<CellArea> cellArea(const script::CommandValues &values)
{
    const int left = std::max(word(values[0]), 1), top = std::max(word(values[1]), 1);
    const int right = std::min(word(values[2]), kTextColumns), bottom = std::min(word(values[3]), kTextRows);
    if (left > right || top > bottom)
        return std::nullopt;
    return CellArea{left - 1, top - 1, right - 1, bottom - 1};
}

} // namespace

void CommandRunner::runText(const script::Command &command, const script::CommandValues &values)
{
    // Once text has stopped, only the display mode, which belongs to the
    // timing, still changes.
    if (m_screen.textStopped && command.id != CommandId::Wmode)
        return;
    switch (command.id) {
    case CommandId::Locate:
        return locate(values);
    case CommandId::Color:
        setAttribute(m_screen.text, word(values[0]));
        return;
    case CommandId::Ton: {
        // 2 shows the text at double width, as the Text library means it.
        const int mode = word(values[0]);
        m_screen.text.mode = mode == 0 ? 0 : mode == 2 ? 2 : 1;
        return;
    }
    case CommandId::Tcls:
        return tcls(values);
    case CommandId::Scroll:
        return scroll(values);
    case CommandId::Wmode:
        return wmode(values);
    case CommandId::Esc:
        return esc(command);
    default:
        return;
    }
}

void CommandRunner::locate(const script::CommandValues &values)
{
    // 0 counts as 1; beyond the screen, its edge.
    m_screen.text.cursorColumn = std::clamp(word(values[0]), 1, kTextColumns) - 1;
    m_screen.text.cursorRow = std::clamp(word(values[1]), 1, kTextRows) - 1;
}

void CommandRunner::tcls(const script::CommandValues &values)
{
    const int character = word(values[5]);
    if (const auto area = cellArea(values))
        fillCells(m_screen.text, *area,
                  fillCell(word(values[4]), character == 0 ? kBlankCharacter : character));
}

void CommandRunner::scroll(const script::CommandValues &values)
{
    const auto area = cellArea(values);
    const int direction = word(values[4]);
    if (!area || direction > int(ScrollDirection::Left))
        return;
    scrollCells(m_screen.text, *area, ScrollDirection(direction), fillCell(word(values[5]), word(values[6])));
}

void CommandRunner::wmode(const script::CommandValues &values)
{
    // An omitted mode keeps the one in force.
    if (values.given[1])
        m_screen.characterDisplay = word(values[1]) != 0;
}

void CommandRunner::esc(const script::Command &command)
{
    QByteArray sequence = "\x1b[";
    if (!command.arguments.isEmpty())
        sequence += command.arguments[0].text;
    m_work += sequence.size();
    writeText(m_screen.text, sequence);
}

bool CommandRunner::textGoesOnAfter(QByteArrayView piece)
{
    if (!piece.isEmpty() && static_cast<unsigned char>(piece.front()) == kTextStopByte)
        m_screen.textStopped = true;
    return !m_screen.textStopped;
}

void CommandRunner::showText(QByteArrayView bytes)
{
    if (!textGoesOnAfter(bytes))
        return;
    // A final ";" is not shown, and the next line goes on from here.
    const bool joins = !bytes.isEmpty() && bytes.back() == ';';
    if (joins)
        bytes.chop(1);
    if (m_screen.characterDisplay) {
        // Unit by unit, as playback shows them: the half of a character
        // that "\" shows must not pair with the bytes after it.
        for (const timeline::CharacterUnit &unit : timeline::characterUnits(bytes))
            writeText(m_screen.text, unit.shown);
    } else {
        writeText(m_screen.text, bytes);
    }
    if (!joins)
        newLine(m_screen.text);
}

void CommandRunner::showCharacters(QByteArrayView piece, QByteArrayView characters)
{
    if (textGoesOnAfter(piece))
        writeText(m_screen.text, characters);
}

void CommandRunner::showLineEnd()
{
    if (!m_screen.textStopped)
        newLine(m_screen.text);
}

} // namespace preview

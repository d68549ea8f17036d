// Runs one command on a screen as a player does, with its values as the
// reader took them (script/command_values.h): numbers kept modulo 65536,
// omitted arguments at their defaults. Where players differ, the preview
// keeps to one of them (player_choices.h lists where).
#pragma once

#include "command_values.h"
#include "number_reading.h"
#include "screen.h"

#include <QByteArrayView>

#include <cstdint>

namespace preview {

class CommandRunner {
public:
    CommandRunner(Screen &screen, int lineNumber) : m_screen(screen), m_lineNumber(lineNumber) {}

    // The command must be one a player runs (Command::runs).
    void run(const script::Command &command);

    // A text line's piece: its text at the cursor, then the line end.
    void showText(QByteArrayView bytes);
    // Part of a text piece shown a character at a time, as playback
    // reaches it: some of its characters, or the line end after them.
    void showCharacters(QByteArrayView piece, QByteArrayView characters);
    void showLineEnd();

    // The work done so far, in runLine's units.
    std::int64_t work() const { return m_work; }
    void addWork(std::int64_t work) { m_work += work; }

private:
    // graphic_commands.cpp
    void runGraphic(const script::Command &command, const script::CommandValues &values);
    GraphicPage &activePage();
    void drew(std::int64_t pixels);
    void gline(const script::CommandValues &values);
    void gcircle(const script::CommandValues &values);
    void gmove(const script::CommandValues &values);
    void gcls(const script::CommandValues &values);
    void ginit();
    void startup();
    void gscreen(const script::CommandValues &values);
    void pal(const script::CommandValues &values);
    void palrev(const script::CommandValues &values);
    void fade(const script::Command &command, const script::CommandValues &values);
    Palette *memory(int number);
    void notDrawn(const script::Command &command);

    // text_commands.cpp
    void runText(const script::Command &command, const script::CommandValues &values);
    void locate(const script::CommandValues &values);
    void tcls(const script::CommandValues &values);
    void scroll(const script::CommandValues &values);
    void wmode(const script::CommandValues &values);
    void esc(const script::Command &command);
    // Whether text still reaches the text screen once the text piece is
    // read: one whose first byte is A0 stops it for good.
    bool textGoesOnAfter(QByteArrayView piece);

    Screen &m_screen;
    int m_lineNumber;
    std::int64_t m_work = 0;
};

} // namespace preview

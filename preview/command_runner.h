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

namespace picture {
struct MagPicture;
}

namespace preview {

class PictureShelf;

class CommandRunner {
public:
    // Without pictures, every @mag and @pload is one whose file is not
    // found.
    CommandRunner(Screen &screen, int lineNumber, const PictureShelf *pictures = nullptr)
        : m_screen(screen), m_lineNumber(lineNumber), m_pictures(pictures)
    {
    }

    // The command must be one a player runs (Command::runs).
    void run(const script::Command &command);
    // The song's picture, which every @startup shows: that of a script
    // that starts without one too.
    void showStartupPicture();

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

    // picture_commands.cpp
    void mag(const script::Command &command, const script::CommandValues &values);
    void pload(const script::Command &command);
    void path(const script::Command &command);
    // False when the strip would start left of the screen (where the
    // player crashes): then nothing is done.
    bool showMag(const picture::MagPicture &picture, int x, int y, int mode);
    void showPho(QByteArrayView planes);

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
    const PictureShelf *m_pictures;
    std::int64_t m_work = 0;
};

} // namespace preview

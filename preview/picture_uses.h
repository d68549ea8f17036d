// Where a script shows pictures, and where a player looks for each: the
// @mag and @pload commands with the @path folders that count for them.
//
// A player reads every MAG file while it loads the song, going through the
// script in order: each @path read so far counts, and a @startup resets
// nothing then. A name found is kept for the whole song, so that a @mag
// before the @path that made it findable still draws it, where a later @mag
// of the same name stands after that @path. A PHO is read when its @pload
// runs: only the @path lines run since the last @startup (the one a
// script without it starts with included) count.
#pragma once

#include "command_table.h"
#include "problem.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace script {
struct LineReading;
class LineSummary;
class ScriptReading;
} // namespace script

namespace preview {

// The x or y of a @mag that stands for the picture's own, as an omitted
// one does.
inline constexpr int kMagOwnPosition = 32767;
// The @mag mode that sets the palette and draws nothing.
inline constexpr int kMagPaletteOnlyMode = 2;

// One command of a line that shows a picture or changes where pictures
// are looked for: @mag, @pload, @path or @startup.
struct PictureCommand {
    script::CommandId id = script::CommandId::Mag;
    script::ByteRange range;     // the command
    script::ByteRange nameRange; // the file or folder name
    QByteArray name;
    // @mag: the x given, or -1 for the picture's own; and whether it draws
    // (mode 2 only sets the palette).
    int x = -1;
    bool draws = true;
    friend bool operator==(const PictureCommand &, const PictureCommand &) = default;
};

// Those a player runs, in their order; none for most lines.
QList<PictureCommand> pictureCommandsOf(const script::LineReading &reading);
// Whether the reading keeps any for the line, without reading it again.
bool holdsPictureCommands(const script::LineSummary &line);

struct PictureLine {
    int line = 0;
    QList<PictureCommand> commands;
    friend bool operator==(const PictureLine &, const PictureLine &) = default;
};

// Every line of the script that holds picture commands, in order.
using LineBytes = std::function<QByteArray(int line)>;
QList<PictureLine> pictureLinesOf(const script::ScriptReading &reading, const LineBytes &lineBytes);

// A @mag or @pload, and the @path folders it is looked for in.
struct PictureUse {
    int line = 0;
    PictureCommand command;
    QList<QByteArray> folders;
    friend bool operator==(const PictureUse &, const PictureUse &) = default;
};

// The uses of the lines a player reads (isRead), in script order.
QList<PictureUse> pictureUses(const QList<PictureLine> &lines, const std::function<bool(int line)> &isRead);

} // namespace preview

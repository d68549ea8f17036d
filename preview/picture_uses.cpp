/*
 * Picks the picture commands out of a script reading and pairs each @mag and @pload with the @path
 * folders that count for it. pictureLinesOf skips lines whose summary holds no picture command,
 * reads the rest again through lineBytes and keeps only commands that run. pictureUses then walks
 * those lines in order, keeping two folder lists as @path and @startup commands pass.
 */
#include "picture_uses.h"

#include "command_values.h"
#include "picture_files.h"
#include "script_reading.h"

namespace preview {
namespace {

using script::CommandId;

bool isPictureCommand(CommandId id)
{
    // @path and @startup draw nothing but are kept, because they change where later names are
    // looked for.
    return id == CommandId::Mag || id == CommandId::Pload || id == CommandId::Path || id == CommandId::Startup;
}

} // namespace

QList<PictureCommand> pictureCommandsOf(const script::LineReading &reading)
{
    QList<PictureCommand> found;
    for (const script::Command &command : reading.commands) {
        if (!command.runs || !isPictureCommand(command.id))
            continue;
        PictureCommand kept;
        kept.id = command.id;
        kept.range = command.range;
        // Default name range is empty at the command's end; a @startup, or a command without an
        // argument, keeps it with an empty name.
        kept.nameRange = {command.range.end, command.range.end};
        if (command.id != CommandId::Startup && !command.arguments.isEmpty()) {
            const script::Argument &first = command.arguments.first();
            const QByteArrayView name = pictureNameIn(first.text);
            kept.name = name.toByteArray();
            // The range covers only the name, not any text after the first "," or ";".
            kept.nameRange = {first.range.begin, first.range.begin + name.size()};
        }
        if (command.id == CommandId::Mag) {
            const script::CommandValues values = script::valuesOf(command);
            const int x = script::word(values[1]);
            // values[1] holds the x and values[4] the mode; an x not given, or given as
            // kMagOwnPosition, becomes -1.
            kept.x = values.given[1] && x != kMagOwnPosition ? x : -1;
            kept.draws = script::word(values[4]) != kMagPaletteOnlyMode;
        }
        found.append(std::move(kept));
    }
    return found;
}

bool holdsPictureCommands(const script::LineSummary &line)
{
    for (const script::ContextCommand &command : line.contextCommands()) {
        if (isPictureCommand(command.id))
            return true;
    }
    return false;
}

QList<PictureLine> pictureLinesOf(const script::ScriptReading &reading, const LineBytes &lineBytes)
{
    QList<PictureLine> lines;
    for (int line = 0; line < reading.lineCount(); ++line) {
        const script::LineSummary &summary = reading.line(line);
        // The cheap summary check spares rereading most lines.
        if (!holdsPictureCommands(summary))
            continue;
        const QByteArray bytes = lineBytes(line);
        QList<PictureCommand> commands = pictureCommandsOf(script::readLine(bytes, line, summary.lineEnd()));
        // A line whose summary held picture commands can still yield none when none of them runs.
        if (!commands.isEmpty())
            lines.append({line, std::move(commands)});
    }
    return lines;
}

QList<PictureUse> pictureUses(const QList<PictureLine> &lines, const std::function<bool(int line)> &isRead)
{
    QList<PictureUse> uses;
    QList<QByteArray> readFolders; // every @path read so far: where MAG files are found
    QList<QByteArray> runFolders;  // those run since the last @startup: where a PHO is
    for (const PictureLine &line : lines) {
        // A line the player does not read changes neither folder list.
        if (!isRead(line.line))
            continue;
        for (const PictureCommand &command : line.commands) {
            switch (command.id) {
            case CommandId::Path:
                readFolders.append(command.name);
                runFolders.append(command.name);
                break;
            case CommandId::Startup:
                // Only the folders for @pload are reset; @mag keeps every @path read so far.
                runFolders.clear();
                break;
            case CommandId::Mag:
                // Each use takes a copy of the folder list as it stands at that command.
                uses.append({line.line, command, readFolders});
                break;
            default:
                uses.append({line.line, command, runFolders});
                break;
            }
        }
    }
    return uses;
}

} // namespace preview

/*
 * Picks a script's song in order: a file beside the script wins, then the remembered choice while
 * it is still a regular file, else an empty None result.
 */
#include "song_lookup.h"

#include "playback_settings.h"
#include "song_on_disk.h"

#include <QFileInfo>

namespace narumo {

ScriptSong findSongForScript(const QString &scriptPath, const PlaybackSettings &settings)
{
    // An empty script path skips the settings lookup entirely.
    return scriptPath.isEmpty() ? ScriptSong{} : findSongForScript(scriptPath, settings.songChosenFor(scriptPath));
}

ScriptSong findSongForScript(const QString &scriptPath, const QString &chosenPath)
{
    if (scriptPath.isEmpty())
        return {};
    if (QString beside = midi::songBesideScript(scriptPath); !beside.isEmpty())
        return {std::move(beside), ScriptSong::Origin::Beside};
    if (!chosenPath.isEmpty() && QFileInfo(chosenPath).isFile())
        return {chosenPath, ScriptSong::Origin::Chosen};
    return {};
}

} // namespace narumo

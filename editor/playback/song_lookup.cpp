#include "song_lookup.h"

#include "playback_settings.h"
#include "song_on_disk.h"

#include <QFileInfo>

namespace narumo {

ScriptSong findSongForScript(const QString &scriptPath, const PlaybackSettings &settings)
{
    if (scriptPath.isEmpty())
        return {};
    if (QString beside = midi::songBesideScript(scriptPath); !beside.isEmpty())
        return {std::move(beside), ScriptSong::Origin::Beside};
    if (QString chosen = settings.songChosenFor(scriptPath); !chosen.isEmpty() && QFileInfo(chosen).isFile())
        return {std::move(chosen), ScriptSong::Origin::Chosen};
    return {};
}

} // namespace narumo

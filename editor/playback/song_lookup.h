// The song that goes with a script: the MIDI file beside it, named as
// players pair the two, else the one the user chose for it (再生 > 曲を選択…)
// as the settings file remembers it.
#pragma once

#include <QString>

namespace narumo {

class PlaybackSettings;

struct ScriptSong {
    enum class Origin { Beside, Chosen, None };

    QString path; // empty for None
    Origin origin = Origin::None;
};

// The song beside the script, else the chosen one while it is still a
// file; none for a script that has no path yet.
ScriptSong findSongForScript(const QString &scriptPath, const PlaybackSettings &settings);
// The same with the chosen song's path as the settings file keeps it
// (empty: none), for a thread that does not touch the settings.
ScriptSong findSongForScript(const QString &scriptPath, const QString &chosenPath);

} // namespace narumo

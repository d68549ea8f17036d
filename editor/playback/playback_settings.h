// What the settings file keeps for playback. Section "Playback": the sound
// font the user chose (SoundFont), the tempo for scripts without a song
// (Tempo), and whether scripts are timed as by a player in its strict
// setting (Strict). Section "Songs": the song chosen for each script that
// has none beside it.
//
// A song's key is not the script's path itself: key names are matched
// without regard to case and end at the first "=", while two scripts may
// differ in case alone and a path may hold "=". The key is a digest of the
// path instead (16 hexadecimal digits), and the value the song's path,
// stored as every path of the settings file is.
#pragma once

#include <QString>

namespace narumo {

class Profile;

class PlaybackSettings {
public:
    static constexpr int kDefaultTempo = 120;
    static constexpr int kMinimumTempo = 20;
    static constexpr int kMaximumTempo = 400;

    explicit PlaybackSettings(Profile &profile) : m_profile(profile) {}

    // Empty when none was chosen.
    QString soundFontPath() const;
    // An empty path forgets the choice. False when the settings file could
    // not be written (the value still holds for this editor).
    bool setSoundFontPath(const QString &path);

    // Beats per minute; a missing value or one outside the range gives the
    // default.
    int tempoWithoutSong() const;
    // Brought into the range.
    bool setTempoWithoutSong(int beatsPerMinute);

    // Whether the script is timed as by a player in its strict setting.
    bool strictPlayer() const;
    bool setStrictPlayer(bool strict);

    // The song chosen for the script at this absolute path; empty when
    // none was.
    QString songChosenFor(const QString &scriptPath) const;
    // An empty song path forgets the choice.
    bool setSongChosenFor(const QString &scriptPath, const QString &songPath);

    static QString songKey(const QString &scriptPath);

private:
    Profile &m_profile;
};

} // namespace narumo

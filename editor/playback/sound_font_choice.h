// Which General MIDI sound font plays the song: the one the user chose in
// the settings, else the system's default, else the small one that Debian
// also packages. Each is used only when it is a readable regular file that
// holds a sound font.
#pragma once

#include <QString>

namespace narumo {

struct SoundFontPlaces {
    // Package fluid-soundfont-gm, or whatever the system's alternatives
    // make the default.
    QString systemDefault = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    // Package timgm6mb-soundfont: 6 MB against the default's 148 MB.
    QString small = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
};

struct SoundFontChoice {
    enum class Origin { Chosen, SystemDefault, Small, None };

    QString path; // empty for None
    Origin origin = Origin::None;
    // Which one is used, in Japanese; when the chosen one was passed over,
    // why, on a line before.
    QString description;
};

SoundFontChoice chooseSoundFont(const QString &chosenPath, const SoundFontPlaces &places = {});

// A regular file, readable, starting as a sound font does (a RIFF file of
// form "sfbk").
bool isSoundFontFile(const QString &path);

} // namespace narumo

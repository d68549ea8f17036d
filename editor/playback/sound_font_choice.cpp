/*
 * Picks the first usable sound font among the user's choice, the system default and the small one.
 * Each is checked by opening it as a regular file and reading its header. When a chosen path was
 * given but is unusable, the description starts with a line saying so.
 */
#include "sound_font_choice.h"

#include "playback_texts.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>

namespace narumo {

bool isSoundFontFile(const QString &path)
{
    QFile file;
    if (path.isEmpty() || openRegularFile(file, path) != RegularFileOpen::Opened)
        return false;
    // A RIFF header is 12 bytes: the tag, a 4-byte size, then the form type, so bytes 8 to 11 must
    // read "sfbk".
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.endsWith("sfbk");
}

SoundFontChoice chooseSoundFont(const QString &chosenPath, const SoundFontPlaces &places)
{
    using Origin = SoundFontChoice::Origin;
    const struct {
        QString path;
        Origin origin;
        const QString &text;
    } candidates[] = {
        {chosenPath, Origin::Chosen, messages::kSoundFontChosen},
        {places.systemDefault, Origin::SystemDefault, messages::kSoundFontSystemDefault},
        {places.small, Origin::Small, messages::kSoundFontSmall},
    };
    const QString passedOver = chosenPath.isEmpty() || isSoundFontFile(chosenPath)
        ? QString()
        : messages::kChosenSoundFontMissing.arg(QDir::toNativeSeparators(chosenPath)) + u'\n';
    for (const auto &candidate : candidates) {
        if (isSoundFontFile(candidate.path))
            return {candidate.path, candidate.origin,
                    passedOver + candidate.text.arg(QDir::toNativeSeparators(candidate.path))};
    }
    return {{}, Origin::None, passedOver + messages::kSoundFontNone};
}

} // namespace narumo

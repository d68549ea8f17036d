/*
 * Chooses the @wmode text. Any mode without a note length gives @wmode(0); the two that have one
 * need a valid list row.
 */
#include "wmode_command.h"

namespace timing {

bool usesNoteLength(int mode) { return mode == kLineAtATime || mode == kCharacterAtATime; }

std::optional<QString> composeWmodeCommand(int mode, int noteIndex)
{
    if (!usesNoteLength(mode))
        return QStringLiteral("@wmode(0) ");
    if (noteIndex < 0 || noteIndex >= int(kNoteLengths.size()))
        return std::nullopt;
    // The note value comes first, then the mode: index 3 in character mode gives "@wmode(11,1) ".
    return QStringLiteral("@wmode(%1,%2) ").arg(kNoteLengths[size_t(noteIndex)].value).arg(mode);
}

} // namespace timing

/*
 * Builds the @palrev command text: 0 for the current palette, otherwise a memory number accepted
 * only from 1 to 19.
 */
#include "palrev_command.h"

#include "number_text.h"

namespace pixmor {

std::optional<QString> composePalrevCommand(bool currentPalette, const QString &memory)
{
    constexpr int kCurrentPalette = 0;
    int number = kCurrentPalette;
    if (!currentPalette) {
        const std::optional<int> typed = frame::readNumber(memory);
        if (!typed || *typed < kFirstReversibleMemory || *typed > kLastReversibleMemory)
            return std::nullopt;
        number = *typed;
    }
    // Memory 7 gives "@palrev(7) ", trailing space included.
    return QStringLiteral("@palrev(%1) ").arg(number);
}

} // namespace pixmor

#include "character_units.h"

#include "piece_text.h"
#include "player_rules.h"

#include <algorithm>

namespace timeline {
namespace {

constexpr char kGroupMark = '|';
constexpr char kPauseMark = '_';
constexpr char kEscapeMark = '\\';

// The "|" that closes a group opened at `open`, or the text's end.
qsizetype groupEnd(QByteArrayView text, qsizetype open)
{
    for (qsizetype pos = open + 1; pos < text.size(); pos = script::nextChar(text, pos)) {
        if (text[pos] == kGroupMark)
            return pos;
    }
    return text.size();
}

} // namespace

QList<CharacterUnit> characterUnits(QByteArrayView text)
{
    QList<CharacterUnit> units;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        CharacterUnit unit;
        if (c == kGroupMark) {
            const qsizetype close = groupEnd(text, pos);
            const qsizetype end = std::min(close + 1, text.size());
            unit.range = {pos, end};
            unit.shown = text.sliced(pos + 1, close - pos - 1).toByteArray();
            pos = end;
        } else if (c == kPauseMark) {
            unit.range = {pos, pos + 1};
            unit.pause = true;
            pos += 1;
        } else if (c == kEscapeMark && pos + 1 < text.size()) {
            const qsizetype escaped = pos + 1;
            const qsizetype after = script::nextChar(text, escaped);
            unit.range = {pos, after};
            unit.shown = text.sliced(escaped, after - escaped).toByteArray();
            pos = rules::escapedCharacterIsReadAgain(text[escaped]) ? escaped : after;
        } else {
            const qsizetype after = script::nextChar(text, pos);
            unit.range = {pos, after};
            unit.shown = text.sliced(pos, after - pos).toByteArray();
            pos = after;
        }
        units.append(std::move(unit));
    }
    return units;
}

} // namespace timeline

#include "character_units.h"

#include "piece_text.h"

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
            // The byte after the "\" is shown alone, the first half of a
            // double-byte character too, and is then read again
            // (player_rules.h). The range keeps the character whole.
            const qsizetype escaped = pos + 1;
            unit.range = {pos, script::nextChar(text, escaped)};
            unit.shown = text.sliced(escaped, 1).toByteArray();
            pos = escaped;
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

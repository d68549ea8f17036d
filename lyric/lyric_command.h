// The lyric command: a lyric line turned, unit by unit, into timed lyric
// text, in which each unit is followed by one "_" for every further display
// step that it lasts. All texts are code page 932 bytes.
#pragma once

#include "note_lengths.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

namespace lyric {

// The unit text as written (see unitAsWritten) followed by its "_"
// characters: ‹|さく|› with a half note at a quarter-note step gives
// ‹|さく|_›. No length chosen (-1) gives the empty text.
QByteArray ComposeUnit(QByteArrayView unit, int timing, int lengthIndex, const RestChoice &rests);

// Asks for one unit's timing and answers with its composed text, or with
// nothing when the user gave up.
using UnitTimer = std::function<std::optional<QByteArray>(const QByteArray &unit)>;

// One conversion run: every unit of the lyric line timed in turn and the
// results joined. Giving up on any unit empties the whole result.
QByteArray ConvertLyric(QByteArrayView lyric, const UnitTimer &timeUnit);

// The text handed back at OK: empty without an output; the output alone
// when the caller gave a line (that line is already in the script) or no
// lyric was typed; otherwise the lyric line without its bars, CR LF and
// the output.
QByteArray composeLyricText(QByteArrayView argument, QByteArrayView lyric, QByteArrayView output);

} // namespace lyric

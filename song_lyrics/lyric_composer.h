// A song's lyrics as lines of a script shown a character at a time: the
// display step set once, then for each line of the lyrics a @wait to its
// first syllable and the syllables as units, "_" steps between them, so
// that each unit comes on the display step nearest its syllable's tick.
// Placed by the players' rules (a @wait moves to bar and 1/48-quarter
// step; a unit takes one step, the line end one more), a line whose first
// syllable comes before the line before it has ended follows on without a
// @wait, since a @wait back would hold all its first units at one tick.
#pragma once

#include "song_lyrics.h"

#include "song_timing.h"

#include <QByteArray>

namespace song_lyrics {

// The display steps offered, as @wmode's first argument: whole, half,
// quarter, eighth, sixteenth and sixteenth-triplet notes.
inline constexpr int kDisplaySteps[] = {95, 47, 23, 11, 5, 3};
inline constexpr int kDefaultDisplayStep = 23;

struct ComposeOptions {
    int displayStep = kDefaultDisplayStep;
    bool titleLine = true; // the "@T" header lines as a line of their own first
};

// The lines, each ending in CR LF, in code page 932. The block stands at
// the start of the song's time: its @wait lines end in ";" and so take no
// step whatever @startup says.
QByteArray composeLyricLines(const SongLyrics &lyrics, const midi::SongTiming &song, ComposeOptions options = {});

} // namespace song_lyrics

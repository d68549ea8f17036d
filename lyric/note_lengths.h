// The display timing and the note lengths of the length dialog, counted in
// thirty-second notes. A display timing index a makes one display step
// 2^(5 - a) thirty-second notes long: a whole note for "95", a thirty-second
// for "3".
#pragma once

#include <array>

namespace lyric {

// The six display timings of the lyric dialog's list, in its order.
inline constexpr int kDisplayTimingCount = 6;
// The timing selected when the lyric dialog opens ("23", a quarter note).
inline constexpr int kDefaultDisplayTiming = 2;

// The ten note-length buttons ("1", "2", "2.", "4", "4.", ... "32") and the
// six rest boxes ("全休符" ... "32分休符"), in the dialog's order.
inline constexpr int kNoteLengthCount = 10;
inline constexpr int kRestCount = 6;

// Which rest boxes are checked, by index.
using RestChoice = std::array<bool, kRestCount>;

// Thirty-second notes in one display step at timing index a.
int displayStep(int timing);

// Thirty-second notes of note-length button d: 32 for "1", 2^((9-d)/2) for
// the plain lengths at odd d, 3 * 2^((8-d)/2) for the dotted ones.
int noteLength(int lengthIndex);

// Thirty-second notes of rest box p: 32 / 2^p.
int restLength(int restIndex);

// Only the lengths that last a whole number of display steps can be
// chosen; the whole note and the whole rest always can.
bool isNoteLengthEnabled(int lengthIndex, int timing);
bool isRestEnabled(int restIndex, int timing);

// How many further display steps a unit lasts: the note minus the step in
// which the unit shows, plus every checked rest, each counted in whole
// steps. Never below zero.
int extraSteps(int timing, int lengthIndex, const RestChoice &rests);

} // namespace lyric

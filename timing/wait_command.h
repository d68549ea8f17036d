// @wait: how long the display waits, as a bar count and a beat value.
#pragma once

#include <QString>

namespace timing {

// The trackbar of the wait dialog runs over one bar in quarters of a beat;
// each of its steps is worth 12 in the beat value, and every fourth step is
// a whole beat.
inline constexpr int kTrackbarLastPosition = 16;
inline constexpr int kTrackbarStepsPerBeat = 4;
inline constexpr int kBeatValuePerTrackbarStep = 12;

// The beat value that a trackbar position stands for, as the edit shows it.
QString beatForTrackbarPosition(int position);

// "@wait(bar,beat) " with both texts exactly as the user typed them: empty,
// with leading zeros or beyond the up-downs' ranges alike.
QString composeWaitCommand(const QString &bar, const QString &beat);

} // namespace timing

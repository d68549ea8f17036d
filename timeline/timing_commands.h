// What the commands that move the script in time do to its state: @wait
// jumps to a bar and a step of 48 to the quarter note, @rest goes bars
// ahead, @End waits for the song's end, @wmode sets the line step and the
// display mode, @offset and @startup set their numbers. And where the
// twelve palette steps of a @fade fall.
#pragma once

#include "command_values.h"
#include "song_context.h"
#include "timing_state.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace timeline {

// The bar a @wait aims at, its @offset added; players hang on one below 1.
std::int64_t waitTargetBar(const TimingState &state, const script::CommandValues &values);
// Moves the cursor to the @wait's bar and step; the bar must be 1 or more.
void runWait(const SongContext &song, TimingState &state, const script::CommandValues &values);
void runRest(const SongContext &song, TimingState &state, const script::CommandValues &values);
void runEnd(const SongContext &song, TimingState &state);
void runWmode(const SongContext &song, TimingState &state, const script::CommandValues &values);
// The ticks of a fade's palette steps when it starts at `tick`; none for a
// fade that has no steps.
QList<std::int64_t> fadeStepTicks(const SongContext &song, const script::CommandValues &values, std::int64_t tick);

// Why a @wait before bar 1 stops the timeline.
QString hangMessage(std::int64_t bar, int offset);

} // namespace timeline

#include "timing_commands.h"

#include "player_rules.h"
#include "timeline_event.h"

#include <algorithm>

namespace timeline {
namespace {

// A @wait or @rest step counts 48 to the quarter note, whatever the time
// signature.
constexpr std::int64_t kStepsPerQuarter = 48;
// A @wmode step and a fade's length count MIDI clocks, 24 to the quarter.
constexpr std::int64_t kClocksPerQuarter = 24;
// @wmode values from this one on, and 0, mean one bar per line.
constexpr int kWmodeValues = 256;

std::int64_t stepTicks(const SongContext &song, std::int64_t steps)
{
    return steps * song.timing.division / kStepsPerQuarter;
}

// Bar `bar` at `steps` 48ths of a quarter into it.
std::int64_t barAndStep(const SongContext &song, std::int64_t bar, std::int64_t steps)
{
    return song.bars.barStart(bar) + rules::stepWithinBar(stepTicks(song, steps), song.bars.barLength(bar));
}

} // namespace

std::int64_t waitTargetBar(const TimingState &state, const script::CommandValues &values)
{
    return std::int64_t(values[0]) + state.offset;
}

void runWait(const SongContext &song, TimingState &state, const script::CommandValues &values)
{
    state.cursor = barAndStep(song, waitTargetBar(state, values), values[1]);
}

void runRest(const SongContext &song, TimingState &state, const script::CommandValues &values)
{
    const std::int64_t bar = song.bars.barAt(state.cursor) + rules::restBars(values[0]);
    state.cursor = barAndStep(song, bar, values[1]);
}

void runEnd(const SongContext &song, TimingState &state)
{
    std::optional<std::int64_t> endBarLine;
    if (song.timing.lastEventTick)
        endBarLine = song.bars.barLineAtOrAfter(*song.timing.lastEventTick);
    state.cursor = rules::cursorAfterEnd(state.cursor, endBarLine);
}

void runWmode(const SongContext &song, TimingState &state, const script::CommandValues &values)
{
    // An omitted value (or one without a digit) keeps the one in force.
    if (values.given[0]) {
        const int clocks = values[0];
        if (clocks == 0 || clocks >= kWmodeValues) {
            // Fixed at the length of the bar the cursor stands in: later
            // time signatures do not change it.
            state.barStep = true;
            state.step = std::int32_t(song.bars.barLength(song.bars.barAt(state.cursor)));
        } else {
            state.barStep = false;
            state.step = std::int32_t((clocks + 1) * std::int64_t(song.timing.division) / kClocksPerQuarter);
        }
    }
    if (values.given[1])
        state.characterDisplay = script::word(values[1]) != 0;
}

QList<std::int64_t> fadeStepTicks(const SongContext &song, const script::CommandValues &values, std::int64_t tick)
{
    const int from = script::word(values[0]), to = script::word(values[1]);
    const std::int64_t speed = values[2];
    if (speed <= 0 || from >= rules::kPaletteMemories || to >= rules::kPaletteMemories)
        return {};
    // The steps spread over (speed + 1) clocks, each a twelfth of them,
    // the first at the command itself.
    const std::int64_t span = (speed + 1) * song.timing.division / kClocksPerQuarter;
    QList<std::int64_t> ticks;
    ticks.reserve(kFadeSteps);
    for (int step = 0; step < kFadeSteps; ++step)
        ticks.append(tick + step * span / kFadeSteps);
    return ticks;
}

QString hangMessage(std::int64_t bar, int offset)
{
    const QString where = offset == 0 ? QStringLiteral("この @wait は %1 小節目を指し").arg(bar)
                                      : QStringLiteral("この @wait は @offset(%1) により %2 小節目を指し")
                                            .arg(offset)
                                            .arg(bar);
    return where + QStringLiteral("、1 小節目より前です。プレーヤーはスクリプトを読み込むところで止まり、"
                                  "曲を再生しません。ここから後の時刻はありません。");
}

} // namespace timeline

// The script's timeline on the largest mixed script (bench/make_script.py):
// timed again after an edit near its end, as while typing there, and timed
// whole, side by side with the reader reading that script once; and every
// event listed, as --timeline does.
#include "bench_script.h"
#include "script_reading.h"
#include "script_timeline.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The script as an editor holds it, its lines timed on the 120 bpm clock.
struct TimedBenchScript {
    TimedBenchScript() : timeline(midi::SongTiming::clock(), [this](int index) { return line(index); })
    {
        for (QByteArrayView line : script::splitLines(bench::scriptBytes()))
            lines.append(line.toByteArray());
        timeline.timeScript(int(lines.size()));
    }

    timeline::ScriptLine line(int index) const
    {
        const bool last = index == lines.size() - 1;
        return {lines.value(index), last ? script::LineEnd::None : script::LineEnd::CrLf};
    }

    void replaceLine(int index, const QByteArray &text)
    {
        lines[index] = text;
        timeline.replaceLines(index, 1, 1);
    }

    // A line of the kind, among the last lines.
    int lineNearTheEnd(bool command) const
    {
        for (int index = int(lines.size()) - 10; index > 0; --index) {
            if (lines[index].startsWith('@') == command && !lines[index].isEmpty())
                return index;
        }
        return 0;
    }

    QList<QByteArray> lines;
    timeline::ScriptTimeline timeline;
};

// Typing into a lyric line, then into a command line turned into a @wait
// that moves every line after it.
void BM_TimelineAfterEditNearEnd(benchmark::State &state)
{
    TimedBenchScript script;
    const bool command = state.range(0) != 0;
    const int edited = script.lineNearTheEnd(command);
    const QByteArray original = script.lines[edited];
    const QByteArray changed = command ? QByteArray("@wait(9000,24) ") : original + "|ab|_c_";
    int round = 0;
    for (auto _ : state) {
        script.replaceLine(edited, round++ % 2 ? original : changed);
        benchmark::DoNotOptimize(script.timeline.lineTick(edited));
    }
    state.counters["lines"] = script.timeline.lineCount();
}
BENCHMARK(BM_TimelineAfterEditNearEnd)->Arg(0)->Arg(1)->ArgName("command")->Unit(benchmark::kMillisecond);

void BM_TimelineWholeScript(benchmark::State &state)
{
    TimedBenchScript script;
    for (auto _ : state) {
        script.timeline.timeScript(int(script.lines.size()));
        benchmark::DoNotOptimize(script.timeline.lineTick(int(script.lines.size()) - 1));
    }
    state.counters["summary_MiB"] = double(script.timeline.keptBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TimelineWholeScript)->Unit(benchmark::kMillisecond);

void BM_TimelineListsEveryEvent(benchmark::State &state)
{
    TimedBenchScript script;
    qsizetype events = 0;
    for (auto _ : state)
        events = script.timeline.allEvents().size();
    state.counters["events"] = double(events);
}
BENCHMARK(BM_TimelineListsEveryEvent)->Unit(benchmark::kMillisecond);

void BM_ReaderReadsMixedScript(benchmark::State &state)
{
    script::ScriptReading reading;
    for (auto _ : state) {
        reading.readScript(bench::scriptBytes());
        benchmark::DoNotOptimize(reading.problemCount());
    }
    state.SetBytesProcessed(state.iterations() * bench::scriptBytes().size());
}
BENCHMARK(BM_ReaderReadsMixedScript)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

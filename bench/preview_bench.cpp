// The screen preview at the caret on the largest script that is all
// commands (bench/make_script.py --all-commands: every 4th line fills the
// whole screen), side by side with reading that script once: after an edit
// a few lines above a caret near the end, after caret moves near the end,
// and the first run from the top.
#include "bench_script.h"
#include "screen_history.h"
#include "script_reading.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace {

const QByteArray &commandsScript()
{
    return bench::commandsScriptBytes();
}

// The script as an editor holds it: its lines, their reading, the history.
struct PreviewedScript {
    PreviewedScript()
    {
        for (QByteArrayView line : script::splitLines(commandsScript()))
            lines.append(line.toByteArray());
        reading.readScript(commandsScript());
        history = std::make_unique<preview::ScreenHistory>(reading, [this](int line) { return lines[line]; });
    }

    void replaceLine(int line, const QByteArray &text)
    {
        lines[line] = text;
        reading.replaceLines(line, 1, {lines[line]});
        history->forgetFrom(line);
    }

    void reportMemory(benchmark::State &state) const
    {
        state.counters["kept_screens"] = history->keptScreenCount();
        state.counters["kept_MiB"] = double(history->keptBytes()) / (1024.0 * 1024.0);
    }

    QList<QByteArray> lines;
    script::ScriptReading reading;
    std::unique_ptr<preview::ScreenHistory> history;
};

int caretNearTheEnd(const PreviewedScript &script)
{
    return script.reading.lineCount() - 10;
}

void BM_PreviewAfterEditNearEnd(benchmark::State &state)
{
    PreviewedScript script;
    const int caret = caretNearTheEnd(script);
    script.history->screenAfter(caret);
    const int edited = caret - 3;
    const QByteArray edits[] = {"@gline(  0,  0,639,399, 5,2, 6);", "@gcircle(320,200,150, 3,2, 9);"};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The reader's share of the edit is its own benchmark's.
        script.lines[edited] = edits[round++ % 2];
        script.reading.replaceLines(edited, 1, {script.lines[edited]});
        state.ResumeTiming();
        script.history->forgetFrom(edited);
        benchmark::DoNotOptimize(&script.history->screenAfter(caret));
    }
    script.reportMemory(state);
}
BENCHMARK(BM_PreviewAfterEditNearEnd)->Unit(benchmark::kMillisecond);

void BM_PreviewAfterCaretMove(benchmark::State &state)
{
    PreviewedScript script;
    const int last = caretNearTheEnd(script);
    script.history->screenAfter(last);
    // Jumps anywhere in the last 3,000 lines, up and down; the slowest of
    // them runs nearly all the lines between two kept screens.
    std::mt19937 random(932);
    std::uniform_int_distribution<int> caret(last - 3000, last);
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(&script.history->screenAfter(caret(random)));
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["slowest_ms"] = slowest;
    script.reportMemory(state);
}
BENCHMARK(BM_PreviewAfterCaretMove)->Unit(benchmark::kMillisecond);

// Opening the script with the caret at its end: every line runs once and
// the screens along it are kept.
void BM_PreviewFirstRunToTheEnd(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<PreviewedScript>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&script->history->screenAfter(script->reading.lineCount() - 1));
        state.PauseTiming();
        script->reportMemory(state);
        script.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewFirstRunToTheEnd)->Unit(benchmark::kMillisecond);

void BM_ReaderReadsCommandsScript(benchmark::State &state)
{
    script::ScriptReading reading;
    for (auto _ : state) {
        reading.readScript(commandsScript());
        benchmark::DoNotOptimize(reading.problemCount());
    }
    state.SetBytesProcessed(state.iterations() * commandsScript().size());
}
BENCHMARK(BM_ReaderReadsCommandsScript)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

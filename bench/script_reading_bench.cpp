// Reading the largest script (1,048,575 bytes) as a player does, side by
// side with the editor opening the same script into its view; and reading
// again after a one-line edit, which reads that line alone.
#include "cp932.h"
#include "narumo_view.h"
#include "profile.h"
#include "script_file.h"
#include "script_reading.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Script lines as a WRD author writes them: commands and lyrics, CR LF.
QByteArray scriptOfSize(qsizetype size)
{
    const QByteArray lines[] = {
        "@wmode(47)\r\n", "@gline( 10, 20,300,200, 3,1, 5);\r\n",
        cp932::encode(QString::fromUtf8("さ|くら|_さくら やよいのそらは\r\n")), "@wait(4,0) \r\n"};
    QByteArray script;
    for (int i = 0; script.size() < size; ++i)
        script += lines[i % 4];
    return script.left(size);
}

void BM_EditorOpensLargestScript(benchmark::State &state)
{
    QTemporaryDir dir;
    narumo::Profile profile(dir.filePath("Narumo.ini"));
    // With the colouring as the View menu leaves it: on (1) or off (0).
    profile.writeInt(QStringLiteral("VIEW"), QStringLiteral("colouring"), int(state.range(0)));
    const QByteArray bytes = scriptOfSize(narumo::kScriptByteLimit);
    CNarumoView view(profile);
    for (auto _ : state)
        view.SetScriptBytes(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_EditorOpensLargestScript)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReaderReadsLargestScript(benchmark::State &state)
{
    const QByteArray bytes = scriptOfSize(narumo::kScriptByteLimit);
    script::ScriptReading reading;
    for (auto _ : state) {
        reading.readScript(bytes);
        benchmark::DoNotOptimize(reading.problemCount());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReaderReadsLargestScript)->Unit(benchmark::kMillisecond);

void BM_ReaderRereadsOneEditedLine(benchmark::State &state)
{
    const QByteArray bytes = scriptOfSize(narumo::kScriptByteLimit);
    script::ScriptReading reading;
    reading.readScript(bytes);
    const int middle = reading.lineCount() / 2;
    for (auto _ : state) {
        reading.replaceLines(middle, 1, {"@gline( 10, 20,300,200, 3,1, 5);"});
        benchmark::DoNotOptimize(reading.problemCount());
    }
}
BENCHMARK(BM_ReaderRereadsOneEditedLine)->Unit(benchmark::kMicrosecond);

} // namespace

// Code page 932 codec speed on what the editor handles: a script of the
// largest size it opens (1,048,575 bytes) and keystroke-sized inserts.
#include "cp932.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype kScriptBytes = 1024 * 1024 - 1;

// WRD commands and Japanese lyric lines, CR LF, as a player script mixes them.
QByteArray makeScript()
{
    const QStringList lines = {
        u"@gline(120, 40,300,200, 7, 0, 0)"_s,
        u"@wait(  4,  1)"_s,
        u"@pal(0,000,111,222,333,444,555,666,777,888,999,AAA,BBB,CCC,DDD,EEE,FFF);"_s,
        u"|あい|うえ|お|かき|くけ|こ|表示|ソース|ポップ|"_s,
        u"春の小川はさらさら行くよ　岸のすみれやれんげの花に"_s,
        u"ｶﾀｶﾅ ﾃﾞ ｳﾀｳ"_s,
        u"@wmode(95) "_s,
        u"@End();"_s,
    };
    std::mt19937 random(932);
    std::uniform_int_distribution<qsizetype> pick(0, lines.size() - 1);
    QByteArray script;
    script.reserve(kScriptBytes + 256);
    while (script.size() < kScriptBytes)
        script += cp932::encode(lines[pick(random)]) + "\r\n";
    script.truncate(kScriptBytes);
    return script;
}

const QByteArray &script()
{
    static const QByteArray bytes = makeScript();
    return bytes;
}

void BM_Decode(benchmark::State &state)
{
    const QByteArray &bytes = script();
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State &state)
{
    const QString text = cp932::decode(script());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::encode(text));
    state.SetBytesProcessed(state.iterations() * script().size());
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_EncodedLengthOfScript(benchmark::State &state)
{
    const QString text = cp932::decode(script());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::encodedLength(text));
    state.SetBytesProcessed(state.iterations() * script().size());
}
BENCHMARK(BM_EncodedLengthOfScript)->Unit(benchmark::kMicrosecond);

void BM_EncodedLengthOfInsert(benchmark::State &state)
{
    const QString insert = u"表示ｱ|"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::encodedLength(insert));
}
BENCHMARK(BM_EncodedLengthOfInsert);

void BM_LastBackslashOfPath(benchmark::State &state)
{
    const QByteArray path = cp932::encode(u"C:\\ソフト\\表示\\歌詞\\ポップ.wrd"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::lastBackslash(path));
}
BENCHMARK(BM_LastBackslashOfPath);

} // namespace

BENCHMARK_MAIN();

// Code page 932 codec speed on what the editor handles: the benchmark
// script (the largest size the editor opens) and keystroke-sized inserts,
// beside glibc's iconv and a memcpy of the same bytes.
#include "cp932.h"

#include "bench_script.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Each benchmark here reads the same script bytes, loaded from disk on the first call and then
// kept, so file reading stays out of every timed loop.
const QByteArray &script() { return bench::scriptBytes(); }

// glibc's iconv between code page 932 and UTF-16 (what a QString holds):
// the reference for decode() and encode().
class Iconv {
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(m_cd); }
    // Converts all of input into output (large enough); false on failure.
    bool convert(const char *input, std::size_t inputBytes, char *output, std::size_t outputBytes)
    {
        // Passing null input resets the converter's shift state, so each run on the reused
        // descriptor starts from the initial state, as a freshly opened one would.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(input);
        // iconv advances its own copies of the pointers and counts, so the caller's buffer sizes
        // stay unchanged; a return of size_t(-1) means invalid input or a full output buffer.
        return iconv(m_cd, &in, &inputBytes, &output, &outputBytes) != std::size_t(-1);
    }

private:
    iconv_t m_cd;
};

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

void BM_IconvDecode(benchmark::State &state)
{
    const QByteArray &bytes = script();
    Iconv iconv("UTF-16LE", "CP932");
    // Every code page 932 character, one byte or two, decodes to one UTF-16 unit, so two output
    // bytes per input byte are enough: 1,048,575 bytes need at most 2,097,150.
    std::vector<char> output(std::size_t(bytes.size()) * 2);
    for (auto _ : state) {
        if (!iconv.convert(bytes.constData(), std::size_t(bytes.size()), output.data(), output.size()))
            state.SkipWithError("iconv could not decode the script");
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_IconvDecode)->Unit(benchmark::kMicrosecond);

void BM_IconvEncode(benchmark::State &state)
{
    const QString text = cp932::decode(script());
    Iconv iconv("CP932", "UTF-16LE");
    // The text was decoded from the script, so its encoding is sized by the script's bytes, with
    // 16 bytes spare.
    std::vector<char> output(std::size_t(script().size()) + 16);
    for (auto _ : state) {
        // QString::size() counts UTF-16 units, two bytes each.
        if (!iconv.convert(reinterpret_cast<const char *>(text.utf16()), std::size_t(text.size()) * 2,
                           output.data(), output.size()))
            state.SkipWithError("iconv could not encode the script");
        benchmark::DoNotOptimize(output.data());
    }
    // Throughput counts script bytes, not UTF-16 bytes, so all codec rates compare with BM_Decode.
    state.SetBytesProcessed(state.iterations() * script().size());
}
BENCHMARK(BM_IconvEncode)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State &state)
{
    const QByteArray &bytes = script();
    std::vector<char> output(std::size_t(bytes.size()));
    for (auto _ : state) {
        std::memcpy(output.data(), bytes.constData(), output.size());
        benchmark::DoNotOptimize(output.data());
        // Makes the copied bytes count as used, so the compiler keeps each memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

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
    // One keystroke-sized insert mixing kanji, half-width katakana and ASCII; too small for a byte
    // rate.
    const QString insert = u"表示ｱ|"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::encodedLength(insert));
}
BENCHMARK(BM_EncodedLengthOfInsert);

void BM_LastBackslashOfPath(benchmark::State &state)
{
    // Double-byte names between backslashes: in code page 932 a character's second byte can equal
    // a backslash's byte (as in 表 and ソ).
    const QByteArray path = cp932::encode(u"C:\\ソフト\\表示\\歌詞\\ポップ.wrd"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::lastBackslash(path));
}
BENCHMARK(BM_LastBackslashOfPath);

} // namespace

BENCHMARK_MAIN();

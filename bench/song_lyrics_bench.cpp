// Lyrics taken from a four-minute song (120 bpm, a note on every eighth,
// 500 syllables in lyric events, eight to a line): reading the song with
// its texts, reading the lyrics and composing the lines, which is what
// Narumo --lyrics does between reading the file and writing its result;
// and, beside it, the song read for its timing alone. The goal for
// --lyrics as a whole is 0.2 s.
#include "lyric_composer.h"
#include "smf_bytes.h"
#include "song_lyrics.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray fourMinuteSong()
{
    using namespace smf_bytes;
    constexpr std::uint32_t kTicks = 480 * 2 * 240; // four minutes at 120 bpm
    QList<Timed> notes{{0, tempo(500000)}};
    for (std::uint32_t tick = 0; tick < kTicks; tick += 240) {
        notes.append({tick, noteOn(60 + tick / 240 % 12)});
        notes.append({tick + 200, noteOff(60 + tick / 240 % 12)});
    }
    notes.append({kTicks, endOfTrack()});
    QList<Timed> words;
    const QByteArray syllable("\x82\xb3"); // "sa" in Shift-JIS
    for (int i = 0; i < 500; ++i)
        words.append({std::uint32_t(i) * (kTicks / 500) + std::uint32_t(i % 5) * 7,
                      meta(0x05, i % 8 == 7 ? syllable + "\r" : syllable)});
    words.append({kTicks, endOfTrack()});
    return header(1, 2, 480) + timedTrack(notes) + timedTrack(words);
}

void songTimingOnly(benchmark::State &state)
{
    const QByteArray song = fourMinuteSong();
    for (auto _ : state)
        benchmark::DoNotOptimize(midi::readSmf(song));
}
BENCHMARK(songTimingOnly)->Unit(benchmark::kMillisecond);

void lyricsTakenFromTheSong(benchmark::State &state)
{
    const QByteArray song = fourMinuteSong();
    for (auto _ : state) {
        const midi::SmfReadResult read = midi::readSmf(song, midi::SmfTexts::Kept);
        const auto source = song_lyrics::likeliestSource(song_lyrics::findLyricTracks(read.texts));
        benchmark::DoNotOptimize(song_lyrics::readsAs(read.texts, *source, song_lyrics::kCodePage932));
        const song_lyrics::SongLyrics lyrics = song_lyrics::readLyrics(read.texts, *source);
        benchmark::DoNotOptimize(song_lyrics::composeLyricLines(lyrics, read.song));
    }
}
BENCHMARK(lyricsTakenFromTheSong)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The screen preview at the caret on the largest script that is all
// commands (bench/make_script.py --all-commands: every 4th line fills the
// whole screen), side by side with reading that script once: after an edit
// a few lines above a caret near the end, after caret moves near the end,
// and the first run from the top. And a script full of pictures: looking
// for them, and the preview after caret moves.
#include "bench_script.h"
#include "mag_writer.h"
#include "pho_reader.h"
#include "picture_shelf.h"
#include "screen_history.h"
#include "script_reading.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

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

// A script that shows a picture every tenth line (four busy full-screen
// MAG pictures and a PHO, taking turns) among lines, boxes and text, 5,000
// lines in all, its pictures in a folder of their own.
struct PictureScript {
    PictureScript()
    {
        std::mt19937 random(640);
        for (int index = 0; index < 4; ++index) {
            picture::MagImage image;
            image.width = picture::kScreenWidth;
            image.height = picture::kScreenHeight;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x)
                    image.pixels.push_back(std::uint8_t(x < 320 ? random() % 16 : (x / 40 + y / 25 + index) % 16));
            }
            write(QStringLiteral("pic%1.mag").arg(index), picture::writeMag(image).bytes);
        }
        QByteArray pho(picture::kPhoFileBytes, '\0');
        for (char &byte : pho)
            byte = char(random());
        write(QStringLiteral("back.pho"), pho);
        const QByteArray others[] = {"@gline(10,10,600,380,5,2,6);", "@locate(1,1)", "Lyric line |さ|く|ら",
                                     "@gcircle(320,200,100,3,0,0);"};
        QByteArray bytes;
        for (int line = 0; line < 5000; ++line) {
            if (line % 10 == 0)
                bytes += line % 50 == 0 ? QByteArray("@pload(back.pho)")
                                        : "@mag(pic" + QByteArray::number(line / 10 % 4) + ".mag,0,0,1,0)";
            else
                bytes += others[line % 4];
            bytes += "\r\n";
        }
        for (QByteArrayView line : script::splitLines(bytes))
            lines.append(line.toByteArray());
        reading.readScript(bytes);
        uses = preview::pictureUses(preview::pictureLinesOf(reading, [this](int line) { return lines[line]; }),
                                    [this](int line) { return reading.isRead(line); });
        folders = {{}, QFile::encodeName(dir.path())};
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir dir;
    QList<QByteArray> lines;
    script::ScriptReading reading;
    QList<preview::PictureUse> uses;
    preview::PictureFolders folders;
};

// Looking for every picture of the script again (as after a change on the
// disk) with the files kept from the last look: only their stamps are
// taken. And the first look, which reads and decodes them.
void BM_PicturesLookedForAgain(benchmark::State &state)
{
    PictureScript script;
    preview::PictureCache cache;
    preview::preparePictures(script.uses, script.folders, cache);
    for (auto _ : state)
        benchmark::DoNotOptimize(preview::preparePictures(script.uses, script.folders, cache));
    state.counters["uses"] = double(script.uses.size());
}
BENCHMARK(BM_PicturesLookedForAgain)->Unit(benchmark::kMillisecond);

void BM_PicturesFirstLook(benchmark::State &state)
{
    PictureScript script;
    for (auto _ : state) {
        preview::PictureCache cache;
        benchmark::DoNotOptimize(preview::preparePictures(script.uses, script.folders, cache));
    }
}
BENCHMARK(BM_PicturesFirstLook)->Unit(benchmark::kMillisecond);

// The screen after a caret move on the picture script, as the pane draws
// it: the slowest runs nearly all the lines between two kept screens.
void BM_PreviewOfPicturesAfterCaretMove(benchmark::State &state)
{
    PictureScript script;
    preview::PictureCache cache;
    preview::ScreenHistory history(script.reading, [&script](int line) { return script.lines[line]; });
    history.setPictures(std::make_shared<preview::PictureShelf>(
                            preview::preparePictures(script.uses, script.folders, cache)),
                        -1);
    const int last = script.reading.lineCount() - 1;
    history.screenAfter(last);
    std::mt19937 random(932);
    std::uniform_int_distribution<int> caret(0, last);
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(&history.screenAfter(caret(random)));
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["kept_screens"] = history.keptScreenCount();
    state.counters["kept_MiB"] = double(history.keptBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PreviewOfPicturesAfterCaretMove)->Unit(benchmark::kMillisecond);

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

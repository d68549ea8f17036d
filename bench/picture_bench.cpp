// Decoding a busy 640 x 400 MAG picture, as the preview does at each @mag
// it shows (the goal: well under a frame, 16 ms); writing one, as the
// converter does; and reading a whole PHO file.
#include "mag_reader.h"
#include "mag_writer.h"
#include "pho_reader.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Noise on the left half (every unit from the data), a picture of bands,
// blocks and dithering on the right (copies of every kind).
picture::MagImage busyScreen()
{
    picture::MagImage image;
    image.width = picture::kScreenWidth;
    image.height = picture::kScreenHeight;
    std::mt19937 random(42);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t dithered = std::uint8_t((x + y) % 2 == 0 ? (x / 40) % 16 : (y / 25) % 16);
            image.pixels.push_back(x < image.width / 2 ? std::uint8_t(random() % 16) : dithered);
        }
    }
    for (std::size_t entry = 0; entry < image.palette.size(); ++entry)
        image.palette[entry] = {std::uint8_t(entry), std::uint8_t(15 - entry), std::uint8_t(entry / 2)};
    return image;
}

void BM_ReadBusyMag(benchmark::State &state)
{
    const QByteArray file = picture::writeMag(busyScreen()).bytes;
    for (auto _ : state) {
        picture::MagReadResult read = picture::readMag(file);
        benchmark::DoNotOptimize(read.picture->pixels.data());
    }
    state.counters["file_KiB"] = double(file.size()) / 1024.0;
}
BENCHMARK(BM_ReadBusyMag)->Unit(benchmark::kMillisecond);

void BM_WriteBusyMag(benchmark::State &state)
{
    const picture::MagImage image = busyScreen();
    for (auto _ : state) {
        QByteArray bytes = picture::writeMag(image).bytes;
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteBusyMag)->Unit(benchmark::kMillisecond);

void BM_ReadPho(benchmark::State &state)
{
    QByteArray file(picture::kPhoFileBytes, '\0');
    std::mt19937 random(7);
    for (char &byte : file)
        byte = char(random());
    for (auto _ : state) {
        picture::PhoPicture read = picture::readPho(file);
        benchmark::DoNotOptimize(read.pixels.data());
    }
}
BENCHMARK(BM_ReadPho)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

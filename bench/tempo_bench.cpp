// The song's tempo as playback keeps it: a song of a note on every beat at
// 120 bpm played through the synthesizer module and FluidSynth's file
// driver, which runs the synthesizer on a thread of its own at the pace of
// the wall clock as a sound device does, with and without other processes
// keeping every core busy. Reported: the beat interval that the position
// told shows (mean and worst, against the song's 0.5 s), read where the
// position crosses each beat. The goal is the song's interval within 1 %
// under load. The synthesizer moves a period (1024 frames, 23 ms) at a
// time, so one interval alone may read up to a period off while the mean
// holds; a slowed song moves the mean.
#include "song_player.h"
#include "sound_font_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kDivision = 480;
constexpr int kBeats = 17; // sixteen intervals
constexpr double kBeatSeconds = 0.5;

QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += char(value >> shift & 0xff);
    return out;
}

// Format 0, 120 bpm: a short piano note at every beat.
QByteArray beatSong()
{
    QByteArray events = QByteArray("\x00\xff\x51\x03", 4) + bigEndian(500000, 3);
    for (int beat = 0; beat < kBeats; ++beat) {
        events += QByteArray("\x00\x90\x3c\x64", 4);
        events += QByteArray("\x83\x60\x80\x3c\x00", 5); // 480 ticks later: off
    }
    events += QByteArray("\x00\xff\x2f\x00", 4);
    return QByteArray("MThd", 4) + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(kDivision, 2) +
           QByteArray("MTrk", 4) + bigEndian(quint32(events.size()), 4) + events;
}

// Processes that keep every core busy until they are let go.
class CompetingLoad {
public:
    explicit CompetingLoad(bool on)
    {
        for (int core = 0; on && core < QThread::idealThreadCount(); ++core) {
            auto process = std::make_unique<QProcess>();
            process->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            process->waitForStarted();
            m_processes.push_back(std::move(process));
        }
    }
    ~CompetingLoad()
    {
        for (const auto &process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void BM_BeatIntervalsThroughTheDevice(benchmark::State &state)
{
    const narumo::SoundFontChoice soundFont = narumo::chooseSoundFont({});
    if (soundFont.path.isEmpty()) {
        state.SkipWithError("no General MIDI sound font installed");
        return;
    }
    // The file driver writes fluidsynth.wav into the current folder.
    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        QFile song(folder.filePath(QStringLiteral("beats.mid")));
        song.open(QIODevice::WriteOnly);
        song.write(beatSong());
    }
    narumo::PlaybackEnvironment fileDevice;
    fileDevice.audioDrivers = {QStringLiteral("file")};
    narumo::SongPlayer player(fileDevice);
    player.setSong(folder.filePath(QStringLiteral("beats.mid")));
    player.setSoundFont(soundFont.path);
    // Loaded ahead, as the editor does once a song is in.
    player.preloadSoundFont();
    while (player.isLoadingSoundFont())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    std::vector<double> intervals;
    for (auto _ : state) {
        const CompetingLoad load(state.range(0) != 0);
        QElapsedTimer clock;
        // Where the position crossed each beat, between the two readings
        // around it.
        std::vector<double> crossings;
        double lastSeconds = 0;
        qint64 lastTick = 0;
        QObject::connect(&player, &narumo::SongPlayer::positionChanged, &player, [&](qint64 tick) {
            const double seconds = clock.nsecsElapsed() / 1e9;
            while (tick >= qint64(crossings.size() + 1) * kDivision && tick > lastTick) {
                const qint64 beatTick = qint64(crossings.size() + 1) * kDivision;
                crossings.push_back(lastSeconds + (seconds - lastSeconds) * double(beatTick - lastTick) /
                                                      double(tick - lastTick));
            }
            lastSeconds = seconds;
            lastTick = tick;
        });
        clock.start();
        player.playFrom(0);
        while (crossings.size() < kBeats - 1 && player.state() == narumo::SongPlayer::State::Playing)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        player.stop();
        QObject::disconnect(&player, &narumo::SongPlayer::positionChanged, &player, nullptr);
        for (size_t beat = 1; beat < crossings.size(); ++beat)
            intervals.push_back(crossings[beat] - crossings[beat - 1]);
    }
    QDir::setCurrent(previousFolder);
    if (intervals.empty()) {
        state.SkipWithError("the position never crossed two beats");
        return;
    }
    double sum = 0, worst = 0;
    for (const double interval : intervals) {
        sum += interval;
        worst = std::max(worst, std::abs(interval - kBeatSeconds));
    }
    state.counters["mean_interval_s"] = sum / double(intervals.size());
    state.counters["worst_off_percent"] = 100 * worst / kBeatSeconds;
    state.counters["intervals"] = double(intervals.size());
}
// 0: the machine otherwise idle; 1: every core kept busy by other processes.
BENCHMARK(BM_BeatIntervalsThroughTheDevice)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

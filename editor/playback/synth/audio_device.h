// The machine's sound device, fed by a SynthInstrument on FluidSynth's own
// audio thread. Which drivers are tried, and why, is the editor's choice
// (kAudioDriverOrder in song_player.h).
#pragma once

#include <QString>
#include <QStringList>

#include <fluidsynth/types.h>
#include <memory>

namespace narumo {

class SynthInstrument;

class AudioDevice {
public:
    // The device's buffer: four periods of 1024 frames, about 93 ms at
    // 44.1 kHz. FluidSynth's own default (64 frames in 16 periods, 23 ms)
    // underran on a loaded machine and slowed the song by a third and more;
    // this one keeps the tempo there while the marked line, taken back by
    // the same length, still follows the note heard.
    static constexpr int kPeriodFrames = 1024;
    static constexpr int kPeriods = 4;
    // Asked for the thread that feeds the device; where the system refuses
    // real-time scheduling FluidSynth goes on at the normal priority.
    static constexpr int kRealtimePriority = 60;

    // The first of `drivers` that opens; nothing when none does (an empty
    // list opens nothing, as for a machine without sound).
    static std::unique_ptr<AudioDevice> open(SynthInstrument &instrument, const QStringList &drivers);

    ~AudioDevice();
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    const QString &driverName() const { return m_driverName; }
    // How long a sound made now takes to be heard: the periods of the
    // device's buffer that the synthesizer fills ahead.
    double latencySeconds() const { return m_latencySeconds; }

private:
    AudioDevice(fluid_audio_driver_t *driver, QString driverName, double latencySeconds)
        : m_driver(driver), m_driverName(std::move(driverName)), m_latencySeconds(latencySeconds) {}

    fluid_audio_driver_t *m_driver;
    QString m_driverName;
    double m_latencySeconds;
};

} // namespace narumo

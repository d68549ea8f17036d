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

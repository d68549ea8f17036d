// The machine's sound device, fed by a SynthInstrument on FluidSynth's own
// audio thread.
#pragma once

#include <QString>
#include <QStringList>

#include <fluidsynth/types.h>
#include <memory>

namespace narumo {

class SynthInstrument;

// The audio drivers tried, in order. PulseAudio first: desktops that run
// PipeWire serve it too, and it shares the device with other programs.
// Then ALSA, for machines without a sound server. Each fails at once where
// there is no device or no server (a few milliseconds, measured). Left
// out: JACK, whose client may start a server of its own and wait for it;
// SDL2, which needs its audio subsystem started by the program; OSS, gone
// from current kernels; and "file", which would write a file.
inline const QStringList kAudioDriverOrder = {QStringLiteral("pulseaudio"), QStringLiteral("alsa")};

class AudioDevice {
public:
    // The first of `drivers` that opens; nothing when none does (an empty
    // list opens nothing, as for a machine without sound).
    static std::unique_ptr<AudioDevice> open(SynthInstrument &instrument, const QStringList &drivers);

    ~AudioDevice();
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    const QString &driverName() const { return m_driverName; }

private:
    AudioDevice(fluid_audio_driver_t *driver, QString driverName)
        : m_driver(driver), m_driverName(std::move(driverName)) {}

    fluid_audio_driver_t *m_driver;
    QString m_driverName;
};

} // namespace narumo

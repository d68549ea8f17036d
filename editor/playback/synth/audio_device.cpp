/*
 * Opens FluidSynth's audio driver on an instrument's synthesizer, trying the driver names in
 * order. The buffer size, period count and real-time priority are first set on the instrument's
 * settings, and the reported latency is read back from those settings.
 */
#include "audio_device.h"

#include "synth_instrument.h"

#include <fluidsynth.h>

namespace narumo {
namespace {

double bufferSeconds(const SynthInstrument &instrument)
{
    int periodFrames = 0, periods = 0;
    // Zero when either setting cannot be read or the rate is not positive, which also avoids a
    // division by zero. With 1024 frames in 4 periods at 44100 Hz, the buffer is 4096 / 44100,
    // about 0.093 s.
    if (fluid_settings_getint(instrument.settings(), "audio.period-size", &periodFrames) == FLUID_FAILED ||
        fluid_settings_getint(instrument.settings(), "audio.periods", &periods) == FLUID_FAILED ||
        instrument.sampleRate() <= 0)
        return 0;
    return double(periodFrames) * periods / instrument.sampleRate();
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(SynthInstrument &instrument, const QStringList &drivers)
{
    fluid_settings_setint(instrument.settings(), "audio.period-size", kPeriodFrames);
    fluid_settings_setint(instrument.settings(), "audio.periods", kPeriods);
    fluid_settings_setint(instrument.settings(), "audio.realtime-prio", kRealtimePriority);
    for (const QString &name : drivers) {
        // Set each time: left unset, FluidSynth would use its build's
        // default, whatever that is on this machine.
        if (fluid_settings_setstr(instrument.settings(), "audio.driver", name.toLatin1().constData()) == FLUID_FAILED)
            continue;
        if (fluid_audio_driver_t *driver = new_fluid_audio_driver(instrument.settings(), instrument.synth()))
            return std::unique_ptr<AudioDevice>(new AudioDevice(driver, name, bufferSeconds(instrument)));
    }
    return nullptr;
}

AudioDevice::~AudioDevice() { delete_fluid_audio_driver(m_driver); }

} // namespace narumo

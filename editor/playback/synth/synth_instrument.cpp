#include "synth_instrument.h"

#include "playback_texts.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <fluidsynth.h>
#include <mutex>
#include <vector>

namespace narumo {
namespace {

Q_LOGGING_CATEGORY(lcSynth, "narumo.playback.synth", QtWarningMsg)

// FluidSynth writes its own messages to standard error, some from the audio
// thread: a machine without sound would print several lines at every play.
// They go to a logging category instead, which is quiet unless enabled
// (QT_LOGGING_RULES="narumo.playback.synth.debug=true"); what the user needs
// to know is said in Japanese by the player.
void logSynthMessage(int level, const char *message, void *)
{
    if (level <= FLUID_ERR)
        qCWarning(lcSynth, "%s", message);
    else
        qCDebug(lcSynth, "%s", message);
}

void routeSynthLog()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, logSynthMessage, nullptr);
    });
}

} // namespace

SynthInstrument::SynthInstrument(Kind kind)
{
    routeSynthLog();
    m_settings = new_fluid_settings();
    if (kind == Kind::Silent) {
        fluid_settings_setint(m_settings, "synth.reverb.active", 0);
        fluid_settings_setint(m_settings, "synth.chorus.active", 0);
    }
    m_synth = new_fluid_synth(m_settings);
    double sampleRate = 44100;
    fluid_settings_getnum(m_settings, "synth.sample-rate", &sampleRate);
    m_sampleRate = int(sampleRate);
}

SynthInstrument::~SynthInstrument()
{
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

std::optional<QString> SynthInstrument::loadSoundFont(const QString &path)
{
    if (fluid_synth_sfload(m_synth, QFile::encodeName(path).constData(), 1) == FLUID_FAILED)
        return messages::kSoundFontUnreadable.arg(path);
    m_soundFontPath = path;
    return std::nullopt;
}

void SynthInstrument::renderSilently(qint64 frames)
{
    // One block of scratch for the left and one for the right channel.
    static constexpr int kBlockFrames = 4096;
    thread_local std::vector<float> scratch(2 * kBlockFrames);
    while (frames > 0) {
        const int block = int(std::min<qint64>(frames, kBlockFrames));
        fluid_synth_write_float(m_synth, block, scratch.data(), 0, 1, scratch.data() + kBlockFrames, 0, 1);
        frames -= block;
    }
}

} // namespace narumo

// FluidSynth's synthesizer with its settings and the sound font it plays
// with. A song is played on it by a SongSequencer; its sound goes to an
// AudioDevice, or is made and thrown away at the pace of a clock where
// nothing can be heard.
#pragma once

#include <QString>

#include <fluidsynth/types.h>
#include <optional>

namespace narumo {

class SynthInstrument {
public:
    enum class Kind {
        // Sounds through a device or into a file.
        Audible,
        // Never heard: reverb and chorus are off, since they would work on
        // every block of silence that the clock asks for.
        Silent,
    };

    explicit SynthInstrument(Kind kind);
    ~SynthInstrument();
    SynthInstrument(const SynthInstrument &) = delete;
    SynthInstrument &operator=(const SynthInstrument &) = delete;

    // Nothing, or why the file could not be loaded.
    std::optional<QString> loadSoundFont(const QString &path);
    const QString &soundFontPath() const { return m_soundFontPath; }
    bool hasSoundFont() const { return !m_soundFontPath.isEmpty(); }

    fluid_settings_t *settings() const { return m_settings; }
    fluid_synth_t *synth() const { return m_synth; }
    int sampleRate() const { return m_sampleRate; }

    // Runs the synthesizer, and the song player on it, for `frames`, and
    // throws the sound away.
    void renderSilently(qint64 frames);

private:
    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
    int m_sampleRate = 0;
    QString m_soundFontPath;
};

} // namespace narumo

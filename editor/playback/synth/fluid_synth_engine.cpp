/*
 * Implements the engine with two lazily made instruments. The audible one keeps its sound font
 * loaded across plays. The silent one plays whenever there is no sound font path, no device or no
 * loadable font. playSong opens the device before loading the font, and every failure still
 * returns a motion, silent and paced by the clock, with the reason.
 */
#include "fluid_synth_engine.h"

#include "audio_device.h"
#include "playback_texts.h"
#include "song_sequencer.h"
#include "synth_motion.h"

namespace narumo {

int FluidSynthEngine::trackLimit() const { return SongSequencer::kTrackLimit; }

bool FluidSynthEngine::loadsSoundFontFirst(const QString &soundFontPath, const QStringList &audioDrivers) const
{
    // True only when a play would reach the load: a path and drivers are given, and the audible
    // instrument does not already hold that font. Whether a device will open is not checked.
    return !soundFontPath.isEmpty() && !audioDrivers.isEmpty() &&
           !(m_audible && m_audible->soundFontPath() == soundFontPath);
}

SynthEngine::SongPlay FluidSynthEngine::playSong(const QByteArray &song, qint64 tick, const QString &soundFontPath,
                                                 const QStringList &audioDrivers, const PlaybackClock &clock)
{
    if (soundFontPath.isEmpty())
        return silentSong(song, tick, clock, messages::kNoSoundFont);
    audibleFor(soundFontPath);
    // The device first: where there is none, the sound font is not loaded
    // for nothing.
    std::unique_ptr<AudioDevice> device = AudioDevice::open(*m_audible, audioDrivers);
    if (!device)
        return silentSong(song, tick, clock, messages::kNoSoundDevice);
    // A failed load leaves hasSoundFont false, so the next play tries the same font again.
    if (!m_audible->hasSoundFont()) {
        if (const std::optional<QString> failure = m_audible->loadSoundFont(soundFontPath))
            return silentSong(song, tick, clock, *failure);
    }
    const QString driverName = device->driverName();
    const double latency = device->latencySeconds();
    return {std::make_unique<SynthMotion>(*m_audible, std::move(device), song, tick), driverName, {}, latency};
}

void FluidSynthEngine::loadSoundFont(const QString &soundFontPath)
{
    if (soundFontPath.isEmpty())
        return;
    SynthInstrument &audible = audibleFor(soundFontPath);
    if (!audible.hasSoundFont())
        audible.loadSoundFont(soundFontPath);
}

SynthInstrument &FluidSynthEngine::audibleFor(const QString &soundFontPath)
{
    // A sound font loaded once is kept for the next play; another one
    // takes a new synthesizer (the caller has let go of the motions on the
    // old one).
    if (!m_audible || (m_audible->hasSoundFont() && m_audible->soundFontPath() != soundFontPath))
        m_audible = std::make_unique<SynthInstrument>(SynthInstrument::Kind::Audible);
    return *m_audible;
}

SynthEngine::SongPlay FluidSynthEngine::silentSong(const QByteArray &song, qint64 tick, const PlaybackClock &clock,
                                                   const QString &reason)
{
    if (!m_silent)
        m_silent = std::make_unique<SynthInstrument>(SynthInstrument::Kind::Silent);
    return {std::make_unique<SynthMotion>(*m_silent, clock, song, tick), {}, reason};
}

} // namespace narumo

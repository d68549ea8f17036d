/*
 * Wraps a SongSequencer as a PlaybackMotion. It is either fed by an open audio device or, with no
 * device, rendered silently by advance() up to the frames a stopwatch's elapsed time calls for.
 */
#include "synth_motion.h"

#include "audio_device.h"
#include "synth_instrument.h"

#include <cmath>

namespace narumo {

SynthMotion::SynthMotion(SynthInstrument &instrument, std::unique_ptr<AudioDevice> device, const QByteArray &song,
                         qint64 tick)
    : m_instrument(instrument), m_sequencer(instrument, song), m_device(std::move(device))
{
    m_sequencer.prepareAt(tick);
}

SynthMotion::SynthMotion(SynthInstrument &instrument, const PlaybackClock &clock, const QByteArray &song, qint64 tick)
    : m_instrument(instrument), m_sequencer(instrument, song), m_playing(std::in_place, clock)
{
    m_sequencer.prepareAt(tick);
    m_playing->start();
    m_playing->pause();
}

// Closes the device, and with it the audio thread, before the sequencer is destroyed.
SynthMotion::~SynthMotion() { m_device.reset(); }

void SynthMotion::pause()
{
    // Renders up to the pause first, so the silent synthesizer has made everything the clock
    // reached.
    advance();
    m_resumed = false;
    m_sequencer.pause();
    if (m_playing)
        m_playing->pause();
}

void SynthMotion::resume()
{
    m_resumed = true;
    m_sequencer.resume();
    if (m_playing)
        m_playing->resume();
}

bool SynthMotion::seek(qint64 tick) { return m_sequencer.seek(tick); }

bool SynthMotion::hasEnded() const { return m_resumed && m_sequencer.isStopped(); }

qint64 SynthMotion::advance()
{
    if (m_playing) {
        // For example, 2.5 s elapsed at 44100 Hz is 110250 frames due; with 100000 already made,
        // 10250 are rendered.
        const auto due = qint64(std::floor(m_playing->elapsedSeconds() * m_instrument.sampleRate()));
        if (due > m_framesMade) {
            m_instrument.renderSilently(due - m_framesMade);
            m_framesMade = due;
        }
    }
    return m_sequencer.position();
}

} // namespace narumo

// The song read for playback: its bytes for the synthesizer, and its
// timing (ticks per quarter note, tempo map, length) as the MIDI reader
// takes it out of the same bytes.
#pragma once

#include "song_timing.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace narumo {

struct PlaybackSong {
    QString path;
    QByteArray bytes;
    midi::SongTiming timing;
};

struct PlaybackSongRead {
    std::optional<PlaybackSong> song;
    // Why there is none, in Japanese.
    QString error;
};

class SynthEngine;

// Only a regular file is read. A file that the MIDI reader cannot read is
// refused, and so is one that the synthesizer's player cannot, where there
// is a synthesizer.
PlaybackSongRead readPlaybackSong(const QString &path, SynthEngine *synth);

} // namespace narumo

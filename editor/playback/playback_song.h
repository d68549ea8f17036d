// The song read for playback: its bytes for the synthesizer, and its
// timing (ticks per quarter note, tempo map, length) as the MIDI reader
// takes it out of the same bytes. A damaged song is played as far as it
// reads, from bytes mended so that the synthesizer takes them.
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
    int trackCount = 0;
    // Where a damaged song breaks off, with its path, in Japanese; empty
    // for a whole one.
    QString damage;
};

struct PlaybackSongRead {
    std::optional<PlaybackSong> song;
    // Why there is none, in Japanese.
    QString error;
};

// Only a regular file is read, once, and only as far as the MIDI reader's
// limits (song_on_disk.h, smf_reader.h): a file that it cannot use is
// refused with its reason. May be called from any thread.
PlaybackSongRead readPlaybackSong(const QString &path);

} // namespace narumo

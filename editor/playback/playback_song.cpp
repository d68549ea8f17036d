/*
 * Reads the file once through midi::readSongFile, keeping its raw bytes alongside the parsed
 * timing, or returns the reader's error with no song.
 */
#include "playback_song.h"

#include "song_on_disk.h"

namespace narumo {

PlaybackSongRead readPlaybackSong(const QString &path)
{
    QByteArray bytes;
    midi::SmfReadResult read = midi::readSongFile(path, &bytes);
    if (!read.ok())
        return {std::nullopt, read.error};
    return {PlaybackSong{path, std::move(bytes), std::move(read.song), read.trackCount, read.damage}, {}};
}

} // namespace narumo

#include "playback_song.h"

#include "playback_texts.h"
#include "regular_file.h"
#include "smf_reader.h"
#include "song_on_disk.h"
#include "synth_engine.h"

#include <QDir>
#include <QFile>

namespace narumo {

PlaybackSongRead readPlaybackSong(const QString &path, SynthEngine *synth)
{
    // The MIDI reader opens the file and says why it cannot be used; the
    // bytes are then read once more, for the synthesizer, and must still
    // read as the same song.
    const midi::SmfReadResult timing = midi::readSongFile(path);
    if (!timing.ok())
        return {std::nullopt, timing.error};
    const QString unreadable = messages::kSongNotPlayable.arg(QDir::toNativeSeparators(path));
    QFile file;
    if (openRegularFile(file, path) != RegularFileOpen::Opened)
        return {std::nullopt, unreadable};
    PlaybackSong song{path, file.read(midi::kSongByteLimit + 1), timing.song};
    const midi::SmfReadResult again = midi::readSmf(song.bytes);
    if (!again.ok() || again.song.lengthTicks != timing.song.lengthTicks || (synth && !synth->canRead(song.bytes)))
        return {std::nullopt, unreadable};
    return {std::move(song), {}};
}

} // namespace narumo

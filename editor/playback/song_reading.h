// The script's song looked for and read on another thread, so that the
// window, the script's text and typing never wait for it: a song may be
// tens of megabytes. Only the last reading asked for is told of.
#pragma once

#include "playback_song.h"
#include "song_lookup.h"

#include <QFutureWatcher>
#include <QObject>

namespace narumo {

struct ScriptSongRead {
    ScriptSong song;      // the file looked for; its path is empty for none
    PlaybackSongRead read; // the song, or why it cannot be played
};

class SongReading : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // A reading under way ends first: it reads only files, and within
    // the MIDI reader's limits.
    ~SongReading() override;

    // Looks for the song of the script (beside it, else `chosenPath`, the
    // one the user chose for it) and reads it. A reading asked for before
    // is no longer told of.
    void start(const QString &scriptPath, const QString &chosenPath);
    // The reading under way is no longer told of.
    void cancel();
    bool isReading() const { return m_watcher != nullptr; }

signals:
    void finished(const narumo::ScriptSongRead &result);

private:
    QFutureWatcher<ScriptSongRead> *m_watcher = nullptr;
    // Readings no longer told of, which the destructor still waits for.
    QList<QFuture<ScriptSongRead>> m_dropped;
};

} // namespace narumo

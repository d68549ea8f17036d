/*
 * Runs the song lookup and read on Qt's thread pool and reports each result through finished.
 * cancel detaches the current watcher, so a superseded reading is never reported, and keeps its
 * future so the destructor can wait for it.
 */
#include "song_reading.h"

#include <QtConcurrent/QtConcurrentRun>

namespace narumo {
namespace {

ScriptSongRead lookForAndRead(const QString &scriptPath, const QString &chosenPath)
{
    ScriptSongRead result{findSongForScript(scriptPath, chosenPath), {}};
    if (!result.song.path.isEmpty())
        result.read = readPlaybackSong(result.song.path);
    return result;
}

} // namespace

SongReading::~SongReading()
{
    cancel();
    for (QFuture<ScriptSongRead> &dropped : m_dropped)
        dropped.waitForFinished();
}

void SongReading::start(const QString &scriptPath, const QString &chosenPath)
{
    cancel();
    m_watcher = new QFutureWatcher<ScriptSongRead>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this, watcher = m_watcher] {
        watcher->deleteLater();
        // Cleared before emitting, so a slot that calls start() again keeps the new watcher rather
        // than having it nulled here.
        m_watcher = nullptr;
        emit finished(watcher->future().takeResult());
    });
    m_watcher->setFuture(QtConcurrent::run(lookForAndRead, scriptPath, chosenPath));
}

void SongReading::cancel()
{
    // Finished futures are pruned on each cancel, so repeated restarts do not grow the list.
    m_dropped.removeIf([](const QFuture<ScriptSongRead> &dropped) { return dropped.isFinished(); });
    if (!m_watcher)
        return;
    m_watcher->disconnect(this);
    m_dropped.append(m_watcher->future());
    m_watcher->deleteLater();
    m_watcher = nullptr;
}

} // namespace narumo

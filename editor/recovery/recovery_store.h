// The recovery copies of scripts with unsaved changes, kept in a folder of
// the user's so that a crash anywhere (a command library, the toolkit, the
// machine) does not lose the typing since the last save.
//
// Each running editor is one session with a copy of its own, named after
// the session, and a lock file that it holds for its whole life. A copy
// whose session lock can be taken belongs to no running editor: it is an
// orphan, offered at the next start. A store lists an orphan only while it
// holds that dead session's lock, so two editors started together never
// offer the same one.
//
// The folder and the copies hold text that the user restores into files of
// theirs, so only what the user alone could have written is trusted: the
// folder must be a real folder of the user's that no one else can enter,
// and a copy a regular file of the user's that no one else can write.
//
// Used from one thread (the GUI's); writes asked for with saveLater() run
// on a thread of the store's own.
#pragma once

#include "file_stamp.h"
#include "latest_job_worker.h"
#include "recovery_copy.h"
#include "session_lock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace narumo {

// The copy of a session that is not running, found at start-up.
struct OrphanCopy {
    RecoveryCopy copy;
    QString copyFilePath; // the copy's own file, to name it to the user
};

class RecoveryStore {
public:
    // $XDG_STATE_HOME/Narumo, or ~/.local/state/Narumo when that is not set
    // to an absolute path.
    static QString defaultFolder();

    // Makes the folder when it is missing (owner only), starts this
    // session, and deletes what dead sessions left that holds no text:
    // temporary files of writes cut short, lock files without a copy. A
    // folder that is a link, another user's, or open to others is not used
    // at all (lastFailure() says why).
    explicit RecoveryStore(const QString &folder);
    // Finishes a write that is waiting, ends the session and lets go of
    // the orphans left undecided. This session's copy stays: call remove()
    // first when the script was saved or its changes thrown away.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // The folder could be made and the session started; otherwise nothing
    // is written and lastFailure() says why.
    bool isAvailable() const { return m_sessionLock.has_value(); }
    // This session's copy, whether it exists or not.
    QString copyFilePath() const;

    // Hands the state to the background writer and returns at once. A
    // state handed over while an older one still waits replaces it.
    void saveLater(const QByteArray &bytes, const QString &scriptPath, const FileStamp &stamp);
    // Writes the state now, after a background write that is running; one
    // still waiting is dropped as older. True when the copy is on the disk;
    // after a failure the previous copy is as it was.
    bool saveNow(const QByteArray &bytes, const QString &scriptPath, const FileStamp &stamp);
    // Deletes this session's copy; a write still waiting is dropped, so it
    // cannot bring the copy back.
    bool remove();

    // The copies of sessions that are not running, newest first. A copy
    // that cannot be read whole and intact is not listed and stays where
    // it is; so is one that is not the user's own regular file or that
    // others may write (listed by ignoredCopies()).
    QList<OrphanCopy> orphans();
    // The copies that the last orphans() passed over as not the user's own.
    QStringList ignoredCopies() const { return m_ignoredCopies; }
    // Deletes an orphan listed by orphans().
    bool discard(const OrphanCopy &orphan);
    // Makes an orphan listed by orphans() this session's copy (as saveNow()
    // does), then deletes it. False when the copy could not be written (the
    // orphan stays) or the orphan could not be deleted after it was.
    bool adopt(const OrphanCopy &orphan);

    // The reason the latest of isAvailable(), saveNow(), remove(),
    // discard() and adopt() to fail failed.
    QString lastFailure() const { return m_lastFailure; }
    // Waits until the state handed over last by saveLater() is written (or
    // failed), for a caller that needs backgroundFailure() to tell of it.
    void waitForBackgroundWrite() { m_writer.waitUntilIdle(); }
    // The reason the latest background write failed; nothing when it
    // succeeded or none has run.
    std::optional<QString> backgroundFailure() const { return m_writer.lastFailure(); }
    // Called on the writer's thread each time a background write fails;
    // an empty function stops the calls.
    void setBackgroundFailureHandler(LatestJobWorker::FailureHandler handler)
    {
        m_writer.setFailureHandler(std::move(handler));
    }

private:
    QString pathOf(const QString &sessionId, const QString &suffix) const;
    void startSession();
    void cleanUpDeadSessions();
    LatestJobWorker::Job writeJob(RecoveryCopy copy) const;
    bool succeeded(const std::optional<QString> &failure);

    QString m_folder;
    QString m_sessionId;
    QString m_lastFailure;
    bool m_folderTrusted = false;
    QStringList m_ignoredCopies;
    std::optional<SessionLock> m_sessionLock;
    // The dead sessions whose orphans were listed, by copy file path.
    std::map<QString, SessionLock> m_claimedOrphans;
    // Last, so that it is the first to go: its last write ends before the
    // session lock is given up.
    LatestJobWorker m_writer;
};

namespace messages {
inline const QString kStateFolderNotAFolder = QStringLiteral("%1 はﾌｫﾙﾀﾞではない (ﾘﾝｸなど) ので、復元用ｺﾋﾟｰの置き場所に使いません。");
inline const QString kStateFolderNotOwned = QStringLiteral("%1 はほかのﾕｰｻﾞｰのﾌｫﾙﾀﾞなので、復元用ｺﾋﾟｰの置き場所に使いません。");
inline const QString kStateFolderShared = QStringLiteral("%1 はほかのﾕｰｻﾞｰも使えるﾌｫﾙﾀﾞ (ﾓｰﾄﾞ %2) なので、復元用ｺﾋﾟｰの置き場所に使いません。ﾓｰﾄﾞを 0700 にしてください。");
} // namespace messages

} // namespace narumo

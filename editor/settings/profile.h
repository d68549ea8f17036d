// The settings file: sections of key=value lines, read once at start-up and
// written the way the platform's profile functions do it (see
// profile_text.h). Several copies of the program may run at once: each
// write reads the file again under a lock and changes only the keys this
// copy changed, so that the copies keep each other's settings and the last
// writer of a key wins. Where another copy holds the lock, a change is read
// back at once and written once the lock is free: the event loop never
// waits for another program.
#pragma once

#include "profile_file.h"
#include "profile_text.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace narumo {

// A change of one key, in the form it is stored (nothing: removed).
struct ProfileKeyChange {
    QString section;
    QString key;
    std::optional<QString> storedValue;
};

// The keys as one write sees them: the file as it is on disk now, with this
// program's changes on top. What is written here is recorded as this
// program's change.
class ProfileKeys {
public:
    explicit ProfileKeys(ProfileText &text) : m_text(text) {}

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInt(const QString &section, const QString &key, int defaultValue) const;
    QString readPath(const QString &section, const QString &key) const;

    // A general value; a line break in it becomes a blank.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    // A path, stored so that it reads back exactly (see stored_value.h).
    void writePath(const QString &section, const QString &key, const QString &path);
    void removeKey(const QString &section, const QString &key);

    const QList<ProfileKeyChange> &changes() const { return m_changes; }

private:
    void apply(ProfileKeyChange change);

    ProfileText &m_text;
    QList<ProfileKeyChange> m_changes;
};

class Profile {
public:
    // The largest settings file that is read; a larger one, or one that is
    // not a regular file, is neither read nor overwritten.
    static constexpr qint64 kMaximumFileBytes = 1024 * 1024;

    // How often changes that wait for the lock try it again.
    static constexpr int kRetryMilliseconds = 50;

    // Reads the file once; every plain read after that is answered from
    // memory, which each write brings up to date with the file.
    explicit Profile(QString filePath);
    // Writes what still waits for the lock, waiting for it as long as a
    // write without an event loop does.
    ~Profile();
    Profile(const Profile &) = delete;
    Profile &operator=(const Profile &) = delete;

    const QString &filePath() const { return m_filePath; }

    // Missing file, section or key give the default. Values are trimmed,
    // and a value wholly in double quotes loses its quotes.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // The value read as the standard library's atoi reads it.
    int readInt(const QString &section, const QString &key, int defaultValue) const;
    QString readPath(const QString &section, const QString &key) const;

    // One write of the file: under the lock, the file is read again, this
    // program's earlier unwritten changes and then `change` are applied to
    // it, and it is written back once (not at all when nothing differs).
    // False when the file could not be written; the values still hold for
    // later reads, and are written with the next write that succeeds.
    //
    // Where another copy holds the lock and this thread runs an event loop,
    // nothing waits: the change is applied to what reads see now, and the
    // whole write is made (the file read again, `change` run again on it)
    // once the lock is free, tried every kRetryMilliseconds; after
    // SettingsFileLock::kWaitMilliseconds it is made without the lock, as a
    // write that waits would be. True meanwhile. `change` must hold what it
    // needs by value: it may run after its caller has gone.
    using Change = std::function<void(ProfileKeys &keys)>;
    bool update(const Change &change);
    // Whether changes wait for the lock.
    bool isWaitingForLock() const { return !m_waiting.isEmpty(); }

    // Single-key writes, each an update() of its own.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInt(const QString &section, const QString &key, int value);
    bool writePath(const QString &section, const QString &key, const QString &path);
    // Removes the key's line; true when the file is as wanted afterwards.
    bool removeKey(const QString &section, const QString &key);

    // Called with a message at the first write that fails, and only then:
    // a lost setting is worth one message, not one at every change.
    void setWriteFailureHandler(std::function<void(const QString &message)> handler)
    {
        m_onWriteFailure = std::move(handler);
    }

private:
    // What a write does while another copy holds the lock.
    enum class WhenBusy {
        Defer,         // nothing: it is made later
        WaitThenWrite, // waits for it, and writes even when the wait ran out
        Write,         // writes without it
    };
    // Whether written; nothing when deferred.
    std::optional<bool> write(const QList<Change> &changes, WhenBusy whenBusy);
    void writeWaiting();
    void keepUnwritten(const QList<ProfileKeyChange> &changes);
    bool isReadOnly() const;
    void reportWriteFailure(const QString &reason);

    QString m_filePath;
    ProfileText m_text;
    ProfileEncoding m_encoding = ProfileEncoding::Cp932;
    // This program's changes that have not reached the file yet, oldest
    // first, one per key.
    QList<ProfileKeyChange> m_unwritten;
    // Changes made while another copy held the lock, oldest first, and
    // since when the first of them waits.
    QList<Change> m_waiting;
    QElapsedTimer m_waitingSince;
    std::unique_ptr<QTimer> m_retry;
    std::function<void(const QString &)> m_onWriteFailure;
    bool m_writeFailureReported = false;
};

namespace messages {
inline const QString kSettingsNotSaved = QStringLiteral("設定ﾌｧｲﾙ %1 に書き込めませんでした。設定は保存されません。");
inline const QString kSettingsReadOnly = QStringLiteral("読み取り専用です。");
} // namespace messages

} // namespace narumo

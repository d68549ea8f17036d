// The settings file: sections of key=value lines, read once at start-up and
// written the way the platform's profile functions do it (see
// profile_text.h). Several copies of the program may run at once: each
// write reads the file again under a lock and changes only the keys this
// copy changed, so that the copies keep each other's settings and the last
// writer of a key wins.
#pragma once

#include "profile_file.h"
#include "profile_text.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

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

    // Reads the file once; every plain read after that is answered from
    // memory, which each write brings up to date with the file.
    explicit Profile(QString filePath);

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
    bool update(const std::function<void(ProfileKeys &keys)> &change);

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
    void keepUnwritten(const QList<ProfileKeyChange> &changes);
    bool isReadOnly() const;
    void reportWriteFailure(const QString &reason);

    QString m_filePath;
    ProfileText m_text;
    ProfileEncoding m_encoding = ProfileEncoding::Cp932;
    // This program's changes that have not reached the file yet, oldest
    // first, one per key.
    QList<ProfileKeyChange> m_unwritten;
    std::function<void(const QString &)> m_onWriteFailure;
    bool m_writeFailureReported = false;
};

namespace messages {
inline const QString kSettingsNotSaved = QStringLiteral("設定ﾌｧｲﾙ %1 に書き込めませんでした。設定は保存されません。");
inline const QString kSettingsReadOnly = QStringLiteral("読み取り専用です。");
} // namespace messages

} // namespace narumo

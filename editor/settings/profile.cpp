/*
 * Keeps the settings file in memory and writes changes under a lock, so that several running
 * copies merge their edits. Reads are answered from m_text. update runs a Change on a ProfileKeys
 * over m_text, and write reads the file again, replays m_unwritten and then the changes, and
 * writes the bytes once. When another copy holds the lock and an event loop runs, the Change is
 * queued in m_waiting and m_retry's timer calls writeWaiting until the write is made.
 */
#include "profile.h"

#include "file_replacement.h"
#include "settings_file_lock.h"
#include "stored_value.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace narumo {
namespace {

// Sections and keys match without case, as ProfileText looks them up, so keepUnwritten holds one
// change per key whatever its spelling.
bool isSameKey(const ProfileKeyChange &a, const ProfileKeyChange &b)
{
    return a.section.compare(b.section, Qt::CaseInsensitive) == 0
        && a.key.compare(b.key, Qt::CaseInsensitive) == 0;
}

QString readStringIn(const ProfileText &text, const QString &section, const QString &key,
                     const QString &defaultValue)
{
    return text.value(section, key).value_or(defaultValue);
}

int readIntIn(const ProfileText &text, const QString &section, const QString &key, int defaultValue)
{
    const auto value = text.value(section, key);
    return value ? numberOfStoredValue(*value) : defaultValue;
}

// Whether this thread runs an event loop, on which a write that waits for
// the lock can be tried again later.
bool canRetryLater() { return QAbstractEventDispatcher::instance() != nullptr; }

QString readPathIn(const ProfileText &text, const QString &section, const QString &key)
{
    return pathOfStoredValue(readStringIn(text, section, key, {}));
}

void applyTo(ProfileText &text, const ProfileKeyChange &change)
{
    // A change without a stored value stands for a removal.
    if (change.storedValue)
        text.setValue(change.section, change.key, *change.storedValue);
    else
        text.removeKey(change.section, change.key);
}

} // namespace

// --- ProfileKeys -----------------------------------------------------------

QString ProfileKeys::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return readStringIn(m_text, section, key, defaultValue);
}

int ProfileKeys::readInt(const QString &section, const QString &key, int defaultValue) const
{
    return readIntIn(m_text, section, key, defaultValue);
}

QString ProfileKeys::readPath(const QString &section, const QString &key) const
{
    return readPathIn(m_text, section, key);
}

void ProfileKeys::writeString(const QString &section, const QString &key, const QString &value)
{
    apply({section, key, storedValue(value)});
}

void ProfileKeys::writeInt(const QString &section, const QString &key, int value)
{
    apply({section, key, QString::number(value)});
}

void ProfileKeys::writePath(const QString &section, const QString &key, const QString &path)
{
    apply({section, key, storedPath(path)});
}

void ProfileKeys::removeKey(const QString &section, const QString &key)
{
    apply({section, key, std::nullopt});
}

void ProfileKeys::apply(ProfileKeyChange change)
{
    // Applied at once so a later read in the same Change sees it, and recorded so that write can
    // keep it in m_unwritten.
    applyTo(m_text, change);
    m_changes.append(std::move(change));
}

// --- Profile ---------------------------------------------------------------

Profile::Profile(QString filePath)
    : m_filePath(std::move(filePath))
{
    ProfileFileContents contents = readProfileFile(m_filePath, kMaximumFileBytes);
    m_text = std::move(contents.text);
    m_encoding = contents.encoding;
}

Profile::~Profile()
{
    // Nothing waits for the lock, so there is nothing to write.
    if (m_waiting.isEmpty())
        return;
    // Whoever would have told the user of a failure may be gone by now.
    m_onWriteFailure = nullptr;
    // Waits for the lock a bounded time and then writes anyway, since no event loop will retry
    // after this.
    write(m_waiting, WhenBusy::WaitThenWrite);
}

QString Profile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return readStringIn(m_text, section, key, defaultValue);
}

int Profile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    return readIntIn(m_text, section, key, defaultValue);
}

QString Profile::readPath(const QString &section, const QString &key) const
{
    return readPathIn(m_text, section, key);
}

bool Profile::update(const Change &change)
{
    // Only when nothing waits is a direct write tried; otherwise the new change must queue behind
    // older ones so that their order holds. Nothing returned means the write was deferred, and the
    // wait clock starts then.
    if (m_waiting.isEmpty()) {
        if (const std::optional<bool> written =
                write({change}, canRetryLater() ? WhenBusy::Defer : WhenBusy::WaitThenWrite))
            return *written;
        m_waitingSince.start();
    }
    // Behind the changes that wait already, in order.
    ProfileKeys keys(m_text);
    // Run on the in-memory text only so reads see it now; the keys it records here are dropped, as
    // the later write runs the change again on the file as reread.
    change(keys);
    m_waiting.append(change);
    // One timer, made at the first wait; it belongs to this Profile, so it cannot fire after the
    // Profile has gone.
    if (!m_retry) {
        m_retry = std::make_unique<QTimer>();
        m_retry->setInterval(kRetryMilliseconds);
        QObject::connect(m_retry.get(), &QTimer::timeout, [this] { writeWaiting(); });
    }
    // Restarts the interval on every new waiting change.
    m_retry->start();
    return true;
}

void Profile::writeWaiting()
{
    // As long as a write would have waited: a copy stopped while it holds
    // the lock does not keep these changes from the file for good.
    const bool waitedEnough = m_waitingSince.hasExpired(SettingsFileLock::kWaitMilliseconds);
    // Only a deferred write returns nothing; a failed one still clears the queue, because write
    // has already put its keys in m_unwritten for the next write.
    if (!write(m_waiting, waitedEnough ? WhenBusy::Write : WhenBusy::Defer))
        return;
    m_waiting.clear();
    m_retry->stop();
}

std::optional<bool> Profile::write(const QList<Change> &changes, WhenBusy whenBusy)
{
    // A file made read-only is not written over, although the folder may
    // let a rename replace it; nor is a lock file made for it.
    const bool readOnly = isReadOnly();
    // A read-only file gets no new folder and no lock file.
    if (!readOnly)
        QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    std::optional<SettingsFileLock> lock;
    if (!readOnly) {
        // Only WaitThenWrite waits for a busy lock; Write goes on without it.
        lock.emplace(m_filePath, whenBusy == WhenBusy::WaitThenWrite ? SettingsFileLock::Wait::Bounded
                                                                      : SettingsFileLock::Wait::None);
        // Deferring returns before anything is read or changed.
        if (lock->isBusy() && whenBusy == WhenBusy::Defer)
            return std::nullopt;
    }

    const ProfileFileContents onDisk = readProfileFile(m_filePath, kMaximumFileBytes);
    // Where nothing could be read, the text in memory stays, and the unwritable reason below keeps
    // the file unchanged.
    if (onDisk.textRead) {
        m_text = onDisk.text;
        m_encoding = onDisk.encoding;
        // Earlier failed changes are laid over the fresh text so they are not lost to another
        // copy's file.
        for (const ProfileKeyChange &unwritten : m_unwritten)
            applyTo(m_text, unwritten);
    }
    ProfileKeys keys(m_text);
    for (const Change &change : changes)
        change(keys);
    // Recorded before any failure check, so a failed write keeps these values for the next one.
    keepUnwritten(keys.changes());

    const QByteArray bytes = profileFileBytes(m_text, m_encoding);
    // Removing a key while no file exists gives empty bytes equal to the empty file, so no file is
    // made.
    if (onDisk.textRead && bytes == onDisk.bytes) {
        m_unwritten.clear(); // the file already says all of it
        return true;
    }
    // The file's own reason comes before the read-only one.
    const QString reason = !onDisk.unwritableReason.isEmpty() ? onDisk.unwritableReason
        : readOnly                                             ? messages::kSettingsReadOnly
                                                               : QString();
    if (!reason.isEmpty()) {
        reportWriteFailure(reason);
        return false;
    }
    if (const auto failure = replaceFileContents(m_filePath, bytes)) {
        reportWriteFailure(failure->detail);
        return false;
    }
    // Cleared only once the bytes are on disk.
    m_unwritten.clear();
    return true;
}

bool Profile::writeString(const QString &section, const QString &key, const QString &value)
{
    return update([=](ProfileKeys &keys) { keys.writeString(section, key, value); });
}

bool Profile::writeInt(const QString &section, const QString &key, int value)
{
    return update([=](ProfileKeys &keys) { keys.writeInt(section, key, value); });
}

bool Profile::writePath(const QString &section, const QString &key, const QString &path)
{
    return update([=](ProfileKeys &keys) { keys.writePath(section, key, path); });
}

bool Profile::removeKey(const QString &section, const QString &key)
{
    return update([=](ProfileKeys &keys) { keys.removeKey(section, key); });
}

void Profile::keepUnwritten(const QList<ProfileKeyChange> &changes)
{
    for (const ProfileKeyChange &change : changes) {
        // A key changed again moves to the end with its newest value: size, weight, size leaves
        // weight, size.
        m_unwritten.removeIf([&](const ProfileKeyChange &earlier) { return isSameKey(earlier, change); });
        m_unwritten.append(change);
    }
}

bool Profile::isReadOnly() const
{
    const QByteArray path = QFile::encodeName(m_filePath);
    struct stat status {};
    // A missing path or a non-regular file is left to readProfileFile, which reports those.
    if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Any other failure of access is not taken as read-only.
    return ::access(path.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

void Profile::reportWriteFailure(const QString &reason)
{
    // Without a handler nothing is marked, so a handler set later still hears of the first
    // failure.
    if (m_writeFailureReported || !m_onWriteFailure)
        return;
    m_writeFailureReported = true;
    QString message = messages::kSettingsNotSaved.arg(QDir::toNativeSeparators(m_filePath));
    if (!reason.isEmpty())
        message += u'\n' + reason;
    m_onWriteFailure(message);
}

} // namespace narumo

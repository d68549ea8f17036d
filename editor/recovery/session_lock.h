// A lock file held with flock() for as long as an editor session runs. The
// kernel drops the lock when the process ends in any way, kill -9 included,
// so a lock that can be taken belongs to no running session.
#pragma once

#include <QString>
#include <optional>

namespace narumo {

class SessionLock {
public:
    // Takes the lock on the file at the path without waiting, creating the
    // file when it is missing. Nothing when another holder has it, or when
    // the system refused, with its reason in `failure`.
    static std::optional<SessionLock> tryTake(const QString &path, QString &failure);

    SessionLock(SessionLock &&other) noexcept;
    SessionLock &operator=(SessionLock &&other) noexcept;
    SessionLock(const SessionLock &) = delete;
    SessionLock &operator=(const SessionLock &) = delete;
    // Deletes the lock file, then releases the lock: deleting while holding
    // it keeps another process from taking a lock on a file that is about
    // to go.
    ~SessionLock();

    const QString &path() const { return m_path; }

private:
    SessionLock(QString path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    void release();

    QString m_path;
    int m_fd = -1;
};

} // namespace narumo

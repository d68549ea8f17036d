#include "settings_file_lock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace narumo {
namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(5);

// A regular file open on the path, or -1. Non-blocking, so that a FIFO put
// in its place opens at once and is then refused.
int openRegular(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString SettingsFileLock::lockFilePath(const QString &settingsPath)
{
    return settingsPath + QStringLiteral(".lock");
}

SettingsFileLock::SettingsFileLock(const QString &settingsPath, Wait wait)
{
    m_fd = openRegular(lockFilePath(settingsPath), O_RDWR | O_CREAT | O_NOFOLLOW);
    if (m_fd < 0)
        m_fd = openRegular(settingsPath, O_RDONLY); // flock() needs no write access
    if (m_fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(wait == Wait::Bounded ? kWaitMilliseconds : 0);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR)
            return;
        if (std::chrono::steady_clock::now() >= deadline) {
            m_busy = error == EWOULDBLOCK;
            return;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
}

SettingsFileLock::~SettingsFileLock()
{
    // Closing the descriptor releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace narumo

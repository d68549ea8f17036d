#include "session_lock.h"

#include "file_error_text.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace narumo {
namespace {

// A holder deletes its lock file before releasing it; a lock taken on a file
// that was deleted meanwhile guards nothing, and the next try makes a new one.
constexpr int kAttempts = 8;

bool isStillAtPath(int fd, const QByteArray &path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

std::optional<SessionLock> SessionLock::tryTake(const QString &path, QString &failure)
{
    failure.clear();
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Close-on-exec: a program started from the editor must not keep the
        // session looking alive after the editor is gone.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            failure = describeFileError(errno, path);
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK)
                failure = describeFileError(error, path);
            return std::nullopt;
        }
        if (isStillAtPath(fd, name))
            return SessionLock(path, fd);
        ::close(fd);
    }
    failure = QStringLiteral("ﾛｯｸ ﾌｧｲﾙ %1 がほかのﾌﾟﾛｸﾞﾗﾑに置き換えられ続けています。").arg(path);
    return std::nullopt;
}

SessionLock::SessionLock(SessionLock &&other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1))
{
}

SessionLock &SessionLock::operator=(SessionLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

SessionLock::~SessionLock() { release(); }

void SessionLock::release()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(std::exchange(m_fd, -1));
}

} // namespace narumo

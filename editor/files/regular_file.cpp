#include "regular_file.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace narumo {

#ifdef Q_OS_UNIX

RegularFileOpen openRegularFile(QFile &file, const QString &path)
{
    // Non-blocking, so that a FIFO without a writer opens at once and is
    // then refused by what fstat says, with no gap between check and use.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return RegularFileOpen::NotFound;
        case EACCES:
        case EPERM:
            return RegularFileOpen::AccessDenied;
        default:
            return RegularFileOpen::Failed;
        }
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return RegularFileOpen::NotRegular;
    }
    // Reads from a regular file never block; the flag may stay.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularFileOpen::Failed;
    }
    return RegularFileOpen::Opened;
}

#else

RegularFileOpen openRegularFile(QFile &file, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return RegularFileOpen::NotFound;
    if (!info.isFile())
        return RegularFileOpen::NotRegular;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() == QFileDevice::PermissionsError ? RegularFileOpen::AccessDenied
                                                              : RegularFileOpen::Failed;
    return RegularFileOpen::Opened;
}

#endif

} // namespace narumo

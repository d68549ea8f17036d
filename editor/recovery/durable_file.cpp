#include "durable_file.h"

#include "file_descriptor.h"
#include "file_error_text.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace narumo {
namespace {

QString systemReason(int error) { return describeFileError(error, {}); }


std::optional<QString> writeAll(int fd, QByteArrayView bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return systemReason(errno);
        if (count == 0)
            return systemReason(ENOSPC);
        written += count;
    }
    return std::nullopt;
}

std::optional<QString> writeTemporaryFile(const QByteArray &temporaryPath, QByteArrayView bytes)
{
    FileDescriptor file(::open(temporaryPath.constData(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.isOpen())
        return systemReason(errno);
    if (std::optional<QString> failure = writeAll(file.get(), bytes))
        return failure;
    if (::fsync(file.get()) != 0 || !file.close())
        return systemReason(errno);
    return std::nullopt;
}

// Makes the rename itself last through a power cut. The new file is in
// place whatever this returns, so a failure here is not the write's.
void syncFolderOf(const QString &path)
{
    const int folder = ::open(QFile::encodeName(path.left(path.lastIndexOf(u'/') + 1) + u'.').constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

} // namespace

QString temporaryPathFor(const QString &path) { return path + QStringLiteral(".tmp"); }

std::optional<QString> writeFileDurably(const QString &path, QByteArrayView bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = QFile::encodeName(temporaryPathFor(path));
    std::optional<QString> failure = writeTemporaryFile(temporary, bytes);
    if (!failure && ::rename(temporary.constData(), target.constData()) != 0)
        failure = systemReason(errno);
    if (failure) {
        ::unlink(temporary.constData());
        return failure;
    }
    syncFolderOf(path);
    return std::nullopt;
}

BoundedRead readBoundedFile(const QString &path, qsizetype limit)
{
    // Non-blocking, so that opening a FIFO put in place of the file returns
    // at once; it is refused below as not a regular file.
    FileDescriptor file(::open(QFile::encodeName(path).constData(),
                           O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.isOpen())
        return {std::nullopt, systemReason(errno)};
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {std::nullopt, systemReason(errno)};
    if (!S_ISREG(status.st_mode) || status.st_size > limit)
        return {std::nullopt, {}, status.st_uid, status.st_mode};
    // A copy is replaced by renaming, never rewritten in place, so the file
    // open here keeps the size it had; one that shrank comes back short.
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {std::nullopt, systemReason(errno)};
        if (count == 0)
            break;
        filled += count;
    }
    bytes.truncate(filled);
    return {bytes, {}, status.st_uid, status.st_mode};
}

std::optional<QString> removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return systemReason(errno);
    return std::nullopt;
}

} // namespace narumo

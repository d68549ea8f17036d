#include "file_replacement.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace narumo {
namespace {

FileWriteFailure failureOf(const QFileDevice &file)
{
    return {file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error(),
            file.errorString()};
}

} // namespace

std::optional<FileWriteFailure> replaceFileContents(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the system at once and its
    // failure is seen here. A buffered QSaveFile flushes only inside
    // commit(), which then reports success although the flush failed and
    // renames a short or empty file over the script.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failureOf(file);
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            const FileWriteFailure failure = failureOf(file);
            file.cancelWriting();
            return failure;
        }
        written += count;
    }
#ifdef Q_OS_UNIX
    // Some file systems report a full disk only when the data is forced
    // out; commit() forces it too but ignores what that returns.
    if (::fsync(file.handle()) != 0) {
        const FileWriteFailure failure{QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))};
        file.cancelWriting();
        return failure;
    }
#endif
    if (!file.commit())
        return failureOf(file);
    return std::nullopt;
}

} // namespace narumo

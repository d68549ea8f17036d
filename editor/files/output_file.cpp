#include "output_file.h"

#include "file_descriptor.h"
#include "file_error_text.h"
#include "file_writing_internal.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace narumo {
namespace {

using namespace file_writing;

FileWriteFailure failure(int systemError, const QString &path)
{
    return {systemError, describeFileError(systemError, path), false};
}

// The mode the new file takes over, or nothing when it is to get the mode
// of a new file; the failure when the target is nothing to replace.
struct TargetCheck {
    std::optional<mode_t> keptMode;
    std::optional<FileWriteFailure> refusal;
};

TargetCheck checkTarget(const QString &path)
{
    struct stat status {};
    // lstat: a link is looked at itself, never followed.
    if (::lstat(nativePath(path).constData(), &status) != 0)
        return {std::nullopt, errno == ENOENT ? std::nullopt : std::optional(failure(errno, path))};
    if (S_ISLNK(status.st_mode)) {
        // Replacing a link to a device, a FIFO or a descriptor of a process
        // (/dev/stdout leads into /proc) would take a system file's name, as
        // root even in /dev: such a link is refused like what it leads to.
        struct stat led {};
        const bool intoProc = QFileInfo(path).symLinkTarget().startsWith(QStringLiteral("/proc/"));
        if (intoProc || (::stat(nativePath(path).constData(), &led) == 0 && !S_ISREG(led.st_mode)))
            return {std::nullopt, FileWriteFailure{EINVAL, messages::kNotRegularFile, false}};
        return {};
    }
    if (S_ISDIR(status.st_mode))
        return {std::nullopt, failure(EISDIR, path)};
    if (!S_ISREG(status.st_mode))
        return {std::nullopt, FileWriteFailure{EINVAL, messages::kNotRegularFile, false}};
    if (status.st_uid != ::geteuid())
        return {};
    return {status.st_mode & 07777, std::nullopt};
}

} // namespace

std::optional<FileWriteFailure> writeOutputFile(const QString &path, QByteArrayView bytes)
{
    const QFileInfo target(QDir::current().absoluteFilePath(path));
    const QString targetPath = target.absoluteFilePath();
    const TargetCheck check = checkTarget(targetPath);
    if (check.refusal)
        return check.refusal;
    removeLeftoverTemporaries(target);

    QString temporaryName;
    FileDescriptor file = createTemporary(temporaryPrefix(target), check.keptMode ? 0600 : 0666, &temporaryName);
    if (!file.isOpen())
        return failure(errno, targetPath);
    const QByteArray temporary = nativePath(temporaryName);
    auto abandon = [&](int error) {
        ::unlink(temporary.constData());
        return failure(error, targetPath);
    };
    // Held until the end, so that another writer of the same target does
    // not take this file for the leftover of a killed one.
    ::flock(file.get(), LOCK_EX);
    if (check.keptMode && ::fchmod(file.get(), *check.keptMode) != 0)
        return abandon(errno);
    if (const int error = writeAll(file.get(), bytes, false))
        return abandon(error);
    // Some file systems report a full disk only when the data is forced out.
    if (::fsync(file.get()) != 0)
        return abandon(errno);
    if (::rename(temporary.constData(), nativePath(targetPath).constData()) != 0)
        return abandon(errno);
    syncFolder(target.absolutePath());
    if (!file.close())
        return failure(errno, targetPath);
    return std::nullopt;
}

} // namespace narumo

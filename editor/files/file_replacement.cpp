#include "file_replacement.h"

#include "file_attributes.h"
#include "file_descriptor.h"
#include "file_error_text.h"
#include "file_writing_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace narumo {
namespace {

using namespace file_writing;

FileWriteFailure failure(int systemError, const QString &path, bool partlyWritten = false)
{
    return {systemError, describeFileError(systemError, path), partlyWritten};
}

// A FIFO or a device is never replaced by a file, nor written to.
FileWriteFailure notRegular() { return {EINVAL, messages::kNotRegularFile, false}; }

// The file a save writes: a link is followed to the file it names, even
// one that does not exist yet.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    if (info.exists())
        return info.canonicalFilePath();
    return QFileInfo(QDir(info.absolutePath()), info.symLinkTarget()).absoluteFilePath();
}

// Why the file cannot be replaced by a rename without becoming another
// file, or nothing when it can.
bool renameWouldChangeTheFile(const struct stat &file, const QString &folderPath)
{
    if (file.st_nlink > 1)
        return true;
    const uid_t user = ::geteuid();
    if (user != 0 && file.st_uid != user)
        return true;
    struct stat folder {};
    const QByteArray folderName = nativePath(folderPath);
    if (::stat(folderName.constData(), &folder) != 0 || ::access(folderName.constData(), W_OK) != 0)
        return true;
    // In a sticky folder only the owners of the file or of the folder may
    // rename over the file.
    return (folder.st_mode & S_ISVTX) && user != 0 && file.st_uid != user && folder.st_uid != user;
}

enum class Replaced { Done, Failed, NeedsWritingInPlace };

// The new file is written whole and forced to the disk before the rename;
// until then the target is untouched.
Replaced replaceByRename(const QFileInfo &target, const struct stat *existing, QByteArrayView bytes,
                         FileWriteOutcome &outcome)
{
    const QString path = target.absoluteFilePath();
    // The attributes are read from the file itself; one that cannot be
    // opened to read them keeps them by being written in place.
    FileDescriptor original(existing ? ::open(nativePath(path).constData(),
                                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                                     : -1);
    struct stat originalStatus {};
    if (existing && (!original.isOpen() || ::fstat(original.get(), &originalStatus) != 0
                     || !S_ISREG(originalStatus.st_mode)))
        return Replaced::NeedsWritingInPlace;
    QString temporaryName;
    // A new file gets the mode every new file of the user gets.
    FileDescriptor file = createTemporary(temporaryPrefix(target), existing ? 0600 : 0666, &temporaryName);
    if (!file.isOpen()) {
        const int error = errno;
        if (existing && (error == EACCES || error == EPERM))
            return Replaced::NeedsWritingInPlace;
        outcome.failure = failure(error, path);
        return Replaced::Failed;
    }
    const QByteArray temporary = nativePath(temporaryName);
    auto abandon = [&](int error) {
        ::unlink(temporary.constData());
        outcome.failure = failure(error, path);
        return Replaced::Failed;
    };
    ::flock(file.get(), LOCK_EX);
    if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())
        && ::fchown(file.get(), existing->st_uid, existing->st_gid) != 0) {
        ::unlink(temporary.constData());
        return Replaced::NeedsWritingInPlace;
    }
    if (const int error = writeAll(file.get(), bytes, false))
        return abandon(error);
    // The attributes come after the data, since a write takes away file
    // capabilities and, written by a user, the set-user-ID bit; and before
    // the mode, since a user may only set them while the file is writable
    // to them. The mode then ends as it was, and with it the ACL's mask.
    if (existing) {
        if (copyExtendedAttributes(original.get(), file.get()) != 0) {
            ::unlink(temporary.constData());
            return Replaced::NeedsWritingInPlace;
        }
        if (::fchmod(file.get(), existing->st_mode & 07777) != 0)
            return abandon(errno);
    }
    // Some file systems report a full disk only when the data is forced out.
    if (::fsync(file.get()) != 0)
        return abandon(errno);
    if (::rename(temporary.constData(), nativePath(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        if (existing && (error == EACCES || error == EPERM))
            return Replaced::NeedsWritingInPlace;
        outcome.failure = failure(error, path);
        return Replaced::Failed;
    }
    syncFolder(target.absolutePath());
    outcome.written = FileStamp::ofDescriptor(file.get());
    if (!file.close())
        outcome.failure = failure(errno, path);
    return outcome.failure ? Replaced::Failed : Replaced::Done;
}

// The file keeps its inode, and with it everything that names the file.
// The new text is whole in memory before the file is touched; room for it
// is reserved first where the file system can, so that a full disk is
// found before the first byte is overwritten.
void writeInPlace(const QString &path, QByteArrayView bytes, const std::function<void()> &beforeWriting,
                  FileWriteOutcome &outcome)
{
    FileDescriptor file(::open(nativePath(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0) {
        outcome.failure = failure(errno, path);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        outcome.failure = notRegular();
        return;
    }
    if (bytes.size() > status.st_size
        && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        outcome.failure = failure(errno, path);
        return;
    }
    if (beforeWriting)
        beforeWriting();
    int error = writeAll(file.get(), bytes, true);
    if (!error && ::ftruncate(file.get(), off_t(bytes.size())) != 0)
        error = errno;
    if (!error && ::fsync(file.get()) != 0)
        error = errno;
    if (!error) {
        outcome.written = FileStamp::ofDescriptor(file.get());
        if (!file.close())
            error = errno;
    }
    if (error)
        outcome.failure = failure(error, path, true);
}

} // namespace

FileWriteOutcome writeFileContents(const QString &path, QByteArrayView bytes,
                                   const std::function<void()> &beforeWritingInPlace)
{
    FileWriteOutcome outcome;
    const QFileInfo target(resolvedTarget(path));
    const QString targetPath = target.absoluteFilePath();
    struct stat status {};
    const bool exists = ::stat(nativePath(targetPath).constData(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        outcome.failure = S_ISDIR(status.st_mode) ? failure(EISDIR, targetPath) : notRegular();
        return outcome;
    }
    removeLeftoverTemporaries(target);
    if (exists && renameWouldChangeTheFile(status, target.absolutePath())) {
        writeInPlace(targetPath, bytes, beforeWritingInPlace, outcome);
        return outcome;
    }
    if (replaceByRename(target, exists ? &status : nullptr, bytes, outcome) == Replaced::NeedsWritingInPlace)
        writeInPlace(targetPath, bytes, beforeWritingInPlace, outcome);
    return outcome;
}

} // namespace narumo

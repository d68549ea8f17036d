#include "file_error_text.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>

namespace narumo {
namespace {

// The folder of a file that may not exist yet, or the path itself when it
// is one.
bool outOfInodes(const QString &path)
{
    for (const QString &candidate : {path, QFileInfo(path).absolutePath()}) {
        struct statvfs fileSystem {};
        if (::statvfs(QFile::encodeName(candidate).constData(), &fileSystem) == 0)
            return fileSystem.f_files > 0 && fileSystem.f_favail == 0;
    }
    return false;
}

} // namespace

QString describeFileError(int systemError, const QString &path)
{
    switch (systemError) {
    case ENOSPC:
        return outOfInodes(path) ? messages::kNoInodes : messages::kNoSpace;
    case EDQUOT:
        return messages::kQuotaExceeded;
    case EROFS:
        return messages::kReadOnlyFileSystem;
    case EACCES:
    case EPERM:
        return messages::kNoPermission;
    case ETXTBSY:
    case EBUSY:
        return messages::kFileInUse;
    case EFBIG:
        return messages::kFileTooBig;
    case ENOENT:
        return messages::kFolderMissing;
    case ENOTDIR:
        return messages::kNotAFolder;
    case EISDIR:
        return messages::kIsAFolder;
    case ENAMETOOLONG:
        return messages::kNameTooLong;
    case EIO:
        return messages::kDiskError;
    default:
        // The system's own words go with the number, for whoever is asked
        // to help; the sentence the user reads is ours.
        return messages::kUnexpectedError.arg(systemError)
            .arg(QString::fromLocal8Bit(std::strerror(systemError)));
    }
}

} // namespace narumo

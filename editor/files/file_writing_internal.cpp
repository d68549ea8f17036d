/*
 * Helpers below QFile shared by the file writers. A writer gets a temporary name from
 * temporaryPrefix, creates the file with createTemporary, fills it with writeAll and renames it
 * into place, then calls syncFolder. removeLeftoverTemporaries clears files that a killed writer
 * left behind. It matches only the names that temporaryPrefix and createTemporary produce, and it
 * skips any file whose lock is still held.
 */
#include "file_writing_internal.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace narumo::file_writing {
namespace {

// Temporary files carry this mark, so that the leftovers of a write that
// was killed can be told from the user's own files and removed.
const QString kTemporaryMark = QStringLiteral(".narumo-");
// The length of the random tail that createTemporary appends and that isLeftoverName expects.
constexpr int kRandomLetters = 6;

bool isLeftoverName(const QString &name, const QString &prefix)
{
    // A leftover is the prefix followed by exactly kRandomLetters letters or digits. A longer or
    // shorter name is the user's own.
    if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!name[i].isLetterOrNumber())
            return false;
    return true;
}

} // namespace

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

int writeAll(int fd, QByteArrayView bytes, bool atStart)
{
    // Loops because a write may store fewer bytes than asked. With atStart, each pwrite goes to
    // the offset counted from byte zero.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = atStart
            ? ::pwrite(fd, bytes.data() + written, size_t(bytes.size() - written), off_t(written))
            : ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        // A write that stores nothing gives EIO, so the loop cannot spin forever.
        if (count <= 0)
            return count < 0 ? errno : EIO;
        written += count;
    }
    return 0;
}

QString temporaryPrefix(const QFileInfo &target)
{
    // Room for the mark and the random letters within a file name.
    const QString own = u'.' + target.fileName() + kTemporaryMark;
    // For the target "a.txt" the prefix is ".a.txt.narumo-". When the name plus the six letters
    // would pass NAME_MAX, the bare mark is used instead.
    if (QFile::encodeName(own).size() + kRandomLetters <= NAME_MAX)
        return target.absoluteDir().filePath(own);
    return target.absoluteDir().filePath(kTemporaryMark);
}

void removeLeftoverTemporaries(const QFileInfo &target)
{
    const QString ownPrefix = QFileInfo(temporaryPrefix(target)).fileName();
    const QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList({u'*' + kTemporaryMark + u'*'},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        // Both prefix forms are checked, because a long target name falls back to the bare mark.
        if (!isLeftoverName(name, ownPrefix) && !isLeftoverName(name, kTemporaryMark))
            continue;
        const QByteArray path = nativePath(folder.filePath(name));
        // O_NOFOLLOW means a link is never followed. O_NONBLOCK means a FIFO does not wait.
        FileDescriptor file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid())
            continue;
        // A lock held by a running writer makes this fail, so that writer's file is kept.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
    }
}

void syncFolder(const QString &folderPath)
{
    FileDescriptor folder(::open(nativePath(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        ::fsync(folder.get());
}

FileDescriptor createTemporary(const QString &prefix, mode_t mode, QString *name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // O_EXCL stops an existing name from being reused. Any error other than EEXIST ends the tries
    // at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = prefix;
        for (int i = 0; i < kRandomLetters; ++i)
            candidate += QChar(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        const int fd = ::open(nativePath(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            *name = candidate;
            return FileDescriptor(fd);
        }
        if (errno != EEXIST)
            return FileDescriptor();
    }
    // After 100 clashes, errno is set to EEXIST so the caller has a cause to report.
    errno = EEXIST;
    return FileDescriptor();
}

} // namespace narumo::file_writing

#include "file_stamp.h"

#include "regular_file.h"

#include <QFile>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <sys/stat.h>

namespace narumo {
namespace {

qint64 nanoseconds(const struct timespec &time) { return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

FileStamp stampOf(const struct stat &status)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    stamp.changedNs = nanoseconds(status.st_ctim);
    return stamp;
}

// The digest of the file's bytes now; empty when it cannot be read whole.
QByteArray digestOfFile(const QString &path, qint64 expectedSize)
{
    QFile file;
    if (openRegularFile(file, path) != RegularFileOpen::Opened)
        return {};
    // One byte more than expected, so that a file that grew is told apart.
    const QByteArray bytes = file.read(expectedSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() != expectedSize)
        return {};
    return contentDigest(bytes);
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return stampOf(status);
}

FileStamp FileStamp::ofDescriptor(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {};
    return stampOf(status);
}

bool FileStamp::sameStateAs(const FileStamp &other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

QByteArray contentDigest(QByteArrayView bytes)
{
    // XXH3 takes a megabyte in well under a millisecond, so a save pays
    // nothing for it; 128 bits leave no room for an accidental match.
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), size_t(bytes.size()));
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    return QByteArray(reinterpret_cast<const char *>(canonical.digest), sizeof canonical.digest);
}

bool fileIsAsRecorded(const FileStamp &recorded, const FileStamp &onDisk, const QString &path)
{
    if (!recorded.exists || !onDisk.exists)
        return recorded.exists == onDisk.exists;
    if (recorded.device != onDisk.device || recorded.inode != onDisk.inode || recorded.size != onDisk.size
        || recorded.modifiedNs != onDisk.modifiedNs)
        return false;
    if (recorded.changedNs == onDisk.changedNs)
        return true;
    // Only the status changed (a chmod, a new hard link, a write whose
    // times were put back): the bytes decide. Without a digest to compare,
    // it counts as changed, so the user is asked rather than overwritten.
    return !recorded.digest.isEmpty() && digestOfFile(path, recorded.size) == recorded.digest;
}

} // namespace narumo

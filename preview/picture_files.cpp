/*
 * Finds and reads picture files on a POSIX file system. pictureNameIn cuts a name out of an
 * argument, and foldersToTry and pathsToTry list the places to look: the song's folder, then the
 * @path folders, then the current folder. statusOf and readPictureFile check a file and read it,
 * recording a stamp of its device, inode, size and times. nameInOtherCase looks for the same name
 * spelt with different case, one part at a time. startupPictureNames builds the MAG and PHO names
 * from the song's path.
 */
#include "picture_files.h"

#include "piece_text.h"

#include <QByteArrayList>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace preview {
namespace {

constexpr char kSeparator = '/';

bool isAbsolute(QByteArrayView name)
{
    return name.startsWith(kSeparator);
}

QByteArray joined(const QByteArray &folder, QByteArrayView name)
{
    QByteArray path = folder;
    if (!path.endsWith(kSeparator))
        path += kSeparator;
    return path + name.toByteArray();
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf(kSeparator);
    if (slash < 0)
        return {};
    // A path like "/x" has the root as its folder, kept as "/" rather than empty. A name with no
    // slash has no folder at all.
    return slash == 0 ? QByteArray(1, kSeparator) : path.first(slash);
}

std::int64_t nanoseconds(const timespec &time)
{
    // Seconds and nanoseconds are joined into one count, so each time in a stamp compares as a
    // single integer.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp stampOf(const struct stat &status)
{
    // The stamp holds device, inode, size, modification time and status-change time, so a replaced
    // file, or one written or touched, gives a different stamp.
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::int64_t(status.st_size),
            nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

char lower(char c)
{
    // Only ASCII letters are folded. Every other byte compares as it is.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Equal but for the case of single-byte letters; a double-byte character
// of the name (whose second byte may look like a letter) must be the same.
bool equalButForCase(QByteArrayView name, QByteArrayView other)
{
    if (name.size() != other.size())
        return false;
    for (qsizetype i = 0; i < name.size();) {
        // Character boundaries are taken from `name` alone, so both names are split at the same
        // places. Two-byte characters must match exactly.
        const qsizetype next = script::nextChar(name, i);
        if (next - i == 1 ? lower(name[i]) != lower(other[i]) : name.sliced(i, 2) != other.sliced(i, 2))
            return false;
        i = next;
    }
    return true;
}

bool isFolder(const QByteArray &path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The entries of a folder spelt like `part` but for case, in byte order.
QByteArrayList spellingsIn(const QByteArray &folder, QByteArrayView part)
{
    QByteArrayList found;
    // An empty folder stands for the current folder.
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView entryName(entry->d_name);
        if (equalButForCase(part, entryName))
            found.append(entryName.toByteArray());
    }
    ::closedir(dir);
    // Sorting makes the choice among several spellings the same whatever order the directory lists
    // its entries in.
    std::sort(found.begin(), found.end());
    return found;
}

// The name's parts spelt as in `base`, each a folder but the last, which
// is a file the player can open.
std::optional<QByteArrayList> spellingFrom(const QByteArray &base, const QByteArrayList &parts)
{
    QByteArrayList spelt;
    QByteArray folder = base;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QByteArray &part = parts[index];
        const bool last = index == parts.size() - 1;
        const auto fits = [last](const QByteArray &path) {
            return last ? statusOf(path).state == PictureFileState::Read : isFolder(path);
        };
        // Empty, "." and ".." parts are kept as written and never matched, so "a//b" and "../b"
        // keep their shape.
        if (part.isEmpty() || part == "." || part == "..") {
            spelt.append(part);
            folder = joined(folder, part);
            continue;
        }
        QByteArray chosen;
        // The exact spelling is tried first, so a folder is listed only when the exact spelling
        // does not fit.
        if (fits(joined(folder, part))) {
            chosen = part;
        } else {
            for (const QByteArray &spelling : spellingsIn(folder, part)) {
                if (fits(joined(folder, spelling))) {
                    chosen = spelling;
                    break;
                }
            }
        }
        // If any part has no fitting spelling, this base cannot hold the name.
        if (chosen.isEmpty())
            return std::nullopt;
        spelt.append(chosen);
        folder = joined(folder, chosen);
    }
    return spelt;
}

} // namespace

QByteArrayView pictureNameIn(QByteArrayView argumentText)
{
    qsizetype end = 0;
    // The name ends at the first comma or semicolon. For example, "pic.mag,1,2" gives "pic.mag".
    while (end < argumentText.size() && argumentText[end] != ',' && argumentText[end] != ';')
        ++end;
    return argumentText.first(end);
}

QList<QByteArray> foldersToTry(QByteArrayView name, const QList<QByteArray> &pathFolders,
                               const PictureFolders &folders)
{
    // An absolute name is looked up only from the root.
    if (isAbsolute(name))
        return {QByteArray(1, kSeparator)};
    QList<QByteArray> found;
    const auto add = [&found](const QByteArray &folder) {
        if (!folder.isEmpty() && !found.contains(folder))
            found.append(folder);
    };
    if (!folders.song.isEmpty()) {
        const QByteArray songFolder = folderOf(folders.song);
        // The song's folder comes first. A song path with no folder stands for the current folder.
        add(songFolder.isEmpty() ? folders.current : songFolder);
    }
    for (const QByteArray &folder : pathFolders) {
        // An empty @path adds no folder; a relative one is taken from
        // where the player runs.
        if (folder.isEmpty())
            continue;
        if (isAbsolute(folder))
            add(folder);
        else if (!folders.current.isEmpty())
            add(joined(folders.current, folder));
    }
    // The current folder comes last. add drops empty folders and duplicates, so a folder named
    // twice is tried once, in its first place.
    add(folders.current);
    return found;
}

QList<QByteArray> pathsToTry(QByteArrayView name, const QList<QByteArray> &pathFolders,
                             const PictureFolders &folders)
{
    if (name.isEmpty())
        return {};
    if (isAbsolute(name))
        return {name.toByteArray()};
    QList<QByteArray> paths;
    for (const QByteArray &folder : foldersToTry(name, pathFolders, folders))
        paths.append(joined(folder, name));
    return paths;
}

StartupPictureNames startupPictureNames(QByteArrayView songPath)
{
    const qsizetype fileStart = songPath.lastIndexOf(kSeparator) + 1;
    const qsizetype dot = songPath.lastIndexOf('.');
    // No dot, or a dot that comes before the file name starts, means there is no extension. For
    // example, "d.x/song" has its dot at 1 and fileStart at 4, so it gives no names.
    if (dot < fileStart)
        return {};
    const QByteArray stem = songPath.first(dot + 1).toByteArray();
    // The first letter of the extension alone decides the case of the new names. For example,
    // "/m/song.MID" gives "/m/song.MAG" and "/m/song.PHO".
    const bool upper = dot + 1 < songPath.size() && songPath[dot + 1] >= 'A' && songPath[dot + 1] <= 'Z';
    return upper ? StartupPictureNames{stem + "MAG", stem + "PHO"} : StartupPictureNames{stem + "mag", stem + "pho"};
}

PathStatus statusOf(const QByteArray &path)
{
    struct stat status {};
    // A path that is empty, or that stat fails on, gives the default PathStatus.
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0)
        return {};
    if (!S_ISREG(status.st_mode))
        return {PictureFileState::NotAFile, stampOf(status)};
    // A file the player cannot open is passed over as if it were not there.
    if (::access(path.constData(), R_OK) != 0)
        return {};
    return {PictureFileState::Read, stampOf(status)};
}

PictureFile readPictureFile(const QByteArray &path, std::int64_t sizeLimit, std::int64_t readLimit)
{
    PictureFile file;
    const PathStatus looked = statusOf(path);
    file.state = looked.state;
    file.stamp = looked.stamp;
    if (looked.state != PictureFileState::Read)
        return file;
    // The size is checked before opening, so an oversized file is never opened.
    if (looked.stamp.size > sizeLimit) {
        file.state = PictureFileState::TooLarge;
        return file;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO that took the file's place after the stat.
    // The fstat below then rejects it.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        file.state = errno == ENOENT ? PictureFileState::Missing : PictureFileState::Unreadable;
        file.error = errno;
        return file;
    }
    struct stat opened {};
    // The opened file is checked again because the path may have changed between stat and open.
    // Its stamp replaces the earlier one, so the stamp matches the bytes that are read.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        file.state = PictureFileState::NotAFile;
        return file;
    }
    file.stamp = stampOf(opened);
    if (file.stamp.size > sizeLimit) {
        ::close(fd);
        file.state = PictureFileState::TooLarge;
        return file;
    }
    // At most readLimit bytes are read. Any bytes of a larger file beyond that stay unread.
    const std::int64_t wanted = std::min(file.stamp.size, readLimit);
    file.bytes.resize(qsizetype(wanted));
    std::int64_t done = 0;
    while (done < wanted) {
        const ssize_t got = ::read(fd, file.bytes.data() + done, size_t(wanted - done));
        // A read that a signal interrupts is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.state = PictureFileState::Unreadable;
            file.error = errno;
            file.bytes.clear();
            ::close(fd);
            return file;
        }
        // Reaching end of file before `wanted` bytes means the file shrank after fstat.
        if (got == 0)
            break;
        done += got;
    }
    // A file cut short while it was read holds what was read.
    file.bytes.truncate(qsizetype(done));
    ::close(fd);
    file.state = PictureFileState::Read;
    return file;
}

std::optional<QByteArray> nameInOtherCase(QByteArrayView name, const QList<QByteArray> &pathFolders,
                                          const PictureFolders &folders)
{
    if (name.isEmpty())
        return std::nullopt;
    const bool absolute = isAbsolute(name);
    // An absolute name is split without its leading slash, and the slash is put back on the
    // result.
    const QByteArrayList parts = (absolute ? name.sliced(1) : name).toByteArray().split(kSeparator);
    for (const QByteArray &folder : foldersToTry(name, pathFolders, folders)) {
        if (const std::optional<QByteArrayList> spelt = spellingFrom(folder, parts)) {
            QByteArray found = spelt->join(kSeparator);
            if (absolute)
                found.prepend(kSeparator);
            // A spelling equal to the name as given is not another case, so the next folder is
            // tried.
            if (found != name)
                return found;
        }
    }
    return std::nullopt;
}

} // namespace preview

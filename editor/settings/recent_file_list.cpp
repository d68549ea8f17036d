/*
 * Keeps the File menu's recent-file list in memory and in the profile. add and remove change
 * m_paths at once and also record a Change, one per path. save replays those changes, inside
 * profile.update, onto the list the file holds at that moment. It writes the result, then reloads
 * m_paths from the profile and clears the record. abbreviatePath shortens a path for the menu
 * text.
 */
#include "recent_file_list.h"

#include "profile.h"

#include <QDir>
#include <utility>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("Recent File List");
const QString kEllipsis = QStringLiteral("...");

QString keyOf(int index) { return QStringLiteral("File%1").arg(index + 1); }

// Serves both Profile and ProfileKeys, since each offers readPath. Empty values and repeats of an
// earlier path are skipped, so File1..File4 holding "a", "", "a", "b" give [a, b].
template<typename Keys>
QStringList readList(const Keys &keys)
{
    QStringList paths;
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        const QString path = keys.readPath(kSection, keyOf(i));
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

} // namespace

void RecentFileList::load(const Profile &profile)
{
    m_paths = readList(profile);
    m_changes.clear();
}

bool RecentFileList::save(Profile &profile)
{
    // The changes go by value: a write that waits for the lock merges them
    // again, later, into the list as the file holds it then.
    const bool written = profile.update([changes = m_changes](ProfileKeys &keys) {
        QStringList merged = readList(keys);
        for (const Change &change : changes)
            apply(merged, change);
        for (int i = 0; i < kSize; ++i) {
            if (i < merged.size())
                keys.writePath(kSection, keyOf(i), merged[i]);
            else
                keys.removeKey(kSection, keyOf(i));
        }
    });
    // Written or not, the profile keeps the merged list from here on.
    m_paths = readList(profile);
    m_changes.clear();
    return written;
}

void RecentFileList::add(const QString &path)
{
    note(path, true);
}

void RecentFileList::remove(const QString &path)
{
    note(path, false);
}

// m_paths changes at once. Only the newest change per path is kept, so adding and then removing a
// path leaves just the removal to replay at the next save.
void RecentFileList::note(const QString &path, bool added)
{
    const Change change{path, added};
    apply(m_paths, change);
    m_changes.removeIf([&](const Change &earlier) { return earlier.path == path; });
    m_changes.append(change);
}

// Every copy of the path goes first, so a path added again moves instead of repeating. Adding e to
// [a, b, c, d] gives [e, a, b, c].
void RecentFileList::apply(QStringList &paths, const Change &change)
{
    paths.removeAll(change.path);
    if (!change.added)
        return;
    paths.prepend(change.path);
    while (paths.size() > kSize)
        paths.removeLast();
}

QString RecentFileList::menuText(int index) const
{
    // value() gives an empty path for an index beyond the list.
    QString shown = abbreviatePath(QDir::toNativeSeparators(m_paths.value(index)), kDisplayLength);
    shown.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

QString abbreviatePath(const QString &path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const QChar separator = QDir::separator();
    QStringList parts = path.split(separator);
    const QString fileName = parts.takeLast();
    // With no separator, or no room for the name beside "..." and one separator, only the file
    // name remains, cut from the right.
    if (parts.isEmpty() || fileName.size() + kEllipsis.size() + 1 > maxLength)
        return fileName.size() <= maxLength ? fileName : fileName.left(maxLength);

    // Keep the root part ("" for "/", or "C:") and as many trailing
    // folders as fit beside the file name.
    const QString head = parts.takeFirst();
    QStringList tail{fileName};
    auto compose = [&](const QStringList &kept) {
        return head + separator + kEllipsis + separator + kept.join(separator);
    };
    // A root too long to fit beside "..." and the name is dropped.
    if (compose(tail).size() > maxLength)
        return kEllipsis + separator + fileName;
    // Folders are taken from the right until one would overflow. With maxLength 20,
    // "/home/u/projects/songs/song.wrd" gives "/.../songs/song.wrd", 19 characters; adding
    // "projects" would make 28.
    while (!parts.isEmpty()) {
        QStringList longer = tail;
        longer.prepend(parts.last());
        if (compose(longer).size() > maxLength)
            break;
        tail = longer;
        parts.removeLast();
    }
    return compose(tail);
}

} // namespace narumo

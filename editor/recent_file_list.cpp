/*
 * Keeps up to kSize file paths, newest first, and stores them in the settings profile. load reads
 * keys File1 onward, dropping empty and repeated paths. save writes each kept path and removes the
 * keys of unused places. abbreviatePath shortens the long path shown in the menu.
 */
#include "recent_file_list.h"

#include "profile.h"

#include <QDir>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("Recent File List");
const QString kEllipsis = QStringLiteral("...");

// Index 0 gives key "File1".
QString keyOf(int index) { return QStringLiteral("File%1").arg(index + 1); }

} // namespace

void RecentFileList::load(const Profile &profile)
{
    m_paths.clear();
    for (int i = 0; i < kSize; ++i) {
        const QString path = profile.readString(kSection, keyOf(i));
        // Skipping empty and repeated paths moves later entries up, so gaps in the profile close.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void RecentFileList::save(Profile &profile) const
{
    for (int i = 0; i < kSize; ++i) {
        if (i < m_paths.size())
            profile.writeString(kSection, keyOf(i), m_paths[i]);
        else
            profile.removeKey(kSection, keyOf(i));
    }
}

void RecentFileList::add(const QString &path)
{
    // Removing the path first keeps the list free of duplicates before it goes to the top.
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > kSize)
        m_paths.removeLast();
}

void RecentFileList::remove(const QString &path)
{
    m_paths.removeAll(path);
}

QString RecentFileList::menuText(int index) const
{
    // An index past the list gives an empty path from value().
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
    // With no folder, or no room for ".../" beside the file name, only the file name is kept, cut
    // to maxLength.
    if (parts.isEmpty() || fileName.size() + kEllipsis.size() + 1 > maxLength)
        return fileName.size() <= maxLength ? fileName : fileName.left(maxLength);

    // Keep the root part ("" for "/", or "C:") and as many trailing
    // folders as fit beside the file name.
    const QString head = parts.takeFirst();
    QStringList tail{fileName};
    auto compose = [&](const QStringList &kept) {
        return head + separator + kEllipsis + separator + kept.join(separator);
    };
    if (compose(tail).size() > maxLength)
        return kEllipsis + separator + fileName;
    // Folders are added from the right until the next would pass maxLength. For example,
    // "/home/user/projects/song/script.txt" at 30 gives "/.../projects/song/script.txt" (29
    // characters); adding "user" would make 34.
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

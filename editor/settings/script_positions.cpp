/*
 * Unlike the recent-file list, keeps no copy in memory. positionOf and paths read the section
 * again on each call, and remember merges one entry into the file's list inside m_profile.update.
 * entryOf and valueOf convert between the 0-based ScriptPosition and the 1-based numbers in the
 * file.
 */
#include "script_positions.h"

#include "profile.h"
#include "stored_value.h"

#include <algorithm>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("Script Positions");
// The numbers before the path: line, column, first line in view.
constexpr qsizetype kNumbers = 3;

QString keyOf(int index) { return QStringLiteral("Script%1").arg(index + 1); }

struct Entry {
    QString path;
    ScriptPosition position;
};

// The first three parts are numbers and the rest, joined again, is the path. "12,5,3,/a,b.wrd"
// gives path "/a,b.wrd" at {11, 4, 2}. Fewer than four parts, or an empty path, give nothing.
std::optional<Entry> entryOf(const QString &value)
{
    const QStringList parts = value.split(u',');
    if (parts.size() <= kNumbers)
        return std::nullopt;
    const QString path = pathOfStoredValue(parts.mid(kNumbers).join(u','));
    if (path.isEmpty())
        return std::nullopt;
    // Numbers from 1 in the file; anything below that reads as the first.
    const auto fromOne = [&](qsizetype i) { return std::max(0, numberOfStoredValue(parts[i]) - 1); };
    return Entry{path, {fromOne(0), fromOne(1), fromOne(2)}};
}

// The inverse of entryOf: {11, 4, 2} and "/a,b.wrd" write "12,5,3," followed by the stored path.
QString valueOf(const Entry &entry)
{
    const ScriptPosition &at = entry.position;
    return QStringLiteral("%1,%2,%3,%4")
        .arg(at.line + 1)
        .arg(at.byteColumn + 1)
        .arg(at.firstVisibleLine + 1)
        .arg(storedPath(entry.path));
}

// Reads Script1..Script50 in order. An unreadable value is skipped, and for a repeated path the
// first, newest entry wins. The lambda only dereferences entry after the check has found one.
template<typename Keys>
QList<Entry> readList(const Keys &keys)
{
    QList<Entry> entries;
    for (int i = 0; i < ScriptPositions::kSize; ++i) {
        const std::optional<Entry> entry = entryOf(keys.readString(kSection, keyOf(i)));
        const auto samePath = [&](const Entry &kept) { return kept.path == entry->path; };
        if (entry && std::none_of(entries.cbegin(), entries.cend(), samePath))
            entries.append(*entry);
    }
    return entries;
}

} // namespace

std::optional<ScriptPosition> ScriptPositions::positionOf(const QString &path) const
{
    for (const Entry &entry : readList(m_profile))
        if (entry.path == path)
            return entry.position;
    return std::nullopt;
}

bool ScriptPositions::remember(const QString &path, const ScriptPosition &position)
{
    // By value: a write that waits for the lock puts the entry on top of
    // the list as the file holds it then.
    return m_profile.update([entry = Entry{path, position}](ProfileKeys &keys) {
        // The script's older entry goes first, so it appears once. The write loop keeps only the
        // first kSize entries, so a 51st is dropped and every key past the list's end is removed.
        QList<Entry> entries = readList(keys);
        entries.removeIf([&](const Entry &kept) { return kept.path == entry.path; });
        entries.prepend(entry);
        for (int i = 0; i < kSize; ++i) {
            if (i < entries.size())
                keys.writeString(kSection, keyOf(i), valueOf(entries[i]));
            else
                keys.removeKey(kSection, keyOf(i));
        }
    });
}

QStringList ScriptPositions::paths() const
{
    QStringList paths;
    for (const Entry &entry : readList(m_profile))
        paths << entry.path;
    return paths;
}

} // namespace narumo

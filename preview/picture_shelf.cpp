/*
 * Builds the PictureShelf a run reads from. preparePictures walks the uses once, asking a
 * PictureFinder for each @pload by name and folders, for each @mag by name, and then for the
 * @startup pictures. The finder keeps each answer for the length of the call and reads files
 * through the caller's PictureCache. looksOf records what was looked up, so isPreparedFor can tell
 * whether a shelf still fits the uses, and firstChangedLine compares answers with an earlier shelf
 * to find the first line a run draws otherwise.
 */
#include "picture_shelf.h"

namespace preview {
namespace {

using script::CommandId;

// Looks a name up as the player does, once for each name and folders.
class PictureFinder {
public:
    PictureFinder(const PictureFolders &folders, PictureCache &cache) : m_folders(folders), m_cache(cache) {}

    PictureAnswer find(const QByteArray &name, const QList<QByteArray> &pathFolders, PictureKind kind)
    {
        // Key is kind letter, then name, then folders, e.g. {"m", "a.mag", "pics"}; the letter
        // keeps a MAG and a PHO of the same name apart.
        QList<QByteArray> key = pathFolders;
        key.prepend(name);
        key.prepend(kind == PictureKind::Mag ? "m" : "p");
        if (const auto known = m_found.constFind(key); known != m_found.cend())
            return *known;
        PictureAnswer answer = look(name, pathFolders, kind);
        m_found.insert(key, answer);
        return answer;
    }

private:
    // Stops at the first path that holds anything but Missing, a folder included, so a folder
    // there hides later paths and is answered with a file that cannot be drawn.
    PictureAnswer look(const QByteArray &name, const QList<QByteArray> &pathFolders, PictureKind kind)
    {
        PictureAnswer answer;
        // The first path where the player can open something is the one it
        // reads, a folder or a FIFO there included.
        for (const QByteArray &path : pathsToTry(name, pathFolders, m_folders)) {
            // A look without opening comes first; only a path that holds something is handed to
            // the cache.
            if (statusOf(path).state == PictureFileState::Missing)
                continue;
            std::shared_ptr<const LoadedPicture> file = m_cache.load(path, kind);
            if (file->state == PictureFileState::Missing)
                continue; // gone since
            answer.path = path;
            answer.file = std::move(file);
            return answer;
        }
        // Searched for only when no path gave a file.
        answer.nameInOtherCase = nameInOtherCase(name, pathFolders, m_folders).value_or(QByteArray());
        return answer;
    }

    const PictureFolders &m_folders;
    PictureCache &m_cache;
    // Lives only as long as the finder, that is, one preparePictures call.
    QHash<QList<QByteArray>, PictureAnswer> m_found;
};

} // namespace

// No kind letter here: m_phos holds PHO answers only.
QList<QByteArray> PictureShelf::phoKey(QByteArrayView name, const QList<QByteArray> &folders)
{
    QList<QByteArray> key = folders;
    key.prepend(name.toByteArray());
    return key;
}

QList<QList<QByteArray>> PictureShelf::looksOf(const QList<PictureUse> &uses)
{
    QList<QList<QByteArray>> looks;
    looks.reserve(uses.size());
    for (const PictureUse &use : uses) {
        QList<QByteArray> look = phoKey(use.command.name, use.folders);
        look.prepend(use.command.id == CommandId::Mag ? "m" : "p");
        looks.append(std::move(look));
    }
    return looks;
}

const PictureAnswer *PictureShelf::mag(QByteArrayView name) const
{
    const auto found = m_mags.constFind(name.toByteArray());
    // The pointer points into the shelf's hash and stays valid only while the shelf is not
    // changed.
    return found == m_mags.cend() ? nullptr : &*found;
}

const PictureAnswer *PictureShelf::pho(QByteArrayView name, const QList<QByteArray> &folders) const
{
    const auto found = m_phos.constFind(phoKey(name, folders));
    return found == m_phos.cend() ? nullptr : &*found;
}

const PictureAnswer *PictureShelf::answerFor(const PictureUse &use) const
{
    return use.command.id == CommandId::Mag ? mag(use.command.name) : pho(use.command.name, use.folders);
}

int PictureShelf::firstChangedLine(const PictureShelf *before, const QList<PictureUse> &uses) const
{
    // An empty shelf stands in for no earlier run: every answer is null and the @startup answers
    // are empty.
    static const PictureShelf kNone;
    const PictureShelf &old = before ? *before : kNone;
    // The @startup picture shows on every line, so a change there is reported as -1.
    if (m_startupMag != old.m_startupMag || m_startupPho != old.m_startupPho)
        return -1;
    for (const PictureUse &use : uses) {
        const PictureAnswer *now = answerFor(use);
        const PictureAnswer *then = old.answerFor(use);
        // Without a shelf a run drew no picture, as for one not found.
        const bool same = then ? now && *now == *then : !before && (!now || !now->found());
        if (!same)
            return use.line;
    }
    return kNoChange;
}

PictureShelf preparePictures(const QList<PictureUse> &uses, const PictureFolders &folders, PictureCache &cache)
{
    PictureShelf shelf;
    shelf.m_folders = folders;
    shelf.m_looks = PictureShelf::looksOf(uses);
    PictureFinder finder(shelf.m_folders, cache);
    for (const PictureUse &use : uses) {
        const QByteArray &name = use.command.name;
        if (use.command.id != CommandId::Mag) {
            // A second @pload with the same name and folders finds the finder's stored answer, so
            // the value stored is the same.
            shelf.m_phos.insert(PictureShelf::phoKey(name, use.folders),
                                finder.find(name, use.folders, PictureKind::Pho));
            continue;
        }
        // Looked up again at each @mag until a file is loaded; the @path
        // folders read by then count.
        const auto kept = shelf.m_mags.constFind(name);
        // A drawable answer is kept; otherwise the name is looked up again with this @mag's
        // folders, which may hold more @path lines. Example: @mag a.mag misses, @path pics
        // follows, a later @mag a.mag finds pics/a.mag and that answer serves both, since m_mags
        // is keyed by name alone.
        if (kept != shelf.m_mags.cend() && kept->drawable())
            continue;
        shelf.m_mags.insert(name, finder.find(name, use.folders, PictureKind::Mag));
    }
    // A song path whose file name has no dot, an empty one included, yields empty names and no
    // @startup picture.
    const StartupPictureNames startup = startupPictureNames(folders.song);
    if (!startup.mag.isEmpty()) {
        // @startup forgets the @path folders: the song's own folder and
        // the current one are left.
        shelf.m_startupMag = finder.find(startup.mag, {}, PictureKind::Mag);
        // The PHO is looked up only when the MAG cannot be drawn.
        if (!shelf.m_startupMag.drawable())
            shelf.m_startupPho = finder.find(startup.pho, {}, PictureKind::Pho);
    }
    return shelf;
}

} // namespace preview

#include "picture_cache.h"

#include "pho_reader.h"

#include <limits>

namespace preview {
namespace {

// What is kept of an entry besides its pixels or planes.
constexpr std::size_t kEntryOverhead = 256;

std::shared_ptr<const LoadedPicture> readPicture(const QByteArray &path, PictureKind kind)
{
    auto loaded = std::make_shared<LoadedPicture>();
    loaded->kind = kind;
    loaded->path = path;
    // A PHO holds four planes and nothing else: the player reads them and
    // no more, whatever the file's size.
    const PictureFile file = kind == PictureKind::Mag
                                 ? readPictureFile(path, kMagFileLimit, kMagFileLimit)
                                 : readPictureFile(path, std::numeric_limits<std::int64_t>::max(),
                                                   picture::kPhoFileBytes);
    loaded->state = file.state;
    loaded->stamp = file.stamp;
    loaded->error = file.error;
    if (file.state == PictureFileState::Read) {
        if (kind == PictureKind::Mag)
            loaded->mag = picture::readMag(file.bytes);
        else
            loaded->pho = file.bytes;
    }
    return loaded;
}

} // namespace

std::size_t LoadedPicture::heldBytes() const
{
    const std::size_t pixels = mag.picture ? mag.picture->pixels.size() : 0;
    return kEntryOverhead + std::size_t(path.size()) + pixels + std::size_t(pho.size());
}

std::shared_ptr<const LoadedPicture> PictureCache::load(const QByteArray &path, PictureKind kind)
{
    const QByteArray key = char(kind == PictureKind::Mag ? 'm' : 'p') + path;
    const PathStatus now = statusOf(path);
    {
        std::lock_guard lock(m_mutex);
        const auto kept = m_entries.find(key);
        if (kept != m_entries.end() && kept->picture->stamp == now.stamp &&
            (kept->picture->state == now.state || now.state == PictureFileState::Read)) {
            kept->lastUse = ++m_uses;
            return kept->picture;
        }
    }
    // Read and decoded outside the lock: another thread may look up other
    // pictures meanwhile.
    std::shared_ptr<const LoadedPicture> loaded = readPicture(path, kind);
    std::lock_guard lock(m_mutex);
    ++m_reads;
    Entry &entry = m_entries[key];
    if (entry.picture)
        m_heldBytes -= entry.picture->heldBytes();
    entry.picture = loaded;
    entry.lastUse = ++m_uses;
    m_heldBytes += loaded->heldBytes();
    keepWithinBound();
    return loaded;
}

void PictureCache::keepWithinBound()
{
    // The one just used stays, whatever its size.
    while (m_heldBytes > m_keptBytes && m_entries.size() > 1) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_heldBytes -= oldest->picture->heldBytes();
        m_entries.erase(oldest);
    }
}

int PictureCache::readCount() const
{
    std::lock_guard lock(m_mutex);
    return m_reads;
}

} // namespace preview

// Picture files read and decoded once and kept by path: a file is read
// again only when its stamp says that it changed on the disk (written
// again, replaced, touched), so that a picture edited in another program
// is shown as it now is while an unchanged one costs a stat. The kept
// pictures are bounded in bytes, the least recently used going first. Safe
// to use from several threads at once.
#pragma once

#include "mag_reader.h"
#include "picture_files.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <memory>
#include <mutex>

namespace preview {

enum class PictureKind : std::uint8_t { Mag, Pho };

// More than any MAG picture of a 640 x 400 screen holds, even stored
// without a single copy; a larger file is no picture for a player.
inline constexpr std::int64_t kMagFileLimit = 4 * 1024 * 1024;

// A file found where a player looks, as it reads it.
struct LoadedPicture {
    PictureKind kind = PictureKind::Mag;
    QByteArray path;
    PictureFileState state = PictureFileState::Missing;
    FileStamp stamp;
    int error = 0; // Unreadable: the errno
    // Mag: the reader's result (a picture, or its damage).
    picture::MagReadResult mag;
    // Pho: the four planes as far as the file holds them.
    QByteArray pho;

    // Whether a player shows it.
    bool drawable() const
    {
        return state == PictureFileState::Read && (kind == PictureKind::Pho || mag.ok());
    }
    std::size_t heldBytes() const;
};

class PictureCache {
public:
    static constexpr std::size_t kDefaultKeptBytes = 32 * 1024 * 1024;
    explicit PictureCache(std::size_t keptBytes = kDefaultKeptBytes) : m_keptBytes(keptBytes) {}

    // The file at `path` as it is now: the one kept while its stamp is the
    // same, else read (and decoded) anew. The same object as long as the
    // file has not changed.
    std::shared_ptr<const LoadedPicture> load(const QByteArray &path, PictureKind kind);

    // For the tests: how many times a file was read.
    int readCount() const;

private:
    struct Entry {
        std::shared_ptr<const LoadedPicture> picture;
        std::uint64_t lastUse = 0;
    };
    void keepWithinBound();

    mutable std::mutex m_mutex;
    QHash<QByteArray, Entry> m_entries; // by kind and path
    std::size_t m_keptBytes;
    std::size_t m_heldBytes = 0;
    std::uint64_t m_uses = 0;
    int m_reads = 0;
};

} // namespace preview

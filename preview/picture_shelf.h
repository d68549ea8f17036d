// The pictures of one run of a script, found and read before it runs, so
// that running a line never waits for a disk: for each @mag name the file
// the player loads for it, for each @pload the file it reads where it
// stands, and the picture @startup shows for the song. Made on any thread
// (preparePictures), then only read.
#pragma once

#include "picture_cache.h"
#include "picture_uses.h"

#include <QHash>

#include <climits>
#include <memory>

namespace preview {

struct PictureAnswer {
    // The file the player reads; empty when there is none where it looks.
    QByteArray path;
    std::shared_ptr<const LoadedPicture> file; // null when none was found
    // None found: the name as the disk spells it in another case.
    QByteArray nameInOtherCase;

    bool found() const { return file != nullptr; }
    bool drawable() const { return file && file->drawable(); }
    const picture::MagPicture &mag() const { return *file->mag.picture; }
    // The same file in the same state: what a run draws is the same.
    friend bool operator==(const PictureAnswer &, const PictureAnswer &) = default;
};

class PictureShelf {
public:
    // Where the run's names were looked for.
    const PictureFolders &folders() const { return m_folders; }

    // The file loaded for a @mag of this name; null for a name that was
    // not prepared.
    const PictureAnswer *mag(QByteArrayView name) const;
    // The file a @pload of this name reads with these @path folders run.
    const PictureAnswer *pho(QByteArrayView name, const QList<QByteArray> &folders) const;
    // The one a use reads.
    const PictureAnswer *answerFor(const PictureUse &use) const;
    // The pictures @startup shows: the MAG when it can be drawn, else the PHO.
    const PictureAnswer &startupMag() const { return m_startupMag; }
    const PictureAnswer &startupPho() const { return m_startupPho; }

    // Whether it was prepared for these uses: the same names looked up with
    // the same folders in the same order (a @mag's file may depend on
    // every @mag of its name).
    bool isPreparedFor(const QList<PictureUse> &uses) const { return m_looks == looksOf(uses); }

    // Compared with the shelf a run drew with before: the first line whose
    // use is answered otherwise (or was not prepared then); -1 when the
    // @startup picture changed, which every line shows; kNoChange when the
    // run draws the same.
    static constexpr int kNoChange = INT_MAX;
    int firstChangedLine(const PictureShelf *before, const QList<PictureUse> &uses) const;

private:
    friend PictureShelf preparePictures(const QList<PictureUse> &, const PictureFolders &, PictureCache &);
    static QList<QByteArray> phoKey(QByteArrayView name, const QList<QByteArray> &folders);
    static QList<QList<QByteArray>> looksOf(const QList<PictureUse> &uses);

    PictureFolders m_folders;
    QList<QList<QByteArray>> m_looks;
    QHash<QByteArray, PictureAnswer> m_mags;
    QHash<QList<QByteArray>, PictureAnswer> m_phos; // by name and folders
    PictureAnswer m_startupMag;
    PictureAnswer m_startupPho;
};

// Looks for and reads every picture the uses need, and the @startup
// picture of the song. Touches the disk: keep it off a window's thread.
PictureShelf preparePictures(const QList<PictureUse> &uses, const PictureFolders &folders, PictureCache &cache);

} // namespace preview

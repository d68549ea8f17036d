// The pictures of the script in the view, kept ready for its screen
// preview and its notes: where it shows them (its @mag and @pload lines,
// followed as lines are edited, inserted and removed, without reading the
// other lines again) and the files a player would read for them, looked for
// and read on another thread, so that typing and painting never wait for a
// disk. They are looked for again when the script names other files or
// folders, when its file or its song moves, and when a file or a folder
// looked at changes on the disk; a file that did not change is not read
// again.
#pragma once

#include "picture_cache.h"
#include "picture_files.h"
#include "picture_shelf.h"
#include "picture_uses.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class QTextDocument;

namespace narumo {

class ScriptProblems;

class ScriptPictures : public QObject {
    Q_OBJECT
public:
    // A change on the disk comes as several events (a file written, then
    // renamed into place): they are taken together.
    static constexpr int kDiskSettleMilliseconds = 50;

    ScriptPictures(ScriptProblems *problems, QTextDocument *document, QObject *parent = nullptr);
    ~ScriptPictures() override;

    // The script's file (empty while it has none) and its song (empty for
    // none): the player's current folder and the song's.
    void setFiles(const QString &scriptPath, const QString &songPath);

    // What was found for the uses; none before the first look is done.
    const std::shared_ptr<const preview::PictureShelf> &shelf() const { return m_shelf; }
    const QList<preview::PictureUse> &uses() const { return m_uses; }
    // Whether a look is under way or due: the shelf may not answer every use.
    bool isLooking() const;

signals:
    // Another shelf: what the script's run draws differs from the line
    // given on (-1: from its start; PictureShelf::kNoChange: nowhere).
    void shelfChanged(int firstChangedLine);
    // The uses or the shelf changed: the notes are taken again.
    void changed();

private:
    void readLines(int first, int last);
    void updateUses();
    void look();
    void looked();
    void watchWhatWasLookedAt(const preview::PictureShelf &shelf);

    ScriptProblems *m_problems;
    QTextDocument *m_document;
    preview::PictureFolders m_folders;
    QList<preview::PictureLine> m_lines;
    QList<preview::PictureUse> m_uses;
    int m_lineCount = 0;
    // Set between an edit's two signals (lines replaced, then reread).
    std::optional<int> m_replacedFrom;

    std::shared_ptr<const preview::PictureShelf> m_shelf;
    std::shared_ptr<preview::PictureCache> m_cache;
    QFutureWatcher<preview::PictureShelf> m_job;
    bool m_lookAgain = false;
    QTimer m_diskChanged;
    QFileSystemWatcher m_watcher;
};

} // namespace narumo

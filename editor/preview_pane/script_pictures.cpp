/*
 * Keeps the script's picture commands and the pictures they find up to date. An edit rescans only
 * the lines it replaced, and the lines that are read give the uses. A change of uses or folders
 * starts a background look that fills a shelf. Only one look runs at a time; a look asked for
 * meanwhile is flagged in m_lookAgain and starts when the running one ends. The files and folders
 * a look touched are watched, and changes on the disk settle on a timer before the next look.
 */
#include "script_pictures.h"

#include "cp932.h"
#include "script_problems.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace narumo {
namespace {

// "/a/b" gives "/a"; a path at the root, or one with no slash, gives "/".
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.first(slash);
}

} // namespace

ScriptPictures::ScriptPictures(ScriptProblems *problems, QTextDocument *document, QObject *parent)
    : QObject(parent), m_problems(problems), m_document(document), m_cache(std::make_shared<preview::PictureCache>())
{
    // An edit tells which lines it replaced, then which of them read
    // otherwise; the second alone only underlines lines anew.
    connect(problems, &ScriptProblems::linesReplaced, this, [this](int first) { m_replacedFrom = first; });
    connect(problems, &ScriptProblems::linesReread, this, [this](int first, int last) {
        if (!m_replacedFrom)
            return;
        // The flag is cleared first, so that one replace leads to one rescan.
        m_replacedFrom.reset();
        readLines(first, last);
    });
    connect(&m_job, &QFutureWatcherBase::finished, this, &ScriptPictures::looked);
    m_diskChanged.setSingleShot(true);
    m_diskChanged.setInterval(kDiskSettleMilliseconds);
    connect(&m_diskChanged, &QTimer::timeout, this, &ScriptPictures::look);
    // Each change restarts the timer, so a burst of writes ends in one look once the disk is
    // quiet.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_diskChanged, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_diskChanged, qOverload<>(&QTimer::start));
    // With no shelf yet, this first reading also starts the first look through updateUses.
    readLines(0, problems->reading().lineCount() - 1);
}

ScriptPictures::~ScriptPictures()
{
    m_job.waitForFinished();
}

void ScriptPictures::setFiles(const QString &scriptPath, const QString &songPath)
{
    const preview::PictureFolders folders{
        songPath.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(songPath).absoluteFilePath()),
        scriptPath.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(scriptPath).absolutePath())};
    // The first call always looks, since no shelf exists yet; later calls look only when a folder
    // changed.
    if (folders == m_folders && m_shelf)
        return;
    m_folders = folders;
    look();
}

bool ScriptPictures::isLooking() const
{
    // True until a shelf exists that fits the present uses and folders, with no look running,
    // queued or waiting on the disk timer.
    return m_job.isRunning() || m_lookAgain || m_diskChanged.isActive() || !m_shelf ||
           !m_shelf->isPreparedFor(m_uses) || m_shelf->folders() != m_folders;
}

void ScriptPictures::readLines(int first, int last)
{
    const script::ScriptReading &reading = m_problems->reading();
    const int count = reading.lineCount();
    // Lines first to oldLast gave way to first to last; those after them
    // moved by `moved` and read as before.
    const int moved = count - m_lineCount;
    m_lineCount = count;
    last = std::min(std::max(last, first + moved - 1), count - 1);
    const int oldLast = last - moved;
    QList<preview::PictureLine> lines;
    lines.reserve(m_lines.size());
    auto kept = m_lines.cbegin();
    for (; kept != m_lines.cend() && kept->line < first; ++kept)
        lines.append(*kept);
    while (kept != m_lines.cend() && kept->line <= oldLast)
        ++kept;
    for (int line = std::max(first, 0); line <= last; ++line) {
        const script::LineSummary &summary = reading.line(line);
        // Lines whose summary holds no picture command are never encoded or parsed.
        if (!preview::holdsPictureCommands(summary))
            continue;
        const QByteArray bytes = cp932::encode(m_document->findBlockByNumber(line).text());
        QList<preview::PictureCommand> commands =
            preview::pictureCommandsOf(script::readLine(bytes, line, summary.lineEnd()));
        if (!commands.isEmpty())
            lines.append({line, std::move(commands)});
    }
    for (; kept != m_lines.cend(); ++kept) {
        preview::PictureLine after = *kept;
        after.line += moved;
        lines.append(std::move(after));
    }
    m_lines = std::move(lines);
    updateUses();
}

void ScriptPictures::updateUses()
{
    const script::ScriptReading &reading = m_problems->reading();
    QList<preview::PictureUse> uses =
        preview::pictureUses(m_lines, [&reading](int line) { return reading.isRead(line); });
    // Uses that have not changed, once a shelf exists, lead to no look and no signal.
    if (uses == m_uses && m_shelf)
        return;
    m_uses = std::move(uses);
    // A shelf that already answers the new uses needs no new look, but listeners are told either
    // way.
    if (!m_shelf || !m_shelf->isPreparedFor(m_uses))
        look();
    emit changed();
}

void ScriptPictures::look()
{
    if (m_job.isRunning()) {
        m_lookAgain = true;
        return;
    }
    m_lookAgain = false;
    // The job gets copies of the uses and folders, so edits made while it runs do not reach it;
    // the cache is shared by all looks.
    m_job.setFuture(QtConcurrent::run([uses = m_uses, folders = m_folders, cache = m_cache] {
        return preview::preparePictures(uses, folders, *cache);
    }));
}

void ScriptPictures::looked()
{
    auto shelf = std::make_shared<const preview::PictureShelf>(m_job.result());
    // This is measured against the old shelf, before that shelf is replaced.
    const int firstChanged = shelf->firstChangedLine(m_shelf.get(), m_uses);
    m_shelf = std::move(shelf);
    watchWhatWasLookedAt(*m_shelf);
    // The script or its folders changed while it looked.
    if (m_lookAgain || !m_shelf->isPreparedFor(m_uses) || m_shelf->folders() != m_folders)
        look();
    emit shelfChanged(firstChanged);
    emit changed();
}

void ScriptPictures::watchWhatWasLookedAt(const preview::PictureShelf &shelf)
{
    // The folders looked in tell of a file put there, removed or renamed
    // into place; a file found tells of a write in place.
    QSet<QByteArray> paths;
    const auto lookedAt = [&](const QByteArray &name, const QList<QByteArray> &folders, const preview::PictureAnswer *answer) {
        // Each folder a name could have been found in is watched, not only the folder it was found
        // in.
        for (const QByteArray &path : preview::pathsToTry(name, folders, m_folders))
            paths.insert(folderOf(path));
        if (answer && answer->found())
            paths.insert(answer->path);
    };
    for (const preview::PictureUse &use : m_uses)
        lookedAt(use.command.name, use.folders, shelf.answerFor(use));
    const preview::StartupPictureNames startup = preview::startupPictureNames(m_folders.song);
    lookedAt(startup.mag, {}, &shelf.startupMag());
    lookedAt(startup.pho, {}, &shelf.startupPho());

    QSet<QString> wanted;
    for (const QByteArray &path : paths) {
        const QString decoded = QFile::decodeName(path);
        // Paths that do not exist are left out, since the watcher cannot watch them.
        if (QFileInfo::exists(decoded))
            wanted.insert(decoded);
    }
    const QStringList watchedList = m_watcher.files() + m_watcher.directories();
    const QSet<QString> watched(watchedList.cbegin(), watchedList.cend());
    // Only the difference is applied, so paths already watched are not removed and added again.
    if (const QSet<QString> gone = watched - wanted; !gone.isEmpty())
        m_watcher.removePaths(gone.values());
    if (const QSet<QString> added = wanted - watched; !added.isEmpty())
        m_watcher.addPaths(added.values());
}

} // namespace narumo

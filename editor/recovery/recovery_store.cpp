#include "recovery_store.h"

#include "file_error_text.h"

#include "durable_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The folder holds, for a session named <pid>-<16 hex digits>:
//   <session>.lock      held with flock() while the session runs
//   <session>.copy      the recovery copy (recovery_copy.h)
//   <session>.copy.tmp  a copy being written

namespace narumo {
namespace {

const QString kLockSuffix = QStringLiteral(".lock");
const QString kCopySuffix = QStringLiteral(".copy");
const QString kTemporarySuffix = QStringLiteral(".copy.tmp");

// Nothing in the folder that does not look like a session's is touched.
QString sessionIdOf(const QString &fileName, const QString &suffix)
{
    static const QRegularExpression sessionId(QStringLiteral("^[0-9]+-[0-9a-f]{16}$"));
    if (!fileName.endsWith(suffix))
        return {};
    const QString id = fileName.chopped(suffix.size());
    return sessionId.match(id).hasMatch() ? id : QString();
}

QString newSessionId()
{
    return QStringLiteral("%1-%2").arg(::getpid()).arg(QRandomGenerator::system()->generate64(), 16, 16,
                                                        QLatin1Char('0'));
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Like mkdir -p, with every folder it makes readable by the owner only:
// the copies hold the user's text.
std::optional<QString> makeFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) == 0)
        return std::nullopt;
    if (errno == ENOENT) {
        const QString parent = QDir::cleanPath(path + QStringLiteral("/.."));
        if (parent != path) {
            if (std::optional<QString> failure = makeFolder(parent))
                return failure;
            if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST)
                return std::nullopt;
        }
    }
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return std::nullopt;
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), describeFileError(error, path));
}

// Why the folder cannot be trusted with the user's text, or nothing. It is
// looked at itself, not through a link: a link could lead into a folder
// that others share.
std::optional<QString> untrustedFolder(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), describeFileError(errno, path));
    const QString shown = QDir::toNativeSeparators(path);
    if (!S_ISDIR(status.st_mode))
        return messages::kStateFolderNotAFolder.arg(shown);
    if (status.st_uid != ::geteuid())
        return messages::kStateFolderNotOwned.arg(shown);
    if ((status.st_mode & 07777) != 0700)
        return messages::kStateFolderShared.arg(shown).arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return std::nullopt;
}

// Only the user, and no one else, can have written a copy that passes.
bool isUsersOwnCopy(const BoundedRead &read)
{
    return read.owner == ::geteuid() && (read.mode & (S_IWGRP | S_IWOTH)) == 0;
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

QString RecoveryStore::defaultFolder()
{
    // Per the XDG base directory rules, a relative path is no setting at all.
    const QString stateHome = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (stateHome.startsWith(u'/'))
        return QDir::cleanPath(stateHome + QStringLiteral("/Narumo"));
    return QDir::homePath() + QStringLiteral("/.local/state/Narumo");
}

RecoveryStore::RecoveryStore(const QString &folder) : m_folder(QDir::cleanPath(folder))
{
    if (std::optional<QString> failure = makeFolder(m_folder)) {
        m_lastFailure = *failure;
        return;
    }
    if (std::optional<QString> refusal = untrustedFolder(m_folder)) {
        m_lastFailure = *refusal;
        qWarning().noquote() << "Recovery copies are not kept:" << *refusal;
        return;
    }
    m_folderTrusted = true;
    startSession();
    cleanUpDeadSessions();
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::pathOf(const QString &sessionId, const QString &suffix) const
{
    return m_folder + u'/' + sessionId + suffix;
}

QString RecoveryStore::copyFilePath() const { return pathOf(m_sessionId, kCopySuffix); }

void RecoveryStore::startSession()
{
    // A fresh name can only meet a dead session's files if the process id
    // came round again and the random part repeated; a few tries settle it.
    for (int attempt = 0; attempt < 4 && !m_sessionLock; ++attempt) {
        const QString id = newSessionId();
        if (QFile::exists(pathOf(id, kCopySuffix)))
            continue;
        m_sessionLock = SessionLock::tryTake(pathOf(id, kLockSuffix), m_lastFailure);
        if (m_sessionLock)
            m_sessionId = id;
        else if (!m_lastFailure.isEmpty())
            return;
    }
    if (!m_sessionLock)
        m_lastFailure = QStringLiteral("%1 に新しいｾｯｼｮﾝのﾌｧｲﾙを作れません。").arg(m_folder);
}

void RecoveryStore::cleanUpDeadSessions()
{
    QSet<QString> sessions;
    for (const QString &name : folderEntries(m_folder)) {
        for (const QString &suffix : {kLockSuffix, kTemporarySuffix}) {
            const QString id = sessionIdOf(name, suffix);
            if (!id.isEmpty() && id != m_sessionId)
                sessions.insert(id);
        }
    }
    for (const QString &id : sessions) {
        QString failure;
        // Taken only when the session is not running; going out of scope
        // deletes its lock file. A copy is left: without its lock file it
        // still shows as an orphan.
        if (const std::optional<SessionLock> deadSession = SessionLock::tryTake(pathOf(id, kLockSuffix), failure))
            removeFile(pathOf(id, kTemporarySuffix));
    }
}

LatestJobWorker::Job RecoveryStore::writeJob(RecoveryCopy copy) const
{
    // Encoded on the writer's thread: only the shared, read-only byte
    // arrays of the copy cross over.
    return [path = copyFilePath(), copy = std::move(copy)]() -> std::optional<QString> {
        const std::optional<QByteArray> contents = encodeRecoveryCopy(copy);
        if (!contents)
            return QStringLiteral("ｽｸﾘﾌﾟﾄが大きすぎて、復元用ｺﾋﾟｰに収まりません。");
        return writeFileDurably(path, *contents);
    };
}

bool RecoveryStore::succeeded(const std::optional<QString> &failure)
{
    if (failure)
        m_lastFailure = *failure;
    return !failure;
}

void RecoveryStore::saveLater(const QByteArray &bytes, const QString &scriptPath, const FileStamp &stamp)
{
    if (isAvailable())
        m_writer.post(writeJob({scriptPath, bytes, stamp, nowNs()}));
}

bool RecoveryStore::saveNow(const QByteArray &bytes, const QString &scriptPath, const FileStamp &stamp)
{
    if (!isAvailable())
        return false;
    return succeeded(m_writer.runNow(writeJob({scriptPath, bytes, stamp, nowNs()})));
}

bool RecoveryStore::remove()
{
    if (!isAvailable())
        return false;
    return succeeded(m_writer.runNow([path = copyFilePath()] { return removeFile(path); }));
}

QList<OrphanCopy> RecoveryStore::orphans()
{
    QList<OrphanCopy> found;
    std::map<QString, SessionLock> claimed;
    m_ignoredCopies.clear();
    if (!m_folderTrusted)
        return found;
    for (const QString &name : folderEntries(m_folder)) {
        const QString id = sessionIdOf(name, kCopySuffix);
        if (id.isEmpty() || id == m_sessionId)
            continue;
        const QString copyPath = pathOf(id, kCopySuffix);
        std::optional<SessionLock> deadSession;
        if (const auto held = m_claimedOrphans.find(copyPath); held != m_claimedOrphans.end()) {
            deadSession = std::move(held->second);
            m_claimedOrphans.erase(held);
        } else {
            QString failure;
            deadSession = SessionLock::tryTake(pathOf(id, kLockSuffix), failure);
        }
        if (!deadSession)
            continue; // running, or listed by another editor starting now
        const BoundedRead read = readBoundedFile(copyPath, recoveryCopyFileSizeLimit());
        if (read.bytes && !isUsersOwnCopy(read)) {
            qWarning().noquote() << "Recovery copy" << copyPath << "is not the user's own; it is ignored.";
            m_ignoredCopies.append(copyPath);
            continue;
        }
        std::optional<RecoveryCopy> copy = read.bytes ? decodeRecoveryCopy(*read.bytes) : std::nullopt;
        if (!copy) {
            qWarning().noquote() << "Recovery copy" << copyPath << "cannot be read; it is left as it is."
                                 << read.failure;
            continue;
        }
        found.append({std::move(*copy), copyPath});
        claimed.emplace(copyPath, std::move(*deadSession));
    }
    // Claims on copies that have gone meanwhile are let go here.
    m_claimedOrphans = std::move(claimed);
    std::stable_sort(found.begin(), found.end(), [](const OrphanCopy &a, const OrphanCopy &b) {
        return a.copy.writtenNs > b.copy.writtenNs;
    });
    return found;
}

bool RecoveryStore::discard(const OrphanCopy &orphan)
{
    const auto held = m_claimedOrphans.find(orphan.copyFilePath);
    if (held == m_claimedOrphans.end()) {
        m_lastFailure = QStringLiteral("%1 は復元できるｺﾋﾟｰとして見つかったものではありません。").arg(orphan.copyFilePath);
        return false;
    }
    if (!succeeded(removeFile(orphan.copyFilePath)))
        return false;
    m_claimedOrphans.erase(held); // deletes the dead session's lock file
    return true;
}

bool RecoveryStore::adopt(const OrphanCopy &orphan)
{
    if (!m_claimedOrphans.contains(orphan.copyFilePath)) {
        m_lastFailure = QStringLiteral("%1 は復元できるｺﾋﾟｰとして見つかったものではありません。").arg(orphan.copyFilePath);
        return false;
    }
    if (!isAvailable() || !succeeded(m_writer.runNow(writeJob(orphan.copy))))
        return false;
    return discard(orphan);
}

} // namespace narumo

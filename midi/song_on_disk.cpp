/*
 * Finds and reads the song that goes with a script. readSongFile opens only a regular file,
 * refuses it by size both before and after reading, passes the bytes to readSmf, and wraps any
 * error or damage in a message naming the path. songBesideScript scans the script's folder for a
 * same-named file with a ".mid" suffix in any letter case, and keeps the closest spelling.
 */
#include "song_on_disk.h"

#include "file_error_text.h"
#include "regular_file.h"
#include "script_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace midi {
namespace {

const QString kSongSuffix = QStringLiteral("mid");

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString tooLarge(const QString &path)
{
    // The limit is shown in MiB: 32 MiB in bytes divided by 1024 * 1024 gives 32.
    return messages::kSongTooLarge.arg(shown(path)).arg(kSongByteLimit / (1024 * 1024));
}

QString describeOpenFailure(narumo::RegularFileOpen outcome, const QString &path)
{
    switch (outcome) {
    case narumo::RegularFileOpen::NotFound:
        return narumo::messages::kFileNotFound.arg(shown(path));
    case narumo::RegularFileOpen::AccessDenied:
        return narumo::messages::kAccessDenied.arg(shown(path));
    case narumo::RegularFileOpen::NotRegular:
        return narumo::messages::kNotAFile.arg(shown(path));
    // Opened never reaches here because the caller checks for it first; it falls through with
    // Failed to the general open failure.
    case narumo::RegularFileOpen::Opened:
    case narumo::RegularFileOpen::Failed:
        break;
    }
    return messages::kSongUnreadable.arg(shown(path), narumo::messages::kOpenFailed);
}

// How far a candidate's spelling lies from the name players look for:
// the script's own base name with ".mid", then ".MID", then any other.
int spellingDistance(const QFileInfo &candidate, const QString &baseName)
{
    // The complete base name drops only the last suffix, so "a.b.mid" gives "a.b".
    const bool sameBase = candidate.completeBaseName() == baseName;
    const QString suffix = candidate.suffix();
    if (sameBase && suffix == kSongSuffix)
        return 0;
    if (sameBase && suffix == kSongSuffix.toUpper())
        return 1;
    return 2;
}

} // namespace

SmfReadResult readSongFile(const QString &path, QByteArray *bytesRead)
{
    SmfReadResult result;
    QFile file;
    const narumo::RegularFileOpen opened = narumo::openRegularFile(file, path);
    if (opened != narumo::RegularFileOpen::Opened) {
        result.error = describeOpenFailure(opened, path);
        return result;
    }
    if (file.size() > kSongByteLimit) {
        result.error = tooLarge(path);
        return result;
    }
    // One byte past the limit, so that a file that grew meanwhile is
    // still refused.
    QByteArray bytes = file.read(kSongByteLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = messages::kSongUnreadable.arg(shown(path), narumo::messages::kDiskError);
        return result;
    }
    if (bytes.size() > kSongByteLimit) {
        result.error = tooLarge(path);
        return result;
    }
    // readSmf's result replaces the whole of this one, so an error it reports still has to be
    // worded with the path below.
    result = readSmf(bytes);
    if (!result.ok()) {
        result.error = messages::kSongUnreadable.arg(shown(path), result.error);
        return result;
    }
    if (result.isDamaged())
        result.damage = messages::kSongDamaged.arg(shown(path), result.damage);
    if (bytesRead)
        *bytesRead = result.isDamaged() ? result.mended : std::move(bytes);
    return result;
}

QString songBesideScript(const QString &scriptPath)
{
    const QFileInfo script(scriptPath);
    const QString baseName = script.completeBaseName();
    const QFileInfoList entries =
        script.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QString best;
    // The starting value 3 lies above every distance, which runs from 0 to 2, so the first match
    // is always taken.
    int bestDistance = 3;
    for (const QFileInfo &entry : entries) {
        if (entry.suffix().compare(kSongSuffix, Qt::CaseInsensitive) != 0 ||
            entry.completeBaseName().compare(baseName, Qt::CaseInsensitive) != 0)
            continue;
        const int distance = spellingDistance(entry, baseName);
        // Strict "less than" keeps the earliest of equal distance in the listing's name order, so
        // "Song.Mid" and "SONG.MID" (both 2) resolve the same way on every run.
        if (distance < bestDistance) {
            best = entry.absoluteFilePath();
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace midi

/*
 * Reads and writes scripts as raw bytes, turning Qt's file errors into messages for the user.
 * Reading refuses folders and anything over kScriptByteLimit, and a result holds bytes only when
 * ok is set. Writing goes through QSaveFile, so the file on the disk is replaced only by a
 * successful commit().
 */
#include "script_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace narumo {
namespace {

QString describeFailure(const QFileDevice &file, const QString &path, const QString &general)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (file.error()) {
    case QFileDevice::OpenError:
        // OpenError does not say why; a path that does not exist is reported as not found, and any
        // other is reported as access denied.
        if (!QFileInfo::exists(path))
            return messages::kFileNotFound.arg(shown);
        return messages::kAccessDenied.arg(shown);
    case QFileDevice::PermissionsError:
        return messages::kAccessDenied.arg(shown);
    default:
        break;
    }
    const QString detail = file.errorString();
    // Any other error gives the general message, followed by Qt's own text when it has one.
    return detail.isEmpty() ? general : general + u'\n' + detail;
}

} // namespace

ScriptReadResult readScriptFile(const QString &path)
{
    ScriptReadResult result;
    QFile file(path);
    // A folder is checked for first and reported as access denied, whatever open() would make of
    // it.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error = QFileInfo(path).isDir()
            ? messages::kAccessDenied.arg(QDir::toNativeSeparators(path))
            : describeFailure(file, path, messages::kOpenFailed);
        return result;
    }
    if (file.size() > kScriptByteLimit) {
        result.error = messages::kFileTooLarge;
        return result;
    }
    // Read one byte past the limit, so that a file that grew after the size
    // check (or reports no size) is still refused.
    result.bytes = file.read(kScriptByteLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = describeFailure(file, path, messages::kOpenFailed);
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > kScriptByteLimit) {
        result.error = messages::kFileTooLarge;
        result.bytes.clear();
        return result;
    }
    result.ok = true;
    return result;
}

QString writeScriptFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return describeFailure(file, path, messages::kSaveFailed);
    if (file.write(bytes) != bytes.size()) {
        const QString error = describeFailure(file, path, messages::kSaveFailed);
        // The error is described before cancelling; cancelling discards the partial write and
        // leaves the existing file as it was.
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return describeFailure(file, path, messages::kSaveFailed);
    // An empty string means the file was written and committed.
    return {};
}

} // namespace narumo

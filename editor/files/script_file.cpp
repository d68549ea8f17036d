/*
 * Reads a script file only when it is a regular file within kScriptByteLimit. The stamp it records
 * is taken before the read, and it holds the digest of the bytes that were read. Writing goes
 * through writeFileContents. A failure there is turned into a message that names the path and,
 * after a broken write in place, warns that the file may be partly written.
 */
#include "script_file.h"

#include "file_replacement.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace narumo {
namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString describeOpenFailure(RegularFileOpen outcome, const QString &path)
{
    switch (outcome) {
    case RegularFileOpen::NotFound:
        return messages::kFileNotFound.arg(shown(path));
    case RegularFileOpen::AccessDenied:
        return messages::kAccessDenied.arg(shown(path));
    case RegularFileOpen::NotRegular:
        return messages::kNotAFile.arg(shown(path));
    case RegularFileOpen::Opened:
    case RegularFileOpen::Failed:
        break;
    }
    // Failed, and an Opened that never arrives here, get the generic message.
    return messages::kOpenFailed;
}

QString describeWriteFailure(const FileWriteFailure &failure, const QString &path)
{
    // The message has three lines: the failure, the native path, then the cause.
    QString message = messages::kSaveFailed + u'\n' + shown(path) + u'\n' + failure.detail;
    if (failure.partlyWritten)
        message += u'\n' + messages::kPartlyWritten;
    return message;
}

} // namespace

ScriptReadResult readScriptFile(const QString &path)
{
    ScriptReadResult result;
    QFile file;
    const RegularFileOpen opened = openRegularFile(file, path);
    if (opened != RegularFileOpen::Opened) {
        result.error = describeOpenFailure(opened, path);
        return result;
    }
    // A file that is too large is refused on its size alone, before any byte is read.
    if (file.size() > kScriptByteLimit) {
        result.error = messages::kFileTooLarge;
        return result;
    }
    // Taken before the bytes are read: a write by another program while
    // they are read then counts as a change made after reading.
    result.stamp = FileStamp::ofDescriptor(file.handle());
    // Read one byte past the limit, so that a file that grew after the size
    // check is still refused.
    result.bytes = file.read(kScriptByteLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        const QString detail = file.errorString();
        // The text from QFile is added only when there is some.
        result.error = detail.isEmpty() ? messages::kOpenFailed
                                        : messages::kOpenFailed + u'\n' + detail;
        result.bytes.clear();
        return result;
    }
    // A file of exactly 1048575 bytes passes. One that grew to 1048576 after the size check is
    // read one byte past the limit and refused here.
    if (result.bytes.size() > kScriptByteLimit) {
        result.error = messages::kFileTooLarge;
        result.bytes.clear();
        return result;
    }
    result.stamp.digest = contentDigest(result.bytes);
    result.ok = true;
    return result;
}

ScriptWriteResult writeScriptFile(const QString &path, const QByteArray &bytes,
                                  const std::function<void()> &beforeWritingInPlace)
{
    ScriptWriteResult result;
    const FileWriteOutcome outcome = writeFileContents(path, bytes, beforeWritingInPlace);
    if (outcome.failure) {
        result.error = describeWriteFailure(*outcome.failure, path);
        result.partlyWritten = outcome.failure->partlyWritten;
    }
    // The stamp is passed on even after a failure. Its digest is that of the bytes given to write,
    // not bytes read back from the disk.
    result.stamp = outcome.written;
    if (result.stamp.exists)
        result.stamp.digest = contentDigest(bytes);
    return result;
}

} // namespace narumo

// Replacing a file's whole contents so that a failure anywhere (a full
// disk, a size limit, an I/O error) leaves the old file exactly as it was.
#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace narumo {

struct FileWriteFailure {
    QFileDevice::FileError error = QFileDevice::UnspecifiedError;
    QString detail; // the system's reason, for the message
};

// Writes the bytes into a temporary file beside the target, forces them to
// the disk and only then renames the temporary file over the target.
// Nothing, or the reason it failed.
std::optional<FileWriteFailure> replaceFileContents(const QString &path, QByteArrayView bytes);

} // namespace narumo

// Writing a whole file so that a failure leaves the previous one as it was,
// and reading one back with a bound, by plain system calls: these run on
// the recovery writer's thread as well as the GUI thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace narumo {

// The temporary file that writeFileDurably() writes before renaming it over
// the target.
QString temporaryPathFor(const QString &path);

// Writes the bytes into temporaryPathFor(path), readable and writable by the
// owner only, checks every write, forces them to the disk and renames the
// file over `path`. Nothing, or the system's reason for the failure; after
// a failure `path` is as it was and the temporary file is gone.
std::optional<QString> writeFileDurably(const QString &path, QByteArrayView bytes);

struct BoundedRead {
    std::optional<QByteArray> bytes; // nothing when the file is missing, not a
                                     // regular file, larger than the bound or unreadable
    QString failure;                 // the system's reason, when it says one
    // Whose the file is and who may write it, when it could be opened.
    uid_t owner = 0;
    mode_t mode = 0;
};

// The whole regular file at `path` (a link is not followed), when it holds
// at most `limit` bytes. A FIFO or a device is refused without blocking.
BoundedRead readBoundedFile(const QString &path, qsizetype limit);

// Deletes the file; a file that is already gone counts as deleted.
std::optional<QString> removeFile(const QString &path);

} // namespace narumo

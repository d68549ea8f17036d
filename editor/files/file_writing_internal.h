// What the files room's writers share, below QFile: temporary files beside
// the target, checked writes and forcing a folder to the disk. Internal to
// the room: callers outside use the writers themselves.
#pragma once

#include "file_descriptor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFileInfo>
#include <QString>

#include <sys/types.h>

namespace narumo::file_writing {

QByteArray nativePath(const QString &path);

// Zero, or the error that stopped the writing. `atStart` writes from the
// file's first byte whatever its offset.
int writeAll(int fd, QByteArrayView bytes, bool atStart);

// The start of the name of a temporary file beside the target; the random
// letters that make it the writer's own follow.
QString temporaryPrefix(const QFileInfo &target);

// Creates a temporary file beside the target that only this writer uses,
// with the mode given (less the umask); errno tells why not.
FileDescriptor createTemporary(const QString &prefix, mode_t mode, QString *name);

// Removes what earlier writes of the target left when they were killed. A
// write in progress holds a lock on its temporary file, so another
// program's running write is never taken for a dead one.
void removeLeftoverTemporaries(const QFileInfo &target);

// So that a rename survives a crash of the machine.
void syncFolder(const QString &folderPath);

} // namespace narumo::file_writing

// Opening a file for reading only when it is an ordinary file. A FIFO, a
// device or a folder is refused before anything can block: opening a FIFO
// waits for a writer, reading a device may never end.
#pragma once

#include <QFile>
#include <QString>

namespace narumo {

enum class RegularFileOpen { Opened, NotFound, AccessDenied, NotRegular, Failed };

// Opens `file` on the path read-only when the path names a regular file
// (after following links).
RegularFileOpen openRegularFile(QFile &file, const QString &path);

} // namespace narumo

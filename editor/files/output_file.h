// Writing a file that a command makes (a picture, a listing) so that a
// failed write never leaves a short file behind: the bytes go to a
// temporary file beside the target, are forced to the disk and only then
// take the target's name, so a full disk leaves the old file as it was and
// no temporary file.
//
// Unlike a save, the target is not kept as the same file. A symbolic link
// at the target is replaced by the new file, and what it pointed to is left
// alone, unless it leads to something that is no regular file or into
// /proc (/dev/stdout), which is refused as that would be; a regular file of the user's own keeps its mode, anything else is
// replaced by a new file with the mode every new file of the user gets. A
// folder, a FIFO, a device or a socket is refused before anything is
// opened: opening a FIFO would wait for a reader.
#pragma once

#include "file_replacement.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace narumo {

std::optional<FileWriteFailure> writeOutputFile(const QString &path, QByteArrayView bytes);

} // namespace narumo

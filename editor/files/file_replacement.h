// Writing a file's whole new contents so that a failure anywhere (a full
// disk, a size limit, an I/O error, a kill) never leaves a short file in
// its place, and the file stays the same file: its owner, group, mode,
// ACL, extended attributes and hard links are kept.
#pragma once

#include "file_stamp.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

namespace narumo {

struct FileWriteFailure {
    int systemError = 0;
    QString detail; // the cause in the user's words, for the message
    // True only when the file was written in place and the write broke
    // off: the file may now hold part of the new text. Otherwise the file
    // is exactly as it was.
    bool partlyWritten = false;
};

struct FileWriteOutcome {
    std::optional<FileWriteFailure> failure;
    FileStamp written; // the file as it is after a successful write
};

// Writes the bytes into a temporary file beside the target, forces them to
// the disk and only then renames the temporary file over the target.
//
// Where a rename would change what the file is (another owner, a group the
// user cannot give a file, more than one link, a folder the user cannot
// write or a sticky one), the file is written in place instead: the space
// is reserved first, every write is checked and the file is forced to the
// disk. A link is followed to the file it names, which is the one written.
//
// The new file is given the old one's extended attributes and ACL before
// the rename; where it cannot be (not permitted, not supported, too large),
// the file is written in place, which keeps them all.
//
// Before writing, temporary files that an earlier save of this file left
// behind when it was killed are removed.
//
// `beforeWritingInPlace`, when given, is called once just before the first
// byte is written in place (never for a save by rename): from then on a
// crash may leave the file torn, so that is the moment to make sure a copy
// of the new text is kept elsewhere.
FileWriteOutcome writeFileContents(const QString &path, QByteArrayView bytes,
                                   const std::function<void()> &beforeWritingInPlace = {});

// The same, when only the failure matters.
inline std::optional<FileWriteFailure> replaceFileContents(const QString &path, QByteArrayView bytes)
{
    return writeFileContents(path, bytes).failure;
}

} // namespace narumo

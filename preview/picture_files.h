// The picture files a script names, found as a player finds them and read
// the safe way. A name is the argument exactly as written, blanks and case
// included, no extension added, "/" the only separator; it is looked for in
// the song's folder, then in the @path folders in their order, then in the
// folder the player runs in, for which the script's folder stands. A name
// that starts with "/" is used as it is.
//
// A name is only ever read as a file: what is not a regular file (a
// folder, a FIFO, a device) is never opened, and a file is read up to a
// limit only. Names and folders are bytes, as the player hands them to the
// system.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <optional>

namespace preview {

// Where the player runs: the song it plays and its current folder.
struct PictureFolders {
    QByteArray song;    // the song's path; empty without a song
    QByteArray current; // the script's folder; empty for a script not yet saved
    friend bool operator==(const PictureFolders &, const PictureFolders &) = default;
};

// The name a command's argument text gives: up to the first "," or ";".
QByteArrayView pictureNameIn(QByteArrayView argumentText);

// The paths tried for the name, in the player's order, each once. A
// relative name (or @path folder) needs the current folder: without one
// only absolute paths are tried.
QList<QByteArray> pathsToTry(QByteArrayView name, const QList<QByteArray> &pathFolders,
                             const PictureFolders &folders);

// The folders a relative name is looked for in, in that order (the
// folder of an absolute name alone for one).
QList<QByteArray> foldersToTry(QByteArrayView name, const QList<QByteArray> &pathFolders,
                               const PictureFolders &folders);

// The pictures that @startup shows for the song: its file name with all
// after the last "." made "mag" ("MAG" when the first character after the
// dot is an upper-case letter), else the same with "pho"/"PHO". Empty for
// a song whose file name has no dot.
struct StartupPictureNames {
    QByteArray mag;
    QByteArray pho;
};
StartupPictureNames startupPictureNames(QByteArrayView songPath);

// What tells one state of a file from another: a file written again, or
// replaced by another, has another stamp.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds; only the kernel sets it
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

enum class PictureFileState {
    Missing,    // nothing there, or nothing the player can open
    NotAFile,   // a folder, a FIFO, a device: never opened
    TooLarge,   // larger than any picture of its kind
    Unreadable, // a regular file whose reading failed
    Read,
};

// What stands at a path, without opening it: Missing, NotAFile, or a
// regular file (Read) with its stamp.
struct PathStatus {
    PictureFileState state = PictureFileState::Missing;
    FileStamp stamp;
};
PathStatus statusOf(const QByteArray &path);

struct PictureFile {
    PictureFileState state = PictureFileState::Missing;
    FileStamp stamp;
    QByteArray bytes; // Read: the first `readLimit` bytes
    int error = 0;    // Unreadable: the errno
};

// Reads a regular file of at most `sizeLimit` bytes, its first `readLimit`
// bytes; a larger one is TooLarge and not read. Opened without waiting
// (a FIFO put there in the meantime never blocks) and checked to be the
// regular file that was looked at.
PictureFile readPictureFile(const QByteArray &path, std::int64_t sizeLimit, std::int64_t readLimit);

// When the name is nowhere as written but a regular file in one of the
// folders tried matches it but for the case of its letters: the name as
// the disk spells it, folders within the name included. The first folder
// tried that holds one wins; of several spellings in one folder, the
// lowest in byte order. The name's double-byte characters must match
// exactly.
std::optional<QByteArray> nameInOtherCase(QByteArrayView name, const QList<QByteArray> &pathFolders,
                                          const PictureFolders &folders);

} // namespace preview

// What a script file was when the editor last read or wrote it: which file
// it is (device and inode), its size, when it was last modified and when
// its state last changed, and a digest of its bytes. Another program's
// write changes the size or the modification time; a replacement, the
// inode. A program that puts the modification time back after writing (a
// copy tool, a restore) still moves the change time, which only the
// kernel sets: the digest then tells whether the bytes changed too.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace narumo {

struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    qint64 changedNs = 0;  // the status change time (ctime), the same way
    // The digest of the bytes read or written (contentDigest()); empty where
    // they are not known, as for a stamp taken of a file on disk.
    QByteArray digest;

    // The file at the path (links followed); exists is false when there is
    // none or it cannot be looked at. No digest.
    static FileStamp of(const QString &path);
    // The file open on the descriptor. No digest.
    static FileStamp ofDescriptor(int fd);

    // The same file with the same size and times; the digest is not looked at.
    bool sameStateAs(const FileStamp &other) const;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// A digest of a file's bytes, to tell a change apart from a file whose
// status alone changed. Not for security: whoever can write the file has no
// need to forge a digest.
QByteArray contentDigest(QByteArrayView bytes);

// Whether the file at `path`, whose stamp on disk is `onDisk`, still holds
// what `recorded` describes: the same file, size and modification time,
// and either the same change time or, when only that moved, the same bytes
// (read again and compared by digest). A missing file matches only a
// missing one.
bool fileIsAsRecorded(const FileStamp &recorded, const FileStamp &onDisk, const QString &path);

} // namespace narumo

// What a script file was when the editor last read or wrote it: which file
// it is (device and inode), its size and when it was last modified. Another
// program's write changes the size or the time; a replacement, the inode.
#pragma once

#include <QString>
#include <QtGlobal>

namespace narumo {

struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch

    // The file at the path (links followed); exists is false when there is
    // none or it cannot be looked at.
    static FileStamp of(const QString &path);
    // The file open on the descriptor.
    static FileStamp ofDescriptor(int fd);

    // The same file, unchanged. Two stamps of missing files are equal.
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

} // namespace narumo

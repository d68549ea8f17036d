// Looking at a library file before the system loader maps it. The loader
// maps each loadable segment as the program headers describe it; a segment
// that lies past the end of a truncated file is mapped anyway, and the
// first touch of it kills the whole program with a bus error. A file that
// is cut short, built for another machine or no library at all is refused
// here instead, and the editor reports it as a library it could not load.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace narumo {

// The first bytes of a library file that the check reads: the file header
// and the program headers, which linkers put right behind it.
inline constexpr qint64 kLibraryHeadBytes = 64 * 1024;

// True when a file of fileSize bytes that starts with `head` is a shared
// object for this machine (class, byte order, architecture) whose program
// headers lie within the head and whose mapped segments lie within the file.
bool isLoadableLibraryImage(QByteArrayView head, quint64 fileSize);

// The same check on a file's contents; false for anything that is not a
// regular file that can be read.
bool isLoadableLibraryFile(const QString &path);

} // namespace narumo

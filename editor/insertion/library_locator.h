// Where the editor looks for a command library's file.
#pragma once

#include <QString>
#include <QStringList>

namespace narumo {

// The platform's file name of a library named by its bare word.
QString libraryFileName(const QString &bareName);

// Finds a command library's file in a fixed list of folders, in order.
// Only those folders are searched: never the current directory, which the
// image command changes, nor the script's folder, where a planted library
// must not be picked up.
class LibraryLocator {
public:
    // The program's own folder, then the installed plug-in folder.
    LibraryLocator();
    explicit LibraryLocator(QStringList folders);

    // Absolute path of the first existing file, or the empty text.
    QString find(const QString &bareName) const;

    const QStringList &folders() const { return m_folders; }

    // Where the libraries are installed: <prefix>/lib/narumo.
    static QString installedFolder();

private:
    QStringList m_folders;
};

} // namespace narumo

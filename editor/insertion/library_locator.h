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
    // The running program's own folder, then the installed plug-in folder
    // beside it (forProgramFolder).
    LibraryLocator();
    explicit LibraryLocator(QStringList folders);
    // A program in <root>/bin looks in <root>/bin, then <root>/lib/narumo:
    // the install layout, wherever the installed tree lies.
    static LibraryLocator forProgramFolder(const QString &programFolder);

    // Absolute path of the first existing file, or the empty text.
    QString find(const QString &bareName) const;

    const QStringList &folders() const { return m_folders; }

    // Where the libraries are installed for a program installed in
    // programFolder: <prefix>/lib/narumo for <prefix>/bin.
    static QString installedFolder(const QString &programFolder);

private:
    QStringList m_folders;
};

} // namespace narumo

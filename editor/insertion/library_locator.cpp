/*
 * Builds a list of absolute folders and finds a library's file in the first of them that holds it.
 * The file name is the bare name plus ".dll" on Windows or ".so" elsewhere.
 */
#include "library_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace narumo {
namespace {

#ifdef Q_OS_WIN
constexpr QLatin1StringView kLibrarySuffix(".dll");
#else
constexpr QLatin1StringView kLibrarySuffix(".so");
#endif

} // namespace

QString LibraryLocator::installedFolder(const QString &programFolder)
{
    // The build-time relative path is joined to the program folder and cleaned, so any "." or ".."
    // steps in the joined path are folded away.
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(NARUMO_PLUGIN_DIR_FROM_PROGRAM)));
}

QString libraryFileName(const QString &bareName) { return bareName + kLibrarySuffix; }

LibraryLocator::LibraryLocator()
    : LibraryLocator(forProgramFolder(QCoreApplication::applicationDirPath()))
{
}

LibraryLocator LibraryLocator::forProgramFolder(const QString &programFolder)
{
    return LibraryLocator({programFolder, installedFolder(programFolder)});
}

LibraryLocator::LibraryLocator(QStringList folders)
{
    // A relative folder would be resolved against the current directory.
    for (const QString &folder : folders) {
        // Empty and relative entries are dropped silently, and the rest keep their order.
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
            m_folders.append(QDir::cleanPath(folder));
    }
}

QString LibraryLocator::find(const QString &bareName) const
{
    const QString fileName = libraryFileName(bareName);
    for (const QString &folder : m_folders) {
        const QFileInfo candidate(QDir(folder).filePath(fileName));
        // A folder that carries the library's file name is skipped.
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace narumo

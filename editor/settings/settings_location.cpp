/*
 * Finds the settings file: beside the program, or under the configuration folder when that place
 * cannot be used.
 */
#include "settings_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace narumo {

QString settingsFileBesideProgram(const QString &programPath)
{
    const QFileInfo program(programPath);
    QString name = program.fileName();
    // "narumo.bin" gives "narumo.ini"; ".narumo" has no extension and gives ".narumo.ini".
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot starts a hidden file's name, not an extension.
    name = dot > 0 ? name.left(dot + 1) + QStringLiteral("ini") : name + QStringLiteral(".ini");
    return program.absoluteDir().filePath(name);
}

QString settingsFilePath(const QString &programPath, const QString &configFolder)
{
    const QString beside = settingsFileBesideProgram(programPath);
    const QFileInfo file(beside);
    const QFileInfo folder(file.absolutePath());
    const bool usable = file.exists() ? file.isReadable() || file.isWritable() : folder.isWritable();
    if (usable)
        return beside;
    const QString base = configFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        : configFolder;
    // For "/opt/narumo/Narumo" with no configFolder, this gives "Narumo/Narumo.ini" in the
    // standard configuration folder.
    return QDir(base).filePath(QStringLiteral("Narumo/") + file.fileName());
}

} // namespace narumo

// Where the settings file lies: beside the program, named after it.
#pragma once

#include <QString>

namespace narumo {

// The program's path with the extension of its file name replaced by "ini",
// or with ".ini" appended when the file name has no extension
// ("/opt/narumo/Narumo" gives "/opt/narumo/Narumo.ini"). A dot in a folder
// name is not an extension.
QString settingsFileBesideProgram(const QString &programPath);

// The settings file to use: the one beside the program, or, where that
// folder (or that file) cannot be written, the same file name in
// configFolder/Narumo/ (configFolder empty: $XDG_CONFIG_HOME, else
// ~/.config).
QString settingsFilePath(const QString &programPath, const QString &configFolder = {});

} // namespace narumo

// Where the settings file lies: beside the program, named after it.
#pragma once

#include <QString>

namespace narumo {

// The program's path with the extension of its file name replaced by "ini",
// or with ".ini" appended when the file name has no extension
// ("/opt/narumo/Narumo" gives "/opt/narumo/Narumo.ini"). A dot in a folder
// name is not an extension.
QString settingsFileBesideProgram(const QString &programPath);

// The settings file to use: the one beside the program when it exists and
// can be read or written (a read-only one is still the user's settings), or
// when there is none and its folder can be written; otherwise the same file
// name in configFolder/Narumo/ (configFolder empty: $XDG_CONFIG_HOME, else
// ~/.config).
QString settingsFilePath(const QString &programPath, const QString &configFolder = {});

} // namespace narumo

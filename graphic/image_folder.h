// The folder whose image files the image dialog offers.
#pragma once

#include <QString>
#include <QStringList>

namespace pixmor {

// Makes the folder the process's current directory, where it stays, and
// lists the image files in it that can go into a command: ordinary files
// only, sorted by name regardless of case. An empty folder text, or a
// folder that cannot be entered, lists nothing and leaves the current
// directory as it was.
QStringList enterFolderAndListImageFiles(const QString &folder);

} // namespace pixmor

/*
 * Enters a folder and lists its image files for the image dialog, passing each file name through
 * isListedImageFile.
 */
#include "image_folder.h"

#include "image_load_command.h"

#include <QDir>

namespace pixmor {

QStringList enterFolderAndListImageFiles(const QString &folder)
{
    // Short-circuiting means an empty folder text never reaches setCurrent.
    if (folder.isEmpty() || !QDir::setCurrent(folder))
        return {};
    QStringList images;
    const QStringList files =
        QDir::current().entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files)
        if (isListedImageFile(name))
            images.append(name);
    return images;
}

} // namespace pixmor

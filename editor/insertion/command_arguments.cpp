#include "command_arguments.h"

#include "cp932.h"

#include <algorithm>

namespace narumo {

QByteArray lineArgument(QStringView lineText, qsizetype maxBytes)
{
    return cp932::cutToFit(cp932::encode(lineText), maxBytes);
}

QByteArray documentFolderArgument(const QString &documentPath)
{
    const qsizetype separator = documentPath.lastIndexOf(u'/');
    if (separator < 0)
        return {};
    const QStringView folder =
        separator == 0 ? QStringView(documentPath).first(1) : QStringView(documentPath).first(separator);

    // An escape character in a file name is a private-use character of its
    // own, not a raw byte of the code page: it cannot be passed either.
    if (std::any_of(folder.begin(), folder.end(), [](QChar ch) { return cp932::isEscape(ch.unicode()); }))
        return {};
    bool replaced = false;
    QByteArray bytes = cp932::encode(folder, &replaced);
    return replaced ? QByteArray() : bytes;
}

} // namespace narumo

#include "mag_line.h"

#include "cp932.h"
#include "picture_import_texts.h"

#include <QDir>
#include <QFileInfo>

namespace narumo {
namespace {

// What would end the name or the argument list early; "(" too, which the
// Input menu's image command refuses in a name as well.
constexpr QStringView kBreaksCommand(u"(),;");

// The folder with links resolved where it exists, so that a folder reached
// through a link still counts as the script's. The file's own name stays:
// the player opens it by that name.
QString resolvedFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// The name relative to the script's folder, or empty when the file lies
// outside it.
QString nameBelow(const QString &magPath, const QString &scriptPath)
{
    if (scriptPath.isEmpty())
        return {};
    const QString relative = QDir(resolvedFolder(scriptPath))
                                 .relativeFilePath(resolvedFolder(magPath) + u'/' + QFileInfo(magPath).fileName());
    if (relative.isEmpty() || relative.startsWith(QStringLiteral("../")) || QDir::isAbsolutePath(relative))
        return {};
    return relative;
}

QString nameFault(const QString &name)
{
    for (const QChar ch : name) {
        if (kBreaksCommand.contains(ch))
            return messages::kNameBreaksCommand.arg(ch);
    }
    for (const QChar ch : name) {
        // An escape character stands for a raw byte that no file name holds.
        if (!cp932::canEncode(ch.unicode()) || cp932::isEscape(ch.unicode()))
            return messages::kNameNotInCodePage;
    }
    return {};
}

} // namespace

MagLineOffer magLineFor(const QString &magPath, const QString &scriptPath, QPoint place)
{
    MagLineOffer offer;
    QString name = nameBelow(magPath, scriptPath);
    offer.foundFromScript = !name.isEmpty();
    if (name.isEmpty())
        name = QFileInfo(magPath).fileName();
    offer.refusal = nameFault(name);
    if (offer.refusal.isEmpty())
        offer.line = QStringLiteral("@mag(%1,%2,%3,1,0)").arg(name, QString::number(place.x()), QString::number(place.y()));
    return offer;
}

} // namespace narumo

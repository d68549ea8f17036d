#include "image_load_command.h"

#include "cp932.h"
#include "number_text.h"

#include <algorithm>

namespace pixmor {
namespace {

// The number the text starts with, when it lies within the range.
std::optional<int> readInRange(const QString &text, int lowest, int highest)
{
    const std::optional<int> value = frame::readNumber(text);
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

bool isHeldByCodePage(QStringView name)
{
    // An escape character stands for a raw byte that no file name holds.
    return std::all_of(name.begin(), name.end(), [](QChar ch) {
        return cp932::canEncode(ch.unicode()) && !cp932::isEscape(ch.unicode());
    });
}

} // namespace

bool isPhoName(QStringView name)
{
    return name.size() >= 3 && name.last(3).compare(u"PHO", Qt::CaseInsensitive) == 0;
}

QString toUpperAscii(QStringView name)
{
    QString upper = name.toString();
    for (QChar &ch : upper)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
    return upper;
}

std::optional<ImageLoadRefusal> fileNameFault(QStringView name)
{
    // Both separators: a script is played where "\" divides folders, and
    // ":" names a drive ("C:x.mag").
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':'))
        return ImageLoadRefusal::FileNameHoldsFolder;
    if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()))
        return ImageLoadRefusal::FileNameHasOuterBlanks;
    if (std::any_of(name.begin(), name.end(),
                    [](QChar ch) { return QStringView(u"(),;").contains(ch); }))
        return ImageLoadRefusal::FileNameBreaksCommand;
    if (!isHeldByCodePage(name))
        return ImageLoadRefusal::FileNameNotInCodePage;
    return std::nullopt;
}

bool isListedImageFile(QStringView name)
{
    const bool imageName = name.endsWith(u".mag", Qt::CaseInsensitive)
                        || name.endsWith(u".pho", Qt::CaseInsensitive);
    return imageName && !fileNameFault(name);
}

std::variant<QString, ImageLoadRefusal> composeImageLoadCommand(const ImageLoadInput &input)
{
    if (input.file.isEmpty())
        return ImageLoadRefusal::NoFileName;
    if (const std::optional<ImageLoadRefusal> fault = fileNameFault(input.file))
        return *fault;
    const std::optional<int> x = readInRange(input.x, 0, kImageXMaximum);
    const std::optional<int> y = readInRange(input.y, 0, kImageYMaximum);
    const std::optional<int> reduction =
        readInRange(input.reduction, kReductionMinimum, kReductionMaximum);
    if (!x || !y || !reduction)
        return ImageLoadRefusal::OutOfRange;

    const QString name = toUpperAscii(input.file);
    if (isPhoName(name))
        return QStringLiteral("@pload(") + name + QStringLiteral(") ");
    // One pass over the pattern, so that a "%2" in a file name stays as it is.
    return QStringLiteral("@mag(%1,%2,%3,%4,%5) ")
        .arg(name, QString::number(*x), QString::number(*y), QString::number(*reduction),
             QString::number(input.mode));
}

} // namespace pixmor

#include "pal_command.h"

#include "cp932.h"

#include <QByteArrayList>
#include <QStringList>

#include <charconv>
#include <limits>
#include <string>

namespace pixmor {
namespace {

// A line that holds a whole palette is longer than this: "@pal(" and
// sixteen entries with their separators and the closing ");".
constexpr qsizetype kLongestLineWithoutPalette = 58;
constexpr QByteArrayView kPalOpening = "@pal(";
constexpr int kBrightest = 15;

bool isHexDigit(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

bool isDecimalDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// The text cut into its code-page characters. A lead byte at the very end
// is a character of its own, so no step runs past the text.
QByteArrayList characters(QByteArrayView bytes)
{
    QByteArrayList result;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype next = cp932::nextCharPos(bytes, at);
        result.append(bytes.sliced(at, next - at).toByteArray());
        at = next;
    }
    return result;
}

bool isCharacter(const QByteArray &character, char ch)
{
    return character.size() == 1 && character[0] == ch;
}

} // namespace

bool isValidEntry(const QString &entry)
{
    if (entry.size() != kEntryDigits)
        return false;
    for (QChar ch : entry)
        if (!isHexDigit(ch))
            return false;
    return true;
}

QString ParsePalCommand(const QString &line)
{
    const QByteArray bytes = cp932::encode(line);
    if (bytes.size() <= kLongestLineWithoutPalette)
        return {};
    QByteArrayList chars = characters(bytes);
    // Only single-byte characters are letters; the second byte of a
    // double-byte character may look like one and must stay as it is.
    for (QByteArray &character : chars)
        if (character.size() == 1)
            character = character.toLower();

    for (qsizetype i = 0; i < kPalOpening.size(); ++i)
        if (!isCharacter(chars[i], kPalOpening[i]))
            return {};
    chars.remove(0, kPalOpening.size());

    // A memory prefix, "#" with one or two digits and ",", is skipped; the
    // number itself is not taken over.
    if (!chars.isEmpty() && isCharacter(chars[0], '#')) {
        const qsizetype prefix = chars.size() > 2 && isCharacter(chars[2], ',') ? 3 : 4;
        chars.remove(0, std::min(prefix, chars.size()));
    }
    chars.removeIf([](const QByteArray &character) {
        return isCharacter(character, ',') || isCharacter(character, ')') ||
               isCharacter(character, ';');
    });
    if (chars.size() < kEntryCharacters)
        return {};
    return cp932::decode(chars.mid(0, kEntryCharacters).join());
}

std::optional<PaletteEntries> splitEntries(const QString &text)
{
    const QByteArrayList chars = characters(cp932::encode(text));
    if (chars.size() != kEntryCharacters)
        return std::nullopt;
    PaletteEntries entries;
    for (int n = 0; n < kPaletteEntryCount; ++n)
        entries[size_t(n)] = cp932::decode(chars.mid(n * kEntryDigits, kEntryDigits).join());
    return entries;
}

std::optional<double> readFactor(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    for (QChar ch : value)
        if (ch != u'.' && !isDecimalDigit(ch))
            return std::nullopt;

    // The number runs up to a second ".".
    const qsizetype secondDot = value.indexOf(u'.', value.indexOf(u'.') + 1);
    const std::string number =
        value.left(secondDot < 0 ? value.size() : secondDot).toStdString();
    const bool hasDigit = number.find_first_not_of('.') != std::string::npos;
    if (!hasDigit)
        return 0.0;
    // from_chars reads "." as the decimal point whatever the locale.
    double factor = 0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), factor);
    if (read.ec == std::errc::result_out_of_range) {
        // Past the range of a double: too large when the whole part holds a
        // digit other than 0, otherwise too small to tell from the smallest.
        const std::string whole = number.substr(0, number.find('.'));
        return whole.find_first_not_of('0') != std::string::npos
                   ? std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::denorm_min();
    }
    return factor;
}

QString ScaleEntries(const PaletteEntries &entries, double factor)
{
    if (!(factor > 0))
        return {};
    QString scaled;
    for (const QString &entry : entries) {
        if (!isValidEntry(entry))
            return {};
        for (QChar ch : entry.toLower()) {
            const int digit = QStringView(&ch, 1).toInt(nullptr, 16);
            // Held in floating point before it becomes an integer: a huge
            // factor must not overflow the conversion, and 0 times an
            // infinite factor is still 0.
            const double product = digit * factor;
            const int scaledDigit =
                digit == 0 ? 0 : product >= kBrightest ? kBrightest : int(product);
            scaled += QString::number(scaledDigit, 16);
        }
    }
    return scaled;
}

QString entryForColour(int red, int green, int blue)
{
    // Each digit stands for 16 of the channel's 256 levels.
    const auto digit = [](int channel) { return QString::number(channel / 16, 16); };
    return digit(red) + digit(green) + digit(blue);
}

PalComposition composePalCommand(int memory, const PaletteEntries &entries)
{
    PalComposition result;
    result.command = QStringLiteral("@pal(");
    if (memory > 0)
        result.command += QStringLiteral("#%1,").arg(memory);
    for (int n = 1; n <= kPaletteEntryCount; ++n) {
        const QString &entry = entries[size_t(n - 1)];
        if (!isValidEntry(entry))
            result.invalidEntries.append(n);
        result.command += entry;
        result.command += n < kPaletteEntryCount ? QStringLiteral(",") : QStringLiteral(");\r\n");
    }
    if (!result.invalidEntries.isEmpty())
        result.command.clear();
    return result;
}

QString invalidEntriesMessage(const QList<int> &entryNumbers)
{
    QStringList numbers;
    for (int n : entryNumbers)
        numbers.append(QString::number(n));
    return numbers.join(u',') + QStringLiteral(" 番の設定が不正です。");
}

} // namespace pixmor

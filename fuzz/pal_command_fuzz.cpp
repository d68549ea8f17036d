// libFuzzer target: reading any line as a @pal command, and scaling any
// entries by any factor, give 48 entry characters or nothing; a composed
// command reads back as its entries.
#include "cp932.h"
#include "pal_command.h"

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool isLowerHexDigit(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f');
}

QString text(FuzzedDataProvider &input, std::size_t maxBytes)
{
    return cp932::decode(QByteArray::fromStdString(input.ConsumeRandomLengthString(maxBytes)));
}

// Mostly entries of three digits, so that scaling and composing get past
// the validity check; otherwise any short text.
QString entry(FuzzedDataProvider &input)
{
    if (!input.ConsumeBool())
        return text(input, 4);
    static const QString digits = QStringLiteral("0123456789abcdefABCDEF");
    QString entry;
    for (int i = 0; i < pixmor::kEntryDigits; ++i)
        entry += digits[input.ConsumeIntegralInRange<qsizetype>(0, digits.size() - 1)];
    return entry;
}

void checkParse(const QString &line)
{
    const QString characters = pixmor::ParsePalCommand(line);
    // Characters of the code page: an escaped byte or a character with its
    // spelling marker is one, though it takes two UTF-16 units.
    FUZZ_CHECK(characters.isEmpty()
               || cp932::countChars(cp932::encode(characters)) == pixmor::kEntryCharacters);
    FUZZ_CHECK(pixmor::splitEntries(characters).has_value() == !characters.isEmpty());
}

void checkScale(const pixmor::PaletteEntries &entries, double factor)
{
    const QString scaled = pixmor::ScaleEntries(entries, factor);
    const bool allValid = std::all_of(entries.cbegin(), entries.cend(), pixmor::isValidEntry);
    FUZZ_CHECK(scaled.isEmpty() == (!allValid || !(factor > 0)));
    if (scaled.isEmpty())
        return;
    FUZZ_CHECK(scaled.size() == pixmor::kEntryCharacters);
    FUZZ_CHECK(std::all_of(scaled.cbegin(), scaled.cend(), isLowerHexDigit));
    if (factor == 1.0) {
        QString joined;
        for (const QString &entry : entries)
            joined += entry.toLower();
        FUZZ_CHECK(scaled == joined);
    }
}

void checkCompose(int memory, const pixmor::PaletteEntries &entries)
{
    const pixmor::PalComposition composed = pixmor::composePalCommand(memory, entries);
    FUZZ_CHECK(composed.command.isEmpty() != composed.invalidEntries.isEmpty());
    for (int number : composed.invalidEntries)
        FUZZ_CHECK(number >= 1 && number <= pixmor::kPaletteEntryCount
              && !pixmor::isValidEntry(entries[std::size_t(number - 1)]));
    if (composed.command.isEmpty())
        return;
    QString joined;
    for (const QString &entry : entries)
        joined += entry.toLower();
    FUZZ_CHECK(pixmor::ParsePalCommand(composed.command) == joined);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int memory = input.ConsumeIntegralInRange(0, pixmor::kLastPaletteMemory);
    const bool readFactorText = input.ConsumeBool();
    const double factor = readFactorText ? pixmor::readFactor(text(input, 24)).value_or(0.0)
                                         : input.ConsumeFloatingPoint<double>();
    pixmor::PaletteEntries entries;
    for (QString &each : entries)
        each = entry(input);
    const QString line = cp932::decode(
        QByteArray::fromStdString(input.ConsumeRemainingBytesAsString()));

    checkParse(line);
    checkScale(entries, factor);
    checkCompose(memory, entries);
    return 0;
}

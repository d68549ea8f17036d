#include "draw_series.h"

#include "number_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace pixmor {
namespace {

using Wide = std::int64_t;

constexpr int kSteppedWidth = 3;
constexpr int kColourWidth = 2;
constexpr int kModeWidth = 1;
constexpr int kStyleWidth = 2;

int digitCount(Wide magnitude)
{
    int digits = 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++digits;
    return digits;
}

Wide powerOfTen(int exponent)
{
    Wide power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// How many characters printf gives a value at this minimum width.
int formattedWidth(int value, int minimumWidth)
{
    const Wide wide = value;
    const bool negative = wide < 0;
    return std::max(minimumWidth, digitCount(negative ? -wide : wide) + int(negative));
}

// The values written with as many characters as `value`: those of the same
// sign and number of digits.
std::pair<Wide, Wide> sameWidthValues(int value)
{
    const Wide wide = value;
    const int digits = digitCount(wide < 0 ? -wide : wide);
    const Wide smallest = digits == 1 ? 0 : powerOfTen(digits - 1);
    const Wide largest = powerOfTen(digits) - 1;
    if (wide < 0)
        return {-largest, -std::max<Wide>(smallest, 1)};
    return {smallest, largest};
}

// The characters that one range's values take over a whole series. The
// values move one way only, so the commands that write a value with the
// same width form one run of indexes, found by bisection; there are at most
// about twenty such runs, whatever the count.
Wide steppedWidthSum(SeriesRange range, int count)
{
    const bool rising = range.second >= range.first;
    Wide sum = 0;
    for (int index = 0; index < count;) {
        const int value = seriesValue(range, index, count);
        const auto [lowest, highest] = sameWidthValues(value);
        int last = index;
        int beyond = count; // first index known to leave the run
        while (beyond - last > 1) {
            const int middle = last + (beyond - last) / 2;
            const Wide at = seriesValue(range, middle, count);
            if (rising ? at <= highest : at >= lowest)
                last = middle;
            else
                beyond = middle;
        }
        sum += Wide(last - index + 1) * formattedWidth(value, kSteppedWidth);
        index = last + 1;
    }
    return sum;
}

QByteArray lineEnd(const DrawSeries &series)
{
    return series.semicolon ? QByteArrayLiteral(";\r\n") : QByteArrayLiteral("\r\n");
}

// Every character of a command but its stepped values.
int fixedLength(const DrawSeries &series)
{
    const int commas = int(series.stepped.size()) + 2;
    return int(series.name.size()) + 1 + commas + formattedWidth(series.colour, kColourWidth) +
           formattedWidth(series.mode, kModeWidth) + formattedWidth(series.style, kStyleWidth) + 1 +
           int(lineEnd(series).size());
}

void appendFormatted(QByteArray &text, int value, int minimumWidth)
{
    const QByteArray digits = QByteArray::number(value);
    text.append(std::max<qsizetype>(0, minimumWidth - digits.size()), ' ');
    text.append(digits);
}

} // namespace

int readSaturated(const QString &text)
{
    if (const std::optional<int> number = frame::readNumber(text))
        return *number;
    // Too large for an int. What precedes the digits is blanks and a sign,
    // all of which trimmed() takes away.
    return text.trimmed().startsWith(u'-') ? std::numeric_limits<int>::min()
                                           : std::numeric_limits<int>::max();
}

int seriesValue(SeriesRange range, int index, int count)
{
    if (count <= 1)
        return range.first;
    // |second - first| < 2^32 and index < 2^31 - 1, so the product stays
    // below 2^63; the result lies between first and second.
    const Wide span = Wide(range.second) - range.first;
    return int(range.first + Wide(index) * span / (count - 1));
}

int seriesLength(const DrawSeries &series, int count)
{
    if (count <= 0)
        return 0;
    Wide length = Wide(count) * fixedLength(series);
    for (const SeriesRange &range : series.stepped)
        length += steppedWidthSum(range, count);
    return int(std::min<Wide>(length, std::numeric_limits<int>::max()));
}

ComposedSeries composeSeries(const DrawSeries &series, int count, int capacity)
{
    ComposedSeries composed;
    composed.length = seriesLength(series, count);
    if (composed.length >= capacity)
        return composed;
    composed.text.reserve(composed.length);
    const QByteArray end = lineEnd(series);
    for (int index = 0; index < count; ++index) {
        composed.text.append(series.name).append('(');
        for (const SeriesRange &range : series.stepped) {
            appendFormatted(composed.text, seriesValue(range, index, count), kSteppedWidth);
            composed.text.append(',');
        }
        appendFormatted(composed.text, series.colour, kColourWidth);
        composed.text.append(',');
        appendFormatted(composed.text, series.mode, kModeWidth);
        composed.text.append(',');
        appendFormatted(composed.text, series.style, kStyleWidth);
        composed.text.append(')').append(end);
    }
    return composed;
}

int largestCountThatFits(const DrawSeries &series, int count, int capacity)
{
    // No command is shorter than this, which bounds the counts worth trying
    // to a few dozen for any real buffer. Series of different counts step
    // through different values, so each candidate is measured on its own.
    const int shortest = fixedLength(series) + kSteppedWidth * int(series.stepped.size());
    const int candidates = capacity > 0 ? (capacity - 1) / shortest : 0;
    for (int tried = std::min(count, candidates); tried > 0; --tried)
        if (seriesLength(series, tried) < capacity)
            return tried;
    return 0;
}

} // namespace pixmor

#include "number_reading.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace script {
namespace {

constexpr std::uint64_t kWord = 0x10000;

// Digits from `pos` on. The player keeps a number in a machine word, so
// digits past its size wrap around rather than stop at a limit; what it
// keeps is the low 16 bits, which wrapping at 32 bits leaves exact.
NumberRead digitsFrom(QByteArrayView text, qsizetype pos, bool negative)
{
    NumberRead read;
    std::uint32_t value = 0;
    std::uint64_t magnitude = 0; // stops growing once past a word
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        read.digits = true;
        const auto digit = std::uint32_t(text[pos] - '0');
        value = value * 10u + digit;
        magnitude = std::min(magnitude * 10u + digit, kWord);
    }
    read.value = std::bit_cast<std::int32_t>(negative ? 0u - value : value);
    read.beyondWord = magnitude >= kWord;
    read.end = pos;
    return read;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

} // namespace

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isFullWidthBlankAt(QByteArrayView text, qsizetype pos)
{
    return pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == kFullWidthBlankLead &&
           static_cast<unsigned char>(text[pos + 1]) == kFullWidthBlankTrail;
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

NumberRead leadingNumber(QByteArrayView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    return digitsFrom(text, pos, negative);
}

NumberRead firstDigitNumber(QByteArrayView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && !isDigit(text[pos]))
        ++pos;
    return digitsFrom(text, pos, false);
}

int paletteEntry(QByteArrayView text)
{
    qsizetype pos = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative)
        ++pos;
    // Only the last three digits are kept, so nothing can overflow.
    int value = 0;
    for (; pos < text.size() && isHexDigit(text[pos]); ++pos)
        value = (value << 4 | hexValue(text[pos])) & 0xFFF;
    return negative ? -value & 0xFFF : value;
}

bool isPlainNumber(QByteArrayView text)
{
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    if (pos == text.size())
        return false;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]))
            return false;
    }
    return true;
}

} // namespace script

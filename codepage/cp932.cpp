#include "cp932.h"

#include "cp932_tables.h"

#include <algorithm>
#include <iterator>

namespace cp932 {

using namespace detail;

namespace {

char16_t escapeOf(unsigned char byte)
{
    return char16_t(kEscapeBase + byte);
}

// A surrogate pair is one character that the code page cannot hold; it is
// replaced, counted and cut as a whole.
bool isPairAt(const char16_t *p, const char16_t *end)
{
    return QChar::isHighSurrogate(p[0]) && p + 1 < end && QChar::isLowSurrogate(p[1]);
}

const char16_t *begin16(QStringView text)
{
    return text.utf16();
}

bool mayBeMarker(char16_t ch)
{
    return ch >= kSpellingMarkerBase && ch < kSpellingMarkerBase + kSpellingMarkerCount;
}

const SecondSpelling *secondSpelling(char16_t ch, char16_t marker)
{
    const auto *const first = std::begin(kSecondSpellingsByCharacter);
    const auto *const last = std::end(kSecondSpellingsByCharacter);
    const auto *found = std::lower_bound(first, last, SecondSpelling{ch, marker, 0},
                                         [](const SecondSpelling &a, const SecondSpelling &b) {
                                             return a.character != b.character ? a.character < b.character
                                                                               : a.marker < b.marker;
                                         });
    return found != last && found->character == ch && found->marker == marker ? found : nullptr;
}

const SecondSpelling &secondSpellingOfBytes(std::uint16_t bytes)
{
    const auto *const first = std::begin(kSecondSpellingsByBytes);
    const auto *const last = std::end(kSecondSpellingsByBytes);
    const auto *found = std::lower_bound(
        first, last, bytes, [](const SecondSpelling &a, std::uint16_t b) { return a.bytes < b; });
    Q_ASSERT(found != last && found->bytes == bytes);
    return *found;
}

// What the text holds at one place, as encode() sees it: a character
// (with its spelling marker, if any) or a surrogate pair, and its bytes.
struct Piece {
    int units;            // UTF-16 units: 1, or 2 for a marked character or a pair
    std::uint16_t value;  // as in kEncode: kEncodeNone, kEncodeSingle | byte or lead << 8 | trail
};

// Inlined: encode() spends most of its time here.
[[gnu::always_inline]] inline Piece pieceAt(const char16_t *p, const char16_t *end)
{
    const char16_t ch = *p;
    if (ch < 0x80)
        return {1, std::uint16_t(kEncodeSingle | ch)};
    if (p + 1 < end && mayBeMarker(p[1])) {
        if (const SecondSpelling *spelling = secondSpelling(ch, p[1]))
            return {2, spelling->bytes};
    }
    const std::uint16_t value = encodeValue(ch);
    if (value == kEncodeNone && isPairAt(p, end))
        return {2, kEncodeNone};
    return {1, value};
}

qsizetype byteSize(std::uint16_t value)
{
    return value >= kEncodeDoubleMin ? 2 : 1;
}

// The character that a lone character's bytes decode to: the character
// itself, or the Windows form of a JIS form. (Single bytes are never JIS
// forms, and an escape stays the escape of its byte.)
char16_t storedForm(char16_t ch, std::uint16_t value)
{
    if (value < kEncodeDoubleMin)
        return ch;
    return kPair[kLeadRow[value >> 8] * 256 + (value & 0xFF)];
}

} // namespace

bool isEscape(char16_t ch)
{
    return ch >= kEscapeBase && ch <= kEscapeBase + 0xFF;
}

bool isSecondSpelling(char16_t ch, char16_t marker)
{
    return mayBeMarker(marker) && secondSpelling(ch, marker);
}

bool isLeadByte(unsigned char byte)
{
    return kLeadRow[byte] != kNoRow;
}

QString decode(QByteArrayView bytes)
{
    // Every byte yields at most one UTF-16 unit, so the result never
    // outgrows the input.
    QString result(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(result.data());
    auto *const first = out;
    auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p < end) {
        const unsigned char byte = *p;
        if (byte < 0x80) {
            *out++ = byte;
            ++p;
            continue;
        }
        const unsigned row = kLeadRow[byte];
        if (row == kNoRow || p + 1 == end) {
            *out++ = kSingle[byte]; // the escape of a lone lead byte
            ++p;
            continue;
        }
        const char16_t ch = kPair[row * 256 + p[1]];
        if (ch > kPairSecond) {
            *out++ = ch;
            p += 2;
        } else if (ch == kPairSecond) {
            const SecondSpelling &spelling = secondSpellingOfBytes(std::uint16_t(byte << 8 | p[1]));
            *out++ = spelling.character;
            *out++ = spelling.marker;
            p += 2;
        } else if (ch == kPairEscaped) {
            *out++ = escapeOf(byte);
            *out++ = escapeOf(p[1]);
            p += 2;
        } else {
            // No trail byte follows: it is read as a character of its own,
            // so that a stray lead byte before CR LF does not swallow it.
            *out++ = escapeOf(byte);
            ++p;
        }
    }
    result.truncate(out - first);
    return result;
}

QByteArray encode(QStringView text, bool *replaced)
{
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(result.data());
    auto *const first = out;
    const char16_t *p = begin16(text);
    const char16_t *const end = p + text.size();
    bool anyReplaced = false;
    while (p < end) {
        if (*p < 0x80) {
            *out++ = static_cast<unsigned char>(*p);
            ++p;
            continue;
        }
        const Piece piece = pieceAt(p, end);
        if (piece.value >= kEncodeDoubleMin) {
            *out++ = static_cast<unsigned char>(piece.value >> 8);
            *out++ = static_cast<unsigned char>(piece.value);
        } else if (piece.value != kEncodeNone) {
            *out++ = static_cast<unsigned char>(piece.value);
        } else {
            *out++ = '?';
            anyReplaced = true;
        }
        p += piece.units;
    }
    result.truncate(out - first);
    if (replaced)
        *replaced = anyReplaced;
    return result;
}

bool canEncode(char16_t ch)
{
    return encodeValue(ch) != kEncodeNone;
}

QString toEncodable(QStringView text)
{
    QString result;
    result.reserve(text.size());
    const char16_t *p = begin16(text);
    const char16_t *const end = p + text.size();
    while (p < end) {
        const Piece piece = pieceAt(p, end);
        if (piece.value == kEncodeNone)
            result.append(u'?');
        else if (piece.units == 2)
            result.append(QStringView(p, 2)); // a character and its marker
        else
            result.append(QChar(storedForm(*p, piece.value)));
        p += piece.units;
    }
    return result;
}

qsizetype encodedLength(QStringView text)
{
    qsizetype length = 0;
    const char16_t *p = begin16(text);
    const char16_t *const end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            ++length;
            ++p;
            continue;
        }
        const Piece piece = pieceAt(p, end);
        length += byteSize(piece.value);
        p += piece.units;
    }
    return length;
}

qsizetype nextCharPos(QByteArrayView bytes, qsizetype pos)
{
    Q_ASSERT(pos >= 0 && pos < bytes.size());
    if (isLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size())
        return pos + 2;
    return pos + 1;
}

qsizetype countChars(QByteArrayView bytes)
{
    qsizetype count = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos = nextCharPos(bytes, pos))
        ++count;
    return count;
}

qsizetype lastBackslash(QByteArrayView bytes)
{
    qsizetype found = -1;
    for (qsizetype pos = 0; pos < bytes.size(); pos = nextCharPos(bytes, pos)) {
        if (bytes[pos] == '\\')
            found = pos;
    }
    return found;
}

qsizetype nextBar(QByteArrayView bytes, qsizetype from)
{
    for (qsizetype pos = qMax<qsizetype>(from, 0); pos < bytes.size();
         pos = nextCharPos(bytes, pos)) {
        if (bytes[pos] == '|')
            return pos;
    }
    return -1;
}

qsizetype fitLength(QByteArrayView bytes, qsizetype maxBytes)
{
    if (maxBytes >= bytes.size())
        return bytes.size();
    qsizetype pos = 0;
    while (pos < maxBytes) {
        const qsizetype next = nextCharPos(bytes, pos);
        if (next > maxBytes)
            break;
        pos = next;
    }
    return pos;
}

QByteArray cutToFit(QByteArrayView bytes, qsizetype maxBytes)
{
    return bytes.first(fitLength(bytes, maxBytes)).toByteArray();
}

QString cutTextToFit(QStringView text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    const char16_t *const first = begin16(text);
    const char16_t *p = first;
    const char16_t *const end = p + text.size();
    while (p < end) {
        const Piece piece = pieceAt(p, end);
        const qsizetype size = byteSize(piece.value);
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        p += piece.units;
    }
    return text.first(p - first).toString();
}

} // namespace cp932

#include "cp932.h"

#include "cp932_tables.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cp932 {

using namespace detail;

namespace {

char16_t escapeOf(unsigned char byte)
{
    return char16_t(kEscapeBase + byte);
}

// The length of the run of ASCII bytes at p (bytes below 80, which are
// their own characters), written to out as UTF-16. Blocks of 16 bytes are
// read and written whole; out must have room for 16 units wherever p has
// 16 bytes left.
[[gnu::always_inline]] inline qsizetype widenAscii(const unsigned char *p, const unsigned char *end,
                                                   char16_t *out)
{
    const unsigned char *const start = p;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, zero));
        const unsigned high = unsigned(_mm_movemask_epi8(block));
        if (high != 0)
            return p - start + std::countr_zero(high);
        p += 16;
        out += 16;
    }
#endif
    while (p < end && *p < 0x80)
        *out++ = *p++;
    return p - start;
}

// encode() reads its text in blocks of this many units.
constexpr int kBlock = 16;

enum class Block {
    Ascii,    // all ASCII, written
    Encoded,  // written, one or two bytes a unit
    Marked,   // holds a spelling marker: nothing written
    Unmapped, // written up to a unit that has no bytes of its own
};

// The unit that stands between lines in a text handed to encodeLines(),
// and the line ends written for it (as in kEncodeBytes: the first byte in
// the low half): one for every separator (step 0), or one each, in order
// (step 1), followed by one more that is never written, so that it can be
// read ahead without a branch.
struct Separator {
    char16_t unit = 0;
    const std::uint16_t *lineEnd = nullptr; // the next separator's
    std::ptrdiff_t step = 0;

    std::uint16_t take()
    {
        const std::uint16_t bytes = *lineEnd;
        lineEnd += step;
        return bytes;
    }
};

// The line end as kEncodeBytes holds two bytes: the first in the low half.
std::uint16_t lineEndValue(QByteArrayView lineEnd)
{
    Q_ASSERT(lineEnd.size() == 1 || lineEnd.size() == 2);
    const auto firstByte = static_cast<unsigned char>(lineEnd.front());
    const auto secondByte = static_cast<unsigned char>(lineEnd.size() == 2 ? lineEnd.back() : 0);
    return std::uint16_t(secondByte << 8 | firstByte);
}

// The kBlock units at p one at a time, each by a look-up, into out; where
// a unit has no bytes of its own, p is left at it. kSeparated: the block
// holds a separator, written as its line end.
template<bool kSeparated>
[[gnu::always_inline]] inline Block encodeUnits(const char16_t *&p, unsigned char *&out,
                                                Separator &separator)
{
    for (int i = 0; i < kBlock; ++i) {
        std::uint16_t bytes = kEncodeBytes[p[i]];
        if constexpr (kSeparated) {
            // Without a branch: the next line end is read either way.
            const bool atSeparator = p[i] == separator.unit;
            bytes = atSeparator ? *separator.lineEnd : bytes;
            separator.lineEnd += atSeparator ? separator.step : 0;
        }
        if (bytes == kEncodeBytesNone) [[unlikely]] {
            p += i;
            return Block::Unmapped;
        }
        // Two bytes are written either way; after a single byte the second
        // is written over by the next character.
        qToLittleEndian(bytes, out);
        out += bytes > 0xFF ? 2 : 1;
    }
    return Block::Encoded;
}

// Encodes the kBlock units at p (and looks at the one after them) into out,
// as far as no unit needs more than a look-up: where one does, p and out
// are left at it and the rest is for encode()'s careful loop. Writes at
// most two bytes a unit, and one byte past the last character written.
// kSeparated: the separator's unit is written as its line end.
template<bool kSeparated>
[[gnu::always_inline]] inline Block encodeBlock(const char16_t *&p, const char16_t *end,
                                                unsigned char *&out, Separator &separator)
{
    // Mixed blocks (lyrics) that hold no separator need no look for one.
    bool holdsSeparator = kSeparated;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8));
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), nonAscii), zero))
        == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(low, high));
        return Block::Ascii;
    }
    if constexpr (kSeparated) {
        // Command lines: ASCII and separators. The block is written whole,
        // then at each separator in turn its line end, and the units after
        // it again, as far as the line ends before have moved them (read
        // from the text, which must hold 16 more of them; what is written
        // past the block is written over later).
        const __m128i separators = _mm_set1_epi16(short(separator.unit));
        const auto ascii = unsigned(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(low, nonAscii), zero),
                                              _mm_cmpeq_epi16(_mm_and_si128(high, nonAscii), zero))));
        auto separatorAt = unsigned(_mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(low, separators), _mm_cmpeq_epi16(high, separators))));
        if ((ascii | separatorAt) == 0xFFFF && end - p >= 2 * kBlock) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(low, high));
            int shift = 0; // by the line ends of two bytes so far
            while (separatorAt != 0) {
                const int k = std::countr_zero(separatorAt);
                separatorAt &= separatorAt - 1;
                const std::uint16_t lineEnd = separator.take();
                qToLittleEndian(lineEnd, out + k + shift);
                shift += lineEnd > 0xFF ? 1 : 0;
                const __m128i afterLow = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k + 1));
                const __m128i afterHigh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k + 9));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k + 1 + shift),
                                 _mm_packus_epi16(afterLow, afterHigh));
            }
            out += kBlock + shift;
            return Block::Encoded;
        }
        holdsSeparator = separatorAt != 0;
    }
    // A marker (FE00, FE01) anywhere from the second unit to the one after
    // the block changes how the unit before it is written.
    const __m128i markerMask = _mm_set1_epi16(short(0xFFFE));
    const __m128i marker = _mm_set1_epi16(short(kSpellingMarkerBase));
    const __m128i nextLow = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
    const __m128i nextHigh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 9));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(nextLow, markerMask), marker),
                                       _mm_cmpeq_epi16(_mm_and_si128(nextHigh, markerMask), marker)))
        != 0)
        return Block::Marked;
#else
    static_assert(kSpellingMarkerCount == 2);
    for (int i = 1; i <= kBlock; ++i) {
        if ((p[i] & 0xFFFE) == kSpellingMarkerBase)
            return Block::Marked;
    }
#endif
    return holdsSeparator ? encodeUnits<true>(p, out, separator) : encodeUnits<false>(p, out, separator);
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


// The row of kPair for a lead byte (81-9F are rows 0-30, E0-FC rows
// 31-59), kLeadCount or more for any other byte: kLeadRow by arithmetic.
inline unsigned leadRow(unsigned char byte)
{
    return unsigned((byte ^ 0x20) - 0xA1) & 0xFFu;
}

// Decodes the character at p, whatever it is, into out (advanced past it)
// and returns the number of bytes read.
qsizetype decodeSpecial(const unsigned char *p, const unsigned char *end, char16_t *&out)
{
    const unsigned char byte = *p;
    const unsigned row = kLeadRow[byte];
    if (row == kNoRow || p + 1 == end) {
        *out++ = kSingle[byte]; // the escape of a lone lead byte
        return 1;
    }
    const char16_t ch = kPair[row * 256 + p[1]];
    if (ch > kPairSecond) {
        *out++ = ch;
        return 2;
    }
    if (ch == kPairSecond) {
        const SecondSpelling &spelling = secondSpellingOfBytes(std::uint16_t(byte << 8 | p[1]));
        *out++ = spelling.character;
        *out++ = spelling.marker;
        return 2;
    }
    if (ch == kPairEscaped) {
        *out++ = escapeOf(byte);
        *out++ = escapeOf(p[1]);
        return 2;
    }
    // No trail byte follows: it is read as a character of its own, so that
    // a stray lead byte before CR LF does not swallow it.
    *out++ = escapeOf(byte);
    return 1;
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
        // Scripts are mostly ASCII: commands, numbers, line ends. A run of
        // it is widened a block at a time; the block is written whole (out
        // never runs ahead of p, so it fits) and only its ASCII part kept.
        const qsizetype ascii = widenAscii(p, end, out);
        p += ascii;
        out += ascii;
        // Then every character up to the next run of ASCII; one or two
        // ASCII bytes between other characters (a "|" or "|_" in lyrics)
        // are taken here.
        while (p < end) {
            if (*p < 0x80) {
                if (end - p > 2 && (p[1] | p[2]) >= 0x80) {
                    *out++ = *p++;
                    continue;
                }
                break;
            }
            const unsigned row = kLeadRow[*p];
            if (row != kNoRow && p + 1 < end) {
                const char16_t ch = kPair[row * 256 + p[1]];
                if (ch > kPairSecond) [[likely]] {
                    *out++ = ch;
                    p += 2;
                    continue;
                }
            } else {
                *out++ = kSingle[*p]; // kana, or the escape of a lone lead byte
                ++p;
                continue;
            }
            p += decodeSpecial(p, end, out);
        }
    }
    result.truncate(out - first);
    return result;
}

namespace {

// encode() into a buffer with room for two bytes a unit, from p to `end`.
// kSeparated: the separator's unit is written as its line end. Leaves out
// after the bytes; true when a character was replaced by "?".
template<bool kSeparated>
bool encodeInto(const char16_t *p, const char16_t *const end, unsigned char *&out,
                Separator separator = {})
{
    bool anyReplaced = false;
    while (p < end) {
        // Blocks of 16 units: all ASCII (commands) narrowed at once; mixed
        // (lyrics) one unit at a time without branching on the kind of
        // each. A block is only read so when the unit after it is there
        // too, since a spelling marker there would belong to its last
        // character.
        const char16_t *carefulEnd = end;
        if (end - p > kBlock) {
            switch (encodeBlock<kSeparated>(p, end, out, separator)) {
            case Block::Ascii:
                p += kBlock;
                out += kBlock;
                continue;
            case Block::Encoded:
                p += kBlock;
                continue;
            case Block::Marked:
                carefulEnd = p + kBlock;
                break;
            case Block::Unmapped:
                carefulEnd = p + 1; // then blocks again from the unit after it
                break;
            }
        }
        // Spelling markers, surrogate pairs, what cannot be encoded, and
        // the last units: character by character.
        while (p < carefulEnd) {
            if (kSeparated && *p == separator.unit) {
                const std::uint16_t lineEnd = separator.take();
                qToLittleEndian(lineEnd, out);
                out += lineEnd > 0xFF ? 2 : 1;
                ++p;
                continue;
            }
            const Piece piece = pieceAt(p, end);
            if (piece.value >= kEncodeDoubleMin) {
                out[0] = static_cast<unsigned char>(piece.value >> 8);
                out[1] = static_cast<unsigned char>(piece.value);
                out += 2;
            } else if (piece.value != kEncodeNone) {
                *out++ = static_cast<unsigned char>(piece.value);
            } else {
                *out++ = '?';
                anyReplaced = true;
            }
            p += piece.units;
        }
    }
    return anyReplaced;
}

} // namespace

QByteArray encode(QStringView text, bool *replaced)
{
    // Every UTF-16 unit yields at most two bytes.
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(result.data());
    auto *const first = out;
    const bool anyReplaced = encodeInto<false>(begin16(text), begin16(text) + text.size(), out);
    result.truncate(out - first);
    if (replaced)
        *replaced = anyReplaced;
    return result;
}

namespace {

QByteArray encodeSeparated(QStringView text, Separator separator, bool *replaced)
{
    Q_ASSERT(separator.unit >= 0x80 && !canEncode(separator.unit) && !mayBeMarker(separator.unit)
             && !QChar::isSurrogate(separator.unit));
    // Every unit yields at most two bytes, a separator too.
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(result.data());
    auto *const first = out;
    const bool anyReplaced =
        encodeInto<true>(begin16(text), begin16(text) + text.size(), out, separator);
    result.truncate(out - first);
    if (replaced)
        *replaced = anyReplaced;
    return result;
}

} // namespace

QByteArray encodeLines(QStringView text, char16_t separator, QByteArrayView lineEnd,
                       bool *replaced)
{
    const std::uint16_t value = lineEndValue(lineEnd);
    return encodeSeparated(text, Separator{separator, &value, 0}, replaced);
}

QByteArray encodeLines(QStringView text, char16_t separator,
                       std::span<const QByteArrayView> lineEnds, bool *replaced)
{
    Q_ASSERT(qsizetype(lineEnds.size()) == text.count(QChar(separator)));
    std::vector<std::uint16_t> values;
    values.reserve(lineEnds.size() + 1);
    for (QByteArrayView lineEnd : lineEnds)
        values.push_back(lineEndValue(lineEnd));
    values.push_back(0); // read ahead, never written
    return encodeSeparated(text, Separator{separator, values.data(), 1}, replaced);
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

#include "cp932.h"

#include "cp932_tables.h"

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

} // namespace

bool isEscape(char16_t ch)
{
    return ch >= kEscapeBase && ch <= kEscapeBase + 0xFF;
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
        if (ch > kPairEscaped) {
            *out++ = ch;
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
        const char16_t ch = *p;
        if (ch < 0x80) {
            *out++ = static_cast<unsigned char>(ch);
            ++p;
            continue;
        }
        const std::uint16_t value = encodeValue(ch);
        if (value >= kEncodeDoubleMin) {
            *out++ = static_cast<unsigned char>(value >> 8);
            *out++ = static_cast<unsigned char>(value);
            ++p;
        } else if (value != kEncodeNone) {
            *out++ = static_cast<unsigned char>(value);
            ++p;
        } else {
            *out++ = '?';
            anyReplaced = true;
            p += isPairAt(p, end) ? 2 : 1;
        }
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
        if (canEncode(*p)) {
            result.append(QChar(*p));
            ++p;
        } else {
            result.append(u'?');
            p += isPairAt(p, end) ? 2 : 1;
        }
    }
    return result;
}

qsizetype encodedLength(QStringView text)
{
    qsizetype length = 0;
    const char16_t *p = begin16(text);
    const char16_t *const end = p + text.size();
    while (p < end) {
        const char16_t ch = *p;
        if (ch >= 0x80) {
            const std::uint16_t value = encodeValue(ch);
            if (value >= kEncodeDoubleMin)
                ++length;
            else if (value == kEncodeNone && isPairAt(p, end))
                ++p;
        }
        ++length;
        ++p;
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
        const std::uint16_t value = *p < 0x80 ? kEncodeSingle : encodeValue(*p);
        const qsizetype size = value >= kEncodeDoubleMin ? 2 : 1;
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        p += value == kEncodeNone && isPairAt(p, end) ? 2 : 1;
    }
    return text.first(p - first).toString();
}

} // namespace cp932

// Where a script's lines end, told once for the bytes as read, the text as
// decoded and the text control alike: a line ends at CR LF, at LF, or at a
// lone CR, just as QTextDocument splits a text into blocks. Everything that
// counts lines before the document holds them (the byte count, the reading,
// the line ends recorded at load) goes by this rule, so that their lines
// are the document's lines.
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <bit>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace narumo {

enum class LineEnd { CrLf = 0, Lf = 1, Cr = 2 };

constexpr int lineEndBytes(LineEnd lineEnd)
{
    return lineEnd == LineEnd::CrLf ? 2 : 1;
}

namespace detail {

// The first CR or LF at or after i, or size when there is none. SSE2 looks
// at 16 bytes or 8 UTF-16 units at once: most of a script is not line ends.
template <typename Unit> qsizetype nextCrOrLf(const Unit *text, qsizetype i, qsizetype size)
{
    using Code = std::make_unsigned_t<Unit>;
#if defined(__SSE2__)
    constexpr qsizetype kStep = 16 / sizeof(Unit);
    const auto set = [](char ch) {
        return sizeof(Unit) == 1 ? _mm_set1_epi8(ch) : _mm_set1_epi16(short(ch));
    };
    const __m128i cr = set('\r');
    const __m128i lf = set('\n');
    for (; i + kStep <= size; i += kStep) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i hits = sizeof(Unit) == 1
            ? _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))
            : _mm_or_si128(_mm_cmpeq_epi16(block, cr), _mm_cmpeq_epi16(block, lf));
        if (const auto mask = unsigned(_mm_movemask_epi8(hits)))
            return i + std::countr_zero(mask) / qsizetype(sizeof(Unit));
    }
#endif
    for (; i < size; ++i) {
        if (Code(text[i]) == Code('\r') || Code(text[i]) == Code('\n'))
            return i;
    }
    return size;
}

} // namespace detail

// Calls endedLine(start, length, lineEnd) for each line that a line end
// closes, in order (start and length in units of the text, the line end
// left out), and returns where the last line starts: the one that no line
// end closes, empty when the text ends with a line end.
template <typename Unit, typename EndedLine>
qsizetype splitLines(const Unit *text, qsizetype size, EndedLine endedLine)
{
    static_assert(sizeof(Unit) == 1 || sizeof(Unit) == 2);
    using Code = std::make_unsigned_t<Unit>;
    qsizetype start = 0;
    for (qsizetype i = detail::nextCrOrLf(text, 0, size); i < size;
         i = detail::nextCrOrLf(text, start, size)) {
        LineEnd lineEnd = LineEnd::Lf;
        if (Code(text[i]) == Code('\r'))
            lineEnd = i + 1 < size && Code(text[i + 1]) == Code('\n') ? LineEnd::CrLf : LineEnd::Cr;
        endedLine(start, i - start, lineEnd);
        start = i + lineEndBytes(lineEnd);
    }
    return start;
}

template <typename EndedLine> qsizetype splitLines(QByteArrayView bytes, EndedLine endedLine)
{
    return splitLines(bytes.data(), bytes.size(), endedLine);
}

template <typename EndedLine> qsizetype splitLines(QStringView text, EndedLine endedLine)
{
    return splitLines(text.utf16(), text.size(), endedLine);
}

} // namespace narumo

// Where a script's lines end, told once for the bytes as read, the text as
// decoded and the text control alike: a line ends at CR LF, at LF, or at a
// lone CR, just as QTextDocument splits a text into blocks. Everything that
// counts lines before the document holds them (the byte count, the reading,
// the line ends recorded at load) goes by this rule, so that their lines
// are the document's lines.
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <type_traits>

namespace narumo {

enum class LineEnd { CrLf = 0, Lf = 1, Cr = 2 };

constexpr int lineEndBytes(LineEnd lineEnd)
{
    return lineEnd == LineEnd::CrLf ? 2 : 1;
}

// Calls endedLine(start, length, lineEnd) for each line that a line end
// closes, in order (start and length in units of the text, the line end
// left out), and returns where the last line starts: the one that no line
// end closes, empty when the text ends with a line end.
template <typename Unit, typename EndedLine>
qsizetype splitLines(const Unit *text, qsizetype size, EndedLine endedLine)
{
    using Code = std::make_unsigned_t<Unit>;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto unit = Code(text[i]);
        // Most units lie above CR: one test passes them by.
        if (unit > Code('\r') || (unit != Code('\r') && unit != Code('\n')))
            continue;
        LineEnd lineEnd = LineEnd::Lf;
        if (unit == Code('\r'))
            lineEnd = i + 1 < size && Code(text[i + 1]) == Code('\n') ? LineEnd::CrLf : LineEnd::Cr;
        endedLine(start, i - start, lineEnd);
        i += lineEnd == LineEnd::CrLf ? 1 : 0;
        start = i + 1;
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

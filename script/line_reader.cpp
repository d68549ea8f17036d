#include "line_reader.h"

#include "command_parser.h"
#include "number_reading.h"
#include "piece_text.h"
#include "problem_sink.h"
#include "text_line_checks.h"

#include <algorithm>

namespace script {
namespace {

constexpr char kEndOfScript = '\x1A';
constexpr unsigned char kTextStopByte = 0xA0;
// A line split to fit needs ";" (so that its first half takes no step of
// its own) and a CR LF.
constexpr qsizetype kSplitBytes = 3;

qsizetype lineEndBytes(LineEnd end)
{
    switch (end) {
    case LineEnd::None:
        return 0;
    case LineEnd::Lf:
    case LineEnd::Cr:
        return 1;
    case LineEnd::CrLf:
        return 2;
    }
    return 0;
}

LineKind kindOf(QByteArrayView content)
{
    if (content.isEmpty())
        return LineKind::Blank;
    if (content[0] == '@' || content[0] == '^')
        return LineKind::Command;
    for (char c : content) {
        if (!isBlank(c))
            return LineKind::Text;
    }
    return LineKind::Blank;
}

class LineReader {
public:
    LineReader(QByteArrayView line, int lineNumber, LineEnd lineEnd) : m_line(line), m_lineNumber(lineNumber)
    {
        m_reading.lineEnd = lineEnd;
    }

    LineReading read()
    {
        const qsizetype end = m_line.indexOf(kEndOfScript);
        m_reading.endsScript = end >= 0;
        m_reading.bytesAfterEnd = end >= 0 && end + 1 < m_line.size();
        m_reading.length = end >= 0 ? end : m_line.size();
        // A ^Z is read before the line end, which is never reached.
        const qsizetype endBytes = m_reading.endsScript ? 0 : lineEndBytes(m_reading.lineEnd);
        const qsizetype total = m_reading.length + endBytes;
        if (total <= kPlayerLineBytes) {
            const QByteArrayView content = m_line.first(m_reading.length);
            m_reading.kind = kindOf(content);
            if (total > 0)
                readPiece(Piece{{0, m_reading.length}, m_reading.kind}, 0);
        } else {
            cut(total, endBytes);
        }
        if (std::any_of(m_reading.cutPieces.begin(), m_reading.cutPieces.end(),
                        [](const Piece &piece) { return piece.strayCr; }))
            keepWithinLine();
        reportLoneCarriageReturns();
        reportTextStop();
        std::stable_sort(m_reading.problems.begin(), m_reading.problems.end(),
                         [](const Problem &a, const Problem &b) { return a.range.begin < b.range.begin; });
        return std::move(m_reading);
    }

private:
    void cut(qsizetype total, qsizetype endBytes)
    {
        const qsizetype length = m_reading.length;
        for (qsizetype start = 0; start < total; start += kPlayerLineBytes) {
            const qsizetype end = std::min(start + kPlayerLineBytes, total);
            Piece piece;
            piece.range = {std::min(start, length), std::min(end, length)};
            piece.strayCr = endBytes == 2 && end == length + 1;
            piece.cut = end < total;
            piece.kind = kindOf(m_line.sliced(piece.range.begin, piece.range.length()));
            m_reading.cutPieces.append(piece);
        }
        m_reading.kind = m_reading.cutPieces.first().kind;
        for (qsizetype index = 0; index < m_reading.cutPieces.size(); ++index)
            readPiece(m_reading.cutPieces[index], int(index));
        reportCut(total);
    }

    void readPiece(const Piece &piece, int index)
    {
        QByteArray withCr;
        QByteArrayView bytes = m_line.sliced(piece.range.begin, piece.range.length());
        if (piece.strayCr) {
            withCr = bytes.toByteArray() + '\r';
            bytes = withCr;
        }
        // Past the cut, what a piece holds is the cut's doing: it is told
        // once, on the line.
        const PieceBytes bytesOf{bytes, piece.range.begin, index, !piece.cut, index == 0};
        if (piece.kind == LineKind::Command) {
            readCommandPiece(bytesOf, m_lineNumber, m_reading);
            return;
        }
        ProblemSink sink(m_reading.problems, m_lineNumber);
        if (!bytesOf.reportProblems) {
            readLyricMarks(bytesOf, m_reading.lyricMarks, nullptr, nullptr);
            return;
        }
        readLyricMarks(bytesOf, m_reading.lyricMarks, &m_reading.lyricSpans, &sink);
        checkTextPiece(bytesOf, sink);
    }

    // A piece that ends in the CR of the line end reads that CR as part of
    // its last argument or comment; the line's positions stop before it.
    void keepWithinLine()
    {
        const qsizetype end = m_reading.length;
        const auto clamp = [end](ByteRange &range) {
            range.begin = std::min(range.begin, end);
            range.end = std::min(range.end, end);
        };
        for (Command &command : m_reading.commands) {
            clamp(command.range);
            clamp(command.nameRange);
            for (Argument &argument : command.arguments)
                clamp(argument.range);
        }
        for (Problem &problem : m_reading.problems) {
            clamp(problem.range);
            if (problem.fix)
                clamp(problem.fix->range);
        }
        LyricMarkSpans &spans = m_reading.lyricSpans;
        for (std::int32_t *position : {&spans.marksBegin, &spans.marksEnd, &spans.openBegin, &spans.openEnd})
            *position = std::int32_t(std::min<qsizetype>(*position, end));
    }

    // A CR without its LF is a line end to the editor, as to any text
    // control, but not to a player: it goes to the screen as a return to
    // the row's start, so what follows overwrites the line.
    void reportLoneCarriageReturns()
    {
        const QByteArrayView content = m_line.first(m_reading.length);
        const bool command = m_reading.kind == LineKind::Command;
        const QString message =
            command ? QStringLiteral("CR だけの改行はプレーヤーには改行にならず、後ろもこの行の続きとして"
                                     "読まれるため、そこにあるコマンドや文字は働きません。CR LF の改行にします。")
                    : QStringLiteral("CR だけの改行はプレーヤーには改行にならず、同じ行の頭に戻って、後ろの"
                                     "文字で前の文字を上書きします。CR LF の改行にします。");
        ProblemSink sink(m_reading.problems, m_lineNumber);
        const QString label = QStringLiteral("CR LF の改行にする");
        for (qsizetype cr = content.indexOf('\r'); cr >= 0; cr = content.indexOf('\r', cr + 1))
            sink.note({cr, cr + 1}, ProblemKind::LoneCarriageReturn, message, Fix{{cr, cr + 1}, "\r\n", label});
        // Ended so in the editor: the fix takes the line end itself, the
        // one byte after the line's own.
        const qsizetype end = m_reading.length;
        if (m_reading.lineEnd == LineEnd::Cr && !m_reading.endsScript)
            sink.note({end, end}, ProblemKind::LoneCarriageReturn, message, Fix{{end, end + 1}, "\r\n", label});
    }

    // A text piece whose first byte is A0 (the second half of a character
    // such as "あ", 82 A0, cut off by the 254-byte limit, or the byte on a
    // line alone) makes the player show no text at all from there on.
    void reportTextStop()
    {
        for (int index = 0; index < m_reading.pieceCount(); ++index) {
            const Piece piece = m_reading.piece(index);
            if (piece.kind != LineKind::Text || static_cast<unsigned char>(m_line[piece.range.begin]) != kTextStopByte)
                continue;
            std::optional<Fix> fix;
            if (index > 0)
                fix = splitBefore(piece.range.begin);
            ProblemSink(m_reading.problems, m_lineNumber)
                .error({piece.range.begin, piece.range.begin + 1}, ProblemKind::TextStops,
                       index > 0 ? QStringLiteral("254 バイトで切られた続きがバイト A0 で始まるため、プレーヤーは"
                                                  "ここから後、スクリプトの終わりまで文字を表示しなくなります"
                                                  "（グラフィックは続きます）。")
                                 : QStringLiteral("行がバイト A0 で始まるため、プレーヤーはここから後、スクリプトの"
                                                  "終わりまで文字を表示しなくなります（グラフィックは続きます）。"),
                       fix);
            return;
        }
    }

    // Splits a text line at a character's start early enough that the
    // first part, with the ";" that joins the next line to it, is read
    // whole: the player shows the same text without the cut.
    std::optional<Fix> splitBefore(qsizetype limit) const
    {
        qsizetype split = 0;
        for (qsizetype pos = 0; pos < limit && pos + kSplitBytes <= kPlayerLineBytes; pos = nextChar(m_line, pos))
            split = pos;
        if (split == 0)
            return std::nullopt;
        return Fix{{split, split}, ";\r\n", QStringLiteral("ここで行を分ける")};
    }

    void reportCut(qsizetype total)
    {
        std::optional<Fix> fix;
        if (m_reading.kind == LineKind::Command) {
            // Before the first command that does not fit whole.
            for (const Command &command : m_reading.commands) {
                if (command.range.end + kSplitBytes <= kPlayerLineBytes)
                    continue;
                if (command.range.begin > 0 && command.range.begin + kSplitBytes <= kPlayerLineBytes)
                    fix = Fix{{command.range.begin, command.range.begin}, ";\r\n", QStringLiteral("ここで行を分ける")};
                break;
            }
        }
        // What lies past the first cut; where the cut falls in the line end,
        // the line's last byte.
        const qsizetype length = m_reading.length;
        const ByteRange range{std::min(kPlayerLineBytes, std::max<qsizetype>(length - 1, 0)), length};
        ProblemSink(m_reading.problems, m_lineNumber)
            .error(range, ProblemKind::LineTooLong,
                   QStringLiteral("この行は改行を含めて %1 バイトあり、プレーヤーが一度に読む 254 バイトを"
                                  "超えます。254 バイトごとに切られ、続きは別の行として読まれます。")
                       .arg(total),
                   fix);
    }

    QByteArrayView m_line;
    int m_lineNumber;
    LineReading m_reading;
};

} // namespace

int pieceCountOf(qsizetype length, bool endsScript, LineEnd lineEnd, const QList<Piece> &cutPieces)
{
    if (!cutPieces.isEmpty())
        return int(cutPieces.size());
    return length > 0 || (!endsScript && lineEnd != LineEnd::None) ? 1 : 0;
}

int LineReading::pieceCount() const
{
    return pieceCountOf(length, endsScript, lineEnd, cutPieces);
}

Piece LineReading::piece(int index) const
{
    if (!cutPieces.isEmpty())
        return cutPieces[index];
    return Piece{{0, length}, kind};
}

LineReading readLine(QByteArrayView line, int lineNumber, LineEnd lineEnd)
{
    return LineReader(line, lineNumber, lineEnd).read();
}

} // namespace script

#include "text_line_checks.h"

#include "cp932.h"
#include "number_reading.h"

namespace script {
namespace {

bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

qsizetype nextChar(QByteArrayView bytes, qsizetype pos)
{
    if (cp932::isLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size() &&
        isTrailByte(static_cast<unsigned char>(bytes[pos + 1])))
        return pos + 2;
    return pos + 1;
}

// The end of the known command name after the "@" at `at`, or -1.
qsizetype knownNameEnd(QByteArrayView bytes, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < bytes.size() && isAsciiLetter(bytes[end]))
        ++end;
    if (end == at + 1 || !findCommand(bytes.sliced(at + 1, end - at - 1), false))
        return -1;
    return end;
}

qsizetype skipBlanks(QByteArrayView bytes, qsizetype pos)
{
    while (pos < bytes.size()) {
        if (isBlank(bytes[pos]))
            ++pos;
        else if (isFullWidthBlankAt(bytes, pos))
            pos += 2;
        else
            break;
    }
    return pos;
}

// The full-width vertical bar "｜".
constexpr unsigned char kFullWidthBarLead = 0x81;
constexpr unsigned char kFullWidthBarTrail = 0x62;

} // namespace

void checkTextPiece(const PieceBytes &piece, ProblemSink &sink)
{
    const QByteArrayView bytes = piece.bytes;
    const auto inLine = [&piece](qsizetype begin, qsizetype end) {
        return ByteRange{piece.offset + begin, piece.offset + end};
    };
    const auto name = [&bytes](qsizetype at, qsizetype end) {
        return QString::fromLatin1(bytes.sliced(at, end - at));
    };

    const qsizetype first = skipBlanks(bytes, 0);
    if (first > 0 && first < bytes.size() && bytes[first] == '@') {
        if (const qsizetype end = knownNameEnd(bytes, first); end >= 0)
            sink.error(inLine(0, end), ProblemKind::BlankBeforeCommand,
                       QStringLiteral("行頭が「@」でないため、この行は文字として表示されます。"),
                       removal(inLine(0, first), QStringLiteral("行頭の空白を削除")));
    } else if (!bytes.isEmpty() && bytes[0] == ';') {
        const qsizetype at = skipBlanks(bytes, 1);
        if (at < bytes.size() && bytes[at] == '@') {
            if (const qsizetype end = knownNameEnd(bytes, at); end >= 0)
                sink.error(inLine(0, end), ProblemKind::CommentedOut,
                           QStringLiteral("「;」では注釈にならないため、この行は文字として表示されます。"
                                          "コマンドを止めるには @rem を使います。"),
                           Fix{inLine(0, at), "@rem ", QStringLiteral("@rem で注釈にする")});
        }
    } else {
        for (qsizetype pos = 0; pos < bytes.size(); pos = nextChar(bytes, pos)) {
            if (bytes[pos] != '@')
                continue;
            const qsizetype end = knownNameEnd(bytes, pos);
            if (end >= 0 && end < bytes.size() && bytes[end] == '(') {
                sink.error(inLine(pos, end), ProblemKind::CommandOnTextLine,
                           QStringLiteral("行頭が「@」でないため、「%1」は実行されず、文字として表示されます。")
                               .arg(name(pos, end)));
                break;
            }
        }
    }

    if (piece.endsLine && !bytes.isEmpty() && bytes.back() == ';') {
        const qsizetype end = bytes.size();
        sink.note(inLine(end - 1, end), ProblemKind::TextJoinsNextLine,
                  QStringLiteral("行末の「;」は表示されず、次の行がこの行に続けて表示されます。"),
                  Fix{inLine(end, end), " ", QStringLiteral("「;」を表示して改行する")});
    }
}

void collectDisplayModeNotes(const PieceBytes &piece, ProblemSink &sink)
{
    const QByteArrayView bytes = piece.bytes;
    const auto isWordByte = [&bytes](qsizetype pos) {
        return pos >= 0 && pos < bytes.size() && (isAsciiLetter(bytes[pos]) || isDigit(bytes[pos]));
    };
    qsizetype firstMark = -1, lastMark = -1, lastBar = -1, bars = 0;
    qsizetype firstWide = -1, lastWide = -1;
    for (qsizetype pos = 0; pos < bytes.size(); pos = nextChar(bytes, pos)) {
        const char c = bytes[pos];
        // "file_name" is no lyric: an "_" inside a word is not counted.
        const bool mark = c == '|' || (c == '_' && !(isWordByte(pos - 1) && isWordByte(pos + 1)));
        if (mark) {
            firstMark = firstMark < 0 ? pos : firstMark;
            lastMark = pos;
        }
        if (c == '|') {
            ++bars;
            lastBar = pos;
        }
        if (static_cast<unsigned char>(c) == kFullWidthBarLead && pos + 1 < bytes.size() &&
            static_cast<unsigned char>(bytes[pos + 1]) == kFullWidthBarTrail) {
            firstWide = firstWide < 0 ? pos : firstWide;
            lastWide = pos;
        }
    }
    const auto inLine = [&piece](qsizetype begin, qsizetype end) {
        return ByteRange{piece.offset + begin, piece.offset + end};
    };
    if (firstMark >= 0)
        sink.note(inLine(firstMark, lastMark + 1), ProblemKind::LyricMarksInLineMode,
                  QStringLiteral("行単位の表示のため、「|」と「_」は歌詞の区切りにならず、そのまま表示されます。"
                                 "文字単位で表示するには @wmode の 2 番目の引数を 1 にします。"));
    if (bars % 2 == 1)
        sink.note(inLine(lastBar, bytes.size()), ProblemKind::OpenLyricBar,
                  QStringLiteral("「|」が閉じられていないため、行末までがまとめて表示されます。"));
    if (firstWide >= 0) {
        QByteArray half;
        for (qsizetype pos = firstWide; pos < lastWide + 2;) {
            const qsizetype next = nextChar(bytes, pos);
            const bool wide = static_cast<unsigned char>(bytes[pos]) == kFullWidthBarLead && next == pos + 2 &&
                              static_cast<unsigned char>(bytes[pos + 1]) == kFullWidthBarTrail;
            half += wide ? QByteArrayView("|") : bytes.sliced(pos, next - pos);
            pos = next;
        }
        sink.note(inLine(firstWide, lastWide + 2), ProblemKind::FullWidthLyricBar,
                  QStringLiteral("全角の「｜」は歌詞の区切りにならず、そのまま表示されます。"),
                  Fix{inLine(firstWide, lastWide + 2), half, QStringLiteral("半角の「|」にする")});
    }
}

void collectLyricMarks(const PieceBytes &piece, QList<qsizetype> &marks)
{
    const QByteArrayView bytes = piece.bytes;
    for (qsizetype pos = 0; pos < bytes.size(); pos = nextChar(bytes, pos)) {
        if (bytes[pos] == '|' || bytes[pos] == '_')
            marks.append(piece.offset + pos);
    }
}

} // namespace script

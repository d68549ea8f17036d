/*
 * Checks a text piece of a line for writing that looks like a command or a remark but that a
 * player shows as text, and finds the piece's lyric marks. checkTextPiece reports blanks before a
 * known command, a leading ";" taken for a comment, a known command with "(" inside the text, and
 * a final ";" that joins the next line, each with one edit. readLyricMarks records every "|" and
 * "_" position; when given spans and a sink, it also fills the spans of marks and of an unclosed
 * group and notes full-width bars. The "@" search and the mark scan step by cp932 characters, so a
 * trail byte equal to "@", "|" or "_" is never taken for one.
 */
#include "text_line_checks.h"

#include "piece_text.h"

namespace script {
namespace {

// The end of the known command name after the "@" at `at`, or -1.
qsizetype knownNameEnd(QByteArrayView bytes, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < bytes.size() && isAsciiLetter(bytes[end]))
        ++end;
    // The name is the run of ASCII letters right after "@"; an empty name, or one that findCommand
    // does not know, gives -1, so an "@" followed by anything else is never reported.
    if (end == at + 1 || !findCommand(bytes.sliced(at + 1, end - at - 1), false))
        return -1;
    return end;
}

// Skips ASCII and full-width blanks alike; a full-width blank takes two bytes.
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
    // Adds the piece's offset, because every reported range and fix is given in line positions.
    const auto inLine = [&piece](qsizetype begin, qsizetype end) {
        return ByteRange{piece.offset + begin, piece.offset + end};
    };
    const auto name = [&bytes](qsizetype at, qsizetype end) {
        return QString::fromLatin1(bytes.sliced(at, end - at));
    };

    // Example: "  @gcls(1)" gives first = 2 and a name end of 7, so bytes 0 to 7 are marked and
    // the fix removes bytes 0 to 2. When no blank leads, first is 0 and the later branches take
    // the line.
    const qsizetype first = skipBlanks(bytes, 0);
    if (first > 0 && first < bytes.size() && bytes[first] == '@') {
        if (const qsizetype end = knownNameEnd(bytes, first); end >= 0)
            sink.error(inLine(0, end), ProblemKind::BlankBeforeCommand,
                       QStringLiteral("行頭が「@」でないため、この行は文字として表示されます。"),
                       removal(inLine(0, first), QStringLiteral("行頭の空白を削除")));
    } else if (!bytes.isEmpty() && bytes[0] == ';') {
        // Blanks after ";" are skipped, so in "; @gcls(1)" the name is found at 2; the fix
        // replaces bytes 0 to 2 with "@rem ", giving "@rem @gcls(1)".
        const qsizetype at = skipBlanks(bytes, 1);
        const qsizetype end = at < bytes.size() && bytes[at] == '@' ? knownNameEnd(bytes, at) : -1;
        const Fix toRemark{inLine(0, at), "@rem ", QStringLiteral("@rem で注釈にする")};
        // Without a known command, the note is given only when something other than blanks follows
        // and that rest is not a single further ";", so ";" and ";;" lines get no note.
        if (end >= 0)
            sink.error(inLine(0, end), ProblemKind::CommentedOut,
                       QStringLiteral("「;」では注釈にならないため、この行は文字として表示されます。"
                                      "コマンドを止めるには @rem を使います。"),
                       toRemark);
        else if (!trimmed(bytes.sliced(1)).isEmpty() && bytes.sliced(1) != ";")
            sink.note(inLine(0, 1), ProblemKind::SemicolonTextLine,
                      QStringLiteral("「;」で始まる行は注釈にならず、歌詞の文字として表示され、この行の分だけ"
                                     "時間も進みます。表示しない注釈は @rem で書きます。"),
                      toRemark);
    } else if (bytes.indexOf('@') >= 0) {
        // Only the first "@" whose known name is followed directly by "(" is reported; the break
        // leaves any later one on the piece unreported.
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

    // Only the piece that ends the line can join it to the next one; the fix inserts a blank in an
    // empty range at the end, so the ";" is no longer the line's last byte.
    if (piece.endsLine && !bytes.isEmpty() && bytes.back() == ';') {
        const qsizetype end = bytes.size();
        sink.note(inLine(end - 1, end), ProblemKind::TextJoinsNextLine,
                  QStringLiteral("行末の「;」は表示されず、次の行がこの行に続けて表示されます。"),
                  Fix{inLine(end, end), " ", QStringLiteral("「;」を表示して改行する")});
    }
}

void readLyricMarks(const PieceBytes &piece, QList<qsizetype> &marks, LyricMarkSpans *spans,
                    ProblemSink *sink)
{
    const QByteArrayView bytes = piece.bytes;
    // The bounds check lets an "_" at either end of the piece count as a mark.
    const auto isWordByte = [&bytes](qsizetype pos) {
        return pos >= 0 && pos < bytes.size() && (isAsciiLetter(bytes[pos]) || isDigit(bytes[pos]));
    };
    // The check next == pos + 2 makes sure the two bytes were read as one character.
    const auto isWideBar = [&bytes](qsizetype pos, qsizetype next) {
        return next == pos + 2 && static_cast<unsigned char>(bytes[pos]) == kFullWidthBarLead &&
               static_cast<unsigned char>(bytes[pos + 1]) == kFullWidthBarTrail;
    };
    // The mark span leaves out an "_" inside a word, while bars counts only "|" and decides
    // whether a group stays open.
    qsizetype firstMark = -1, lastMark = -1, lastBar = -1, bars = 0;
    qsizetype firstWide = -1, lastWide = -1, wideBars = 0;
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype next = nextChar(bytes, pos);
        const char c = bytes[pos];
        if (c == '|' || c == '_') {
            marks.append(piece.offset + pos);
            // "file_name" is no lyric: an "_" inside a word is not counted.
            if (c == '|' || !(isWordByte(pos - 1) && isWordByte(pos + 1))) {
                firstMark = firstMark < 0 ? pos : firstMark;
                lastMark = pos;
            }
            if (c == '|') {
                ++bars;
                lastBar = pos;
            }
        } else if (isWideBar(pos, next)) {
            firstWide = firstWide < 0 ? pos : firstWide;
            lastWide = pos;
            ++wideBars;
        }
        pos = next;
    }
    // Without spans and a sink, only the positions in marks are wanted.
    if (!spans || !sink)
        return;
    // The piece is recorded even when it holds no marks.
    spans->piece = piece.index;
    if (firstMark >= 0) {
        spans->marksBegin = std::int32_t(piece.offset + firstMark);
        spans->marksEnd = std::int32_t(piece.offset + lastMark + 1);
    }
    // An odd count leaves the last "|" unclosed: in "a|b|c|d" the third bar opens a group that
    // runs to the piece's end.
    if (bars % 2 == 1) {
        spans->openBegin = std::int32_t(piece.offset + lastBar);
        spans->openEnd = std::int32_t(piece.offset + bytes.size());
    }
    // A single "｜" is as likely a character as a mark.
    if (wideBars >= 2) {
        // The replacement copies the bytes from the first to the last wide bar and turns each wide
        // bar into "|": "｜あ｜" (six bytes) becomes "|あ|" (four bytes).
        QByteArray half;
        for (qsizetype pos = firstWide; pos < lastWide + 2;) {
            const qsizetype next = nextChar(bytes, pos);
            half += isWideBar(pos, next) ? QByteArrayView("|") : bytes.sliced(pos, next - pos);
            pos = next;
        }
        // Adding 2 to lastWide takes in the last bar's second byte.
        const ByteRange range{piece.offset + firstWide, piece.offset + lastWide + 2};
        sink->note(range, ProblemKind::FullWidthLyricBar,
                   QStringLiteral("全角の「｜」は歌詞の区切りにならず、そのまま表示されます。"),
                   Fix{range, half, QStringLiteral("半角の「|」にする")});
    }
}

} // namespace script

/*
 * Reports what a player does with a marker that starts no command as written, and with the text
 * after a command. Each check works on one piece, in positions relative to the piece, and turns
 * them into line positions through inLine before handing a problem, often with a Fix, to the sink.
 * reportNameless tries its cases in order (a doubled marker, a blank before a known name,
 * full-width letters, a hidden line) and stops at the first that applies. checkComment reports
 * only the first command found inside a comment, and otherwise at most one note on the comment
 * text.
 */
#include "marker_checks.h"

#include "piece_text.h"

namespace script {
namespace {

bool isMarker(char c)
{
    return c == '@' || c == '^';
}

bool startsKnownName(QByteArrayView bytes, qsizetype pos)
{
    // No letters at `pos` gives false without a lookup.
    const qsizetype end = lettersEnd(bytes, pos);
    return end > pos && findCommand(bytes.sliced(pos, end - pos), false);
}

// Full-width Latin letters (82 60-79, 82 81-9A) from `pos`, as ASCII.
QByteArray fullWidthLetters(QByteArrayView bytes, qsizetype pos, qsizetype *end)
{
    QByteArray ascii;
    // Each step needs both bytes of a pair, so a lone 82 at the end stops the loop. The first pair
    // outside both ranges stops it too: 82 60 82 81 gives "Aa".
    while (pos + 1 < bytes.size() && static_cast<unsigned char>(bytes[pos]) == 0x82) {
        const auto trail = static_cast<unsigned char>(bytes[pos + 1]);
        if (trail >= 0x60 && trail <= 0x79)
            ascii += char('A' + trail - 0x60);
        else if (trail >= 0x81 && trail <= 0x9A)
            ascii += char('a' + trail - 0x81);
        else
            break;
        pos += 2;
    }
    *end = pos;
    return ascii;
}

// The name in the case it was typed in: "COLOR" for "COLOUR", "color"
// for "colour".
QByteArray inCaseOf(QByteArrayView typed, const char *name)
{
    const QByteArray upper(name);
    // Only typing that is all upper case keeps the upper form; mixed case such as "Colour" gives
    // "color".
    return typed.toByteArray() == typed.toByteArray().toUpper() ? upper : upper.toLower();
}

ByteRange inLine(const PieceBytes &piece, qsizetype begin, qsizetype end)
{
    return {piece.offset + begin, piece.offset + end};
}

// "^_^ smile": a line that looks like text, taken for a command;
// "@2番の歌詞": a remark to the player, as the author may well mean it.
void reportHiddenLine(const PieceBytes &piece, qsizetype at, ProblemSink &sink)
{
    const QByteArrayView bytes = piece.bytes;
    // Only a marker at the piece's first byte with something other than blanks after it hides the
    // line; a lone "@" or "@ " is reported nowhere here.
    if (at != 0 || trimmed(bytes.sliced(1)).isEmpty())
        return;
    if (bytes[0] == '^')
        sink.error(inLine(piece, 0, bytes.size()), ProblemKind::HiddenLine,
                   QStringLiteral("行頭の「^」は拡張コマンドの印として読まれるため、この行は表示されません。"));
    else
        sink.note(inLine(piece, 0, bytes.size()), ProblemKind::RemarkLine,
                  QStringLiteral("「@」の後にコマンド名（半角英字）がないため、この行はプレーヤーへの注釈として"
                                 "読まれ、表示されません。"));
}

// The text of a comment as far as it shows: a CR of the line end cut off
// by the 254-byte limit is no text.
QByteArrayView commentText(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && (isBlank(bytes.back()) || bytes.back() == '\r'))
        bytes.chop(1);
    return bytes;
}

} // namespace

void reportUnknownName(const PieceBytes &piece, const Command &command, qsizetype at, qsizetype nameEnd,
                       ProblemSink &sink)
{
    const QString name = QString::fromLatin1(command.name);
    const ByteRange marker = inLine(piece, at, at + 1);
    // A name that exists under the other marker gets a fix that swaps the single marker byte at
    // `at`.
    if (isNameOfOtherKind(command.name, command.extension)) {
        if (command.extension)
            sink.error(command.nameRange, ProblemKind::WrongMarker,
                       QStringLiteral("拡張コマンドに「^%1」はないため、読み飛ばされます。").arg(name),
                       Fix{marker, "@", QStringLiteral("「@」にする")});
        else
            sink.error(command.nameRange, ProblemKind::WrongMarker,
                       QStringLiteral("拡張コマンドは「^」で始まるため、「@%1」は読み飛ばされます。").arg(name),
                       Fix{marker, "^", QStringLiteral("「^」にする")});
        return;
    }
    if (command.extension) {
        // An unknown extension at the piece's start hides the whole line rather than being skipped
        // alone.
        if (at == 0)
            sink.error(command.nameRange, ProblemKind::HiddenLine,
                       QStringLiteral("行頭の「^」は拡張コマンドの印として読まれ、「^%1」はないため、"
                                      "この行は表示されません。").arg(name));
        else
            sink.error(command.nameRange, ProblemKind::UnknownCommand,
                       QStringLiteral("拡張コマンドに「^%1」はないため、読み飛ばされます。").arg(name));
        return;
    }
    std::optional<Fix> fix;
    // The fix replaces only the name's bytes, from after the marker to `nameEnd`, with the nearest
    // known name in the case it was typed in.
    if (const CommandDefinition *nearest = nearestCommand(command.name)) {
        const QByteArray replacement = inCaseOf(command.name, nearest->name);
        fix = Fix{inLine(piece, at + 1, nameEnd), replacement,
                  QStringLiteral("「@%1」に直す").arg(QString::fromLatin1(replacement))};
    }
    const QString message =
        beginsNoCommand(command.name[0])
            ? QStringLiteral("「@%1」というコマンドはないため、読み飛ばされます。").arg(name)
            : QStringLiteral("「@%1」というコマンドはありません。プレーヤーによっては読み飛ばさず、"
                             "頭文字の同じ別のコマンドとして実行します。").arg(name);
    sink.error(command.nameRange, ProblemKind::UnknownCommand, message, fix);
}

void reportNameless(const PieceBytes &piece, qsizetype at, qsizetype next, ProblemSink &sink)
{
    const QByteArrayView bytes = piece.bytes;
    const qsizetype pos = at + 1;
    if (pos == bytes.size())
        return; // a lone "@" at the end does nothing
    const QString marker = QString(QChar::fromLatin1(bytes[at]));
    // A doubled marker is reported only when a known name follows the second one; the fix removes
    // the first.
    if (isMarker(bytes[pos])) {
        if (startsKnownName(bytes, pos + 1))
            sink.error(inLine(piece, at, lettersEnd(bytes, pos + 1)), ProblemKind::BlankAfterAt,
                       QStringLiteral("「%1」が重なっているため、この行のここから後は読まれません。").arg(marker),
                       removal(inLine(piece, at, at + 1), QStringLiteral("重なった印を削除")));
        return;
    }
    const bool blank = isBlank(bytes[pos]) || isFullWidthBlankAt(bytes, pos);
    // The blank may be ASCII or the full-width pair; the removal covers everything from after the
    // marker up to `next`.
    if (blank && startsKnownName(bytes, next)) {
        sink.error(inLine(piece, at, lettersEnd(bytes, next)), ProblemKind::BlankAfterAt,
                   QStringLiteral("「%1」の直後に空白があるため、この行のここから後は読まれません。").arg(marker),
                   removal(inLine(piece, pos, next), QStringLiteral("空白を削除")));
        return;
    }
    qsizetype end = pos;
    const QByteArray ascii = fullWidthLetters(bytes, pos, &end);
    // The letters are looked up under the marker actually written, and the fix writes their ASCII
    // form over the full-width bytes.
    if (!ascii.isEmpty() && findCommand(ascii, bytes[at] == '^')) {
        sink.error(inLine(piece, at, end), ProblemKind::FullWidthName,
                   QStringLiteral("コマンド名が全角文字のため、この行のここから後は読まれません。"),
                   Fix{inLine(piece, pos, end), ascii, QStringLiteral("半角にする")});
        return;
    }
    reportHiddenLine(piece, at, sink);
}

void checkComment(const PieceBytes &piece, const Command &command, qsizetype after, qsizetype pos,
                  ProblemSink &sink)
{
    const QByteArrayView bytes = piece.bytes;
    for (qsizetype at = pos; at < bytes.size(); at = nextChar(bytes, at)) {
        if (bytes[at] != '@')
            continue;
        const qsizetype end = lettersEnd(bytes, at + 1);
        // Only an "@" whose known name is followed directly by "(" counts, and the first one found
        // ends the check, so the comment note below is not given as well.
        if (end < bytes.size() && bytes[end] == '(' && startsKnownName(bytes, at + 1)) {
            sink.error(inLine(piece, at, end), ProblemKind::CommandInComment,
                       QStringLiteral("コマンドの後の文字は注釈になるため、この「%1」は実行されません。")
                           .arg(QString::fromLatin1(bytes.sliced(at, end - at))));
            return;
        }
    }
    // After @rem(...) a remark is what the author writes.
    if (command.id == CommandId::Rem || command.id == CommandId::Remark)
        return;
    const QByteArrayView text = commentText(bytes.sliced(pos));
    // A CR inside has a note of its own, which says what the player does.
    if (text.isEmpty() || text.contains('\r'))
        return;
    // On a line of its own, after the command line's ";", the text is
    // shown, and takes the step that this line took.
    std::optional<Fix> fix;
    // A piece cut before the line's end gets the note without a fix; otherwise the bytes between
    // the command and the text become a line break after ";".
    if (piece.endsLine)
        fix = Fix{inLine(piece, after, pos), ";\r\n", QStringLiteral("文字を次の行に分ける")};
    sink.note(inLine(piece, pos, pos + text.size()), ProblemKind::TextAfterCommand,
              QStringLiteral("コマンドの後の「%1」は注釈として読まれ、表示されません。表示するには"
                             "行を分けます。").arg(quotedText(text)),
              fix);
}

} // namespace script

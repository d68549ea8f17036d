/*
 * Carries the state that one line leaves for the next. contextCommandsOf keeps, from a line's
 * reading, the running commands whose effect reaches later lines, each with the one number it
 * needs. readInContext replays those commands piece by piece against the state before the line,
 * updating the @offset, the display mode and the ended flag. It adds the problems that depend on
 * that state: a @wait aimed before bar 1, and lyric marks that the mode in force shows as typed or
 * leaves open. These problems are dropped and made anew on each call, so a line can be read again
 * whenever the state before it changes.
 */
#include "script_context.h"

#include "command_values.h"

#include <algorithm>

namespace script {
namespace {

// These are exactly the kinds that this file adds, and readInContext clears them before adding
// them again, so reading a line twice leaves no duplicates.
bool dependsOnContext(const Problem &problem)
{
    switch (problem.kind) {
    case ProblemKind::WaitBeforeFirstBar:
    case ProblemKind::LyricMarksInLineMode:
    case ProblemKind::OpenLyricBar:
        return true;
    default:
        return false;
    }
}

// After the problems that start before it or where it starts.
void insertInOrder(QList<Problem> &problems, Problem problem)
{
    // Relies on the list already being in byte order; upper_bound places the new problem after
    // every one starting at the same byte, so a context problem follows the line's own problems at
    // that spot.
    const auto at = std::upper_bound(problems.cbegin(), problems.cend(), problem.range.begin,
                                     [](qsizetype begin, const Problem &other) { return begin < other.range.begin; });
    problems.insert(at - problems.cbegin(), std::move(problem));
}

// The number a command's argument gives, 0 when it is omitted.
int numberOf(const Command &command, int index)
{
    // So a @wait with no argument aims at bar 0 plus the offset.
    return index < command.count ? command.arguments[index].number : 0;
}

void addNote(QList<Problem> &problems, int lineNumber, ByteRange range, ProblemKind kind,
             const QString &message, std::optional<Fix> fix = std::nullopt)
{
    insertInOrder(problems, Problem{lineNumber, range, kind, message, Severity::Note, std::move(fix)});
}

// The notes on a text piece's lyric marks that hold in the display mode.
void noteLyricMarks(const LyricMarkSpans &spans, bool characterDisplay, QList<Problem> &problems,
                    int lineNumber)
{
    // In line mode the marks are plain text, so the whole span of marks is noted; in character
    // mode only a "|" left unclosed is noted.
    if (!characterDisplay && spans.shownAsTyped().length() > 0)
        addNote(problems, lineNumber, spans.shownAsTyped(), ProblemKind::LyricMarksInLineMode,
                QStringLiteral("行単位の表示のため、「|」と「_」は歌詞の区切りにならず、そのまま"
                               "表示されます。文字単位で表示するには @wmode の 2 番目の引数を 1 にします。"));
    if (characterDisplay && spans.openGroup().length() > 0)
        addNote(problems, lineNumber, spans.openGroup(), ProblemKind::OpenLyricBar,
                QStringLiteral("「|」が閉じられていないため、行末までがまとめて表示されます。"));
}

void runCommand(const ContextCommand &command, LineState &state, QList<Problem> &problems, int lineNumber)
{
    switch (command.id) {
    case CommandId::Offset:
        state.offset = command.value;
        return;
    case CommandId::Wmode:
        // A value of -1 means no mode was given (see contextCommandsOf), and it leaves the display
        // mode as it was.
        if (command.value >= 0)
            state.characterDisplay = command.value != 0;
        return;
    case CommandId::Wait: {
        const long long bar = command.value;
        // Example: after @offset(-3), @wait(2) gives a target of -1, which is below 1 and is
        // reported; with no offset, @wait(1) gives 1 and passes.
        const long long target = bar + state.offset;
        if (target >= 1)
            return;
        const QString where = state.offset == 0
                                  ? QStringLiteral("この @wait は %1 小節目を指し").arg(target)
                                  : QStringLiteral("この @wait は @offset(%1) により %2 小節目を指し")
                                        .arg(state.offset)
                                        .arg(target);
        insertInOrder(problems, Problem{lineNumber, command.range(), ProblemKind::WaitBeforeFirstBar,
                                        where + QStringLiteral("、1 小節目より前です。プレーヤーはスクリプトを"
                                                               "読み込むところで止まり、曲を再生しません。"),
                                        Severity::Error, std::nullopt});
        return;
    }
    default:
        return;
    }
}

} // namespace

QList<ContextCommand> contextCommandsOf(const LineReading &line)
{
    QList<ContextCommand> found;
    for (const Command &command : line.commands) {
        if (!command.runs)
            continue;
        // The value starts at 0, and the picture and path commands below keep it at 0.
        ContextCommand kept{command.id, command.piece, std::int32_t(command.range.begin),
                            std::int32_t(command.range.end), 0};
        switch (command.id) {
        case CommandId::Offset:
        case CommandId::Wait:
            kept.value = numberOf(command, 0);
            break;
        case CommandId::Wmode:
            // An omitted or digit-less mode keeps the one in force.
            kept.value = command.count > 1 && command.arguments[1].hasNumber
                             ? (word(command.arguments[1].number) != 0 ? 1 : 0)
                             : -1;
            break;
        // Where a picture is looked for depends on the @path lines before
        // it and on the last @startup; a @mag even finds its file through
        // a @path after it, where a later @mag of the same name stands.
        case CommandId::Mag:
        case CommandId::Pload:
        case CommandId::Path:
        case CommandId::Startup:
            break;
        // Every other command has no effect beyond its own line, so it is not kept.
        default:
            continue;
        }
        found.append(kept);
    }
    return found;
}

LineState readInContext(LineSummary &line, int lineNumber, const LineState &before)
{
    QList<Problem> *problems = line.changeableProblems();
    if (!problems) {
        // A line without context commands or lyric marks can only end the
        // script.
        LineState state = before;
        state.ended = before.ended || line.endsScript();
        return state;
    }
    // Problems from an earlier reading in another state are dropped first; the removal runs only
    // when one of them is present.
    if (std::any_of(problems->cbegin(), problems->cend(), dependsOnContext))
        problems->removeIf(dependsOnContext);
    // After a ^Z the line keeps no context problems, and the state passes on unchanged and still
    // ended.
    if (before.ended)
        return before;

    LineState state = before;
    const QList<ContextCommand> &commands = line.contextCommands();
    const LyricMarkSpans spans = line.lyricSpans();
    // Pieces are taken in line order, so a @wmode or @offset earlier on the line already holds for
    // a later @wait or lyric text on the same line.
    for (int index = 0; index < line.pieceCount(); ++index) {
        if (line.piece(index).kind == LineKind::Command) {
            for (const ContextCommand &command : commands) {
                if (command.piece == index)
                    runCommand(command, state, *problems, lineNumber);
            }
            continue;
        }
        // Only the piece that holds the lyric spans gets notes, judged by the mode in force when
        // that piece is reached.
        if (index == spans.piece)
            noteLyricMarks(spans, state.characterDisplay, *problems, lineNumber);
    }
    // The ^Z takes effect only after the pieces, so this line's own commands still run.
    if (line.endsScript())
        state.ended = true;
    return state;
}

} // namespace script

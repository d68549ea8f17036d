#include "script_context.h"

#include "command_values.h"
#include "problem_sink.h"

#include <algorithm>

namespace script {
namespace {

bool dependsOnContext(const Problem &problem)
{
    switch (problem.kind) {
    case ProblemKind::WaitBeforeFirstBar:
    case ProblemKind::LyricMarksInLineMode:
    case ProblemKind::OpenLyricBar:
    case ProblemKind::FullWidthLyricBar:
        return true;
    default:
        return false;
    }
}

bool holdsIn(const Problem &note, bool characterDisplay)
{
    return (note.kind == ProblemKind::LyricMarksInLineMode) != characterDisplay;
}

bool inPiece(const Problem &note, const Piece &piece)
{
    return note.range.begin >= piece.range.begin &&
           (note.range.begin < piece.range.end || piece.range.begin == piece.range.end);
}

void runCommand(const Command &command, LineState &state, ProblemSink &sink)
{
    if (!command.runs)
        return;
    const CommandValues values = valuesOf(command);
    switch (command.id) {
    case CommandId::Offset:
        state.offset = values[0];
        return;
    case CommandId::Wmode:
        if (values.given[1])
            state.characterDisplay = word(values[1]) != 0;
        return;
    case CommandId::Wait: {
        const long long bar = values[0];
        const long long target = bar + state.offset;
        if (target >= 1)
            return;
        const QString where = state.offset == 0
                                  ? QStringLiteral("この @wait は %1 小節目を指し").arg(target)
                                  : QStringLiteral("この @wait は @offset(%1) により %2 小節目を指し")
                                        .arg(state.offset)
                                        .arg(target);
        sink.error(command.range, ProblemKind::WaitBeforeFirstBar,
                   where + QStringLiteral("、1 小節目より前です。プレーヤーはスクリプトを読み込むところで"
                                          "止まり、曲を再生しません。"));
        return;
    }
    default:
        return;
    }
}

} // namespace

LineState readInContext(LineReading &line, int lineNumber, const LineState &before)
{
    QList<Problem> &problems = line.problems;
    problems.removeIf(dependsOnContext);
    if (before.ended)
        return before;

    LineState state = before;
    ProblemSink sink(problems, lineNumber);
    const qsizetype own = problems.size();
    for (int index = 0; index < line.pieceCount(); ++index) {
        const Piece piece = line.piece(index);
        if (piece.kind == LineKind::Command) {
            for (const Command &command : line.commands) {
                if (command.piece == index)
                    runCommand(command, state, sink);
            }
            continue;
        }
        for (const Problem &note : line.displayModeNotes) {
            if (inPiece(note, piece) && holdsIn(note, state.characterDisplay))
                problems.append(note);
        }
    }
    if (problems.size() > own)
        std::stable_sort(problems.begin(), problems.end(),
                         [](const Problem &a, const Problem &b) { return a.range.begin < b.range.begin; });
    if (line.endsScript)
        state.ended = true;
    return state;
}

} // namespace script

/*
 * Builds the per-line record from one LineReading. It keeps length, kind, line end and the ^Z
 * flags inline, and moves problems, context commands, cut pieces and lyric spans into a heap-held
 * Details only when a line has any of them. Without Details, the accessors answer from shared
 * empty lists or a single whole-line piece.
 */
#include "line_summary.h"

#include "script_context.h"

namespace script {
namespace {

const QList<Problem> kNoProblems;
const QList<ContextCommand> kNoCommands;

bool holdsMarks(const LyricMarkSpans &spans)
{
    return spans.shownAsTyped().length() > 0 || spans.openGroup().length() > 0;
}

} // namespace

LineSummary::LineSummary(LineReading &&reading)
    : m_length(std::int32_t(reading.length))
    , m_kind(reading.kind)
    , m_lineEnd(reading.lineEnd)
    , m_endsScript(reading.endsScript)
    , m_bytesAfterEnd(reading.bytesAfterEnd)
{
    QList<ContextCommand> commands = contextCommandsOf(reading);
    // A line with none of these leaves m_details null, so changeableProblems() gives null for it
    // and the reading is dropped here.
    if (reading.problems.isEmpty() && commands.isEmpty() && reading.cutPieces.isEmpty() &&
        !holdsMarks(reading.lyricSpans))
        return;
    m_details = std::make_unique<Details>(Details{std::move(reading.problems), std::move(commands),
                                                  std::move(reading.cutPieces), reading.lyricSpans});
}

const QList<Problem> &LineSummary::problems() const
{
    return m_details ? m_details->problems : kNoProblems;
}

const QList<ContextCommand> &LineSummary::contextCommands() const
{
    return m_details ? m_details->contextCommands : kNoCommands;
}

int LineSummary::pieceCount() const
{
    return pieceCountOf(m_length, m_endsScript, m_lineEnd, m_details ? m_details->cutPieces : QList<Piece>{});
}

Piece LineSummary::piece(int index) const
{
    if (m_details && !m_details->cutPieces.isEmpty())
        return m_details->cutPieces[index];
    // Without cut pieces the line is a single piece over its first `m_length` bytes, of the kind
    // the reading gave its first piece.
    return Piece{{0, m_length}, m_kind};
}

} // namespace script

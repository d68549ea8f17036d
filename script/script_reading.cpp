#include "script_reading.h"

#include "problem_sink.h"

#include <algorithm>

namespace script {

QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0)
            break;
        qsizetype end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.append(bytes.sliced(start, end - start));
        start = lf + 1;
    }
    lines.append(bytes.sliced(start));
    return lines;
}

QList<LineEnd> lineEndsOf(QByteArrayView bytes)
{
    QList<LineEnd> ends;
    for (qsizetype lf = bytes.indexOf('\n'); lf >= 0; lf = bytes.indexOf('\n', lf + 1))
        ends.append(lf > 0 && bytes[lf - 1] == '\r' ? LineEnd::CrLf : LineEnd::Lf);
    ends.append(LineEnd::None);
    return ends;
}

void ScriptReading::readScript(QByteArrayView bytes)
{
    m_lines.clear();
    m_after.clear();
    m_errors = 0;
    m_notes = 0;
    replaceLines(0, 0, splitLines(bytes), lineEndsOf(bytes));
}

void ScriptReading::replaceLines(int first, int removed, const QList<QByteArrayView> &lines)
{
    QList<LineEnd> ends(lines.size(), LineEnd::CrLf);
    if (!ends.isEmpty() && first + removed >= lineCount())
        ends.last() = LineEnd::None;
    replaceLines(first, removed, lines, ends);
}

void ScriptReading::count(const LineSummary &line, int sign)
{
    for (const Problem &problem : line.problems())
        (problem.severity == Severity::Error ? m_errors : m_notes) += sign;
}

void ScriptReading::replaceLines(int first, int removed, const QList<QByteArrayView> &lines,
                                 const QList<LineEnd> &ends)
{
    const LineState before = first > 0 ? m_after[size_t(first - 1)] : LineState{};
    for (int index = first; index < first + removed; ++index) {
        if (isRead(index))
            count(m_lines[size_t(index)], -1);
    }
    // What the line after the change read before it.
    const LineState oldBeforeNext = removed > 0 ? m_after[size_t(first + removed - 1)] : before;
    // Lines that take the place of others are moved in; only the rest are
    // inserted or erased, so that an edit of a line moves no other.
    const int kept = std::min(removed, int(lines.size()));
    for (int i = 0; i < kept; ++i) {
        m_lines[size_t(first + i)] = LineSummary(readLine(lines[i], first + i, ends.value(i, LineEnd::CrLf)));
        m_after[size_t(first + i)] = LineState{};
    }
    if (removed > kept) {
        m_lines.erase(m_lines.begin() + first + kept, m_lines.begin() + first + removed);
        m_after.erase(m_after.begin() + first + kept, m_after.begin() + first + removed);
    } else if (lines.size() > kept) {
        std::vector<LineSummary> read;
        read.reserve(size_t(lines.size() - kept));
        for (qsizetype i = kept; i < lines.size(); ++i)
            read.emplace_back(readLine(lines[i], first + int(i), ends.value(i, LineEnd::CrLf)));
        m_lines.insert(m_lines.begin() + first + kept, std::make_move_iterator(read.begin()),
                       std::make_move_iterator(read.end()));
        m_after.insert(m_after.begin() + first + kept, read.size(), LineState{});
    }

    settleLastLine(first - 1);
    // Lines after the change moved; their problems carry their number.
    if (lines.size() != removed) {
        for (size_t i = size_t(first + lines.size()); i < m_lines.size(); ++i) {
            if (QList<Problem> *problems = m_lines[i].changeableProblems())
                for (Problem &problem : *problems)
                    problem.line = int(i);
        }
    }
    readOnInContext(first, int(lines.size()), oldBeforeNext);
}

void ScriptReading::settleLastLine(int beforeChange)
{
    // Which line ends the script decides whether a line has a line end: the
    // old last line, if it was not read again, is now the last or stands
    // just before the change. A line of at most 252 bytes reads the same
    // either way, but for the script's empty last line, which is no line
    // to a player; a longer one the edit must read again.
    constexpr qsizetype kReadAlike = kPlayerLineBytes - 2;
    for (int index : {beforeChange, lineCount() - 1}) {
        if (index < 0 || index >= lineCount())
            continue;
        LineSummary &line = m_lines[size_t(index)];
        const bool last = index == lineCount() - 1;
        if ((line.lineEnd() == LineEnd::None) != last && line.length() <= kReadAlike)
            line.setLineEnd(last ? LineEnd::None : LineEnd::CrLf);
    }
}

void ScriptReading::readOnInContext(int first, int fresh, const LineState &oldBeforeNext)
{
    LineState state = first > 0 ? m_after[size_t(first - 1)] : LineState{};
    LineState oldBefore = oldBeforeNext;
    m_lastRead = lineCount() - 1;
    for (int index = first; index < lineCount(); ++index) {
        LineSummary &line = m_lines[size_t(index)];
        const bool isFresh = index < first + fresh;
        const LineState oldAfter = m_after[size_t(index)];
        if (!isFresh && !oldBefore.ended)
            count(line, -1);
        const LineState after = readInContext(line, index, state);
        if (!state.ended)
            count(line, +1);
        m_after[size_t(index)] = after;
        // Past the fresh lines, a line that leaves the state as it was
        // leaves the lines after it as they were.
        if (!isFresh && after == oldAfter) {
            m_lastRead = index;
            break;
        }
        // Until the first line that was there before, oldBefore is what
        // that line read before the change.
        if (!isFresh)
            oldBefore = oldAfter;
        state = after;
    }
}

int ScriptReading::endLine() const
{
    // Once ended, every later state is ended too.
    const auto ended = std::partition_point(m_after.begin(), m_after.end(),
                                            [](const LineState &state) { return !state.ended; });
    return ended == m_after.end() ? -1 : int(ended - m_after.begin());
}

std::optional<Problem> ScriptReading::earlyEnd() const
{
    const int end = endLine();
    if (end < 0)
        return std::nullopt;
    const LineSummary &line = m_lines[size_t(end)];
    const auto holdsSomething = [](const LineSummary &next) {
        return next.length() > 0 || next.endsScript() || next.lineEnd() != LineEnd::None;
    };
    const bool followed = line.bytesAfterEnd() || (end + 1 < lineCount() && holdsSomething(m_lines[size_t(end + 1)]));
    if (!followed)
        return std::nullopt;
    const ByteRange range{line.length(), line.length() + 1};
    QList<Problem> problem;
    ProblemSink(problem, end)
        .error(range, ProblemKind::ScriptEndsEarly,
               QStringLiteral("^Z（1A）でスクリプトが終わるため、これより後は読まれません。"),
               removal(range, QStringLiteral("^Z を削除")));
    return problem.first();
}

namespace {

// After the problems that start before it, in line and byte order.
void insertInOrder(QList<Problem> &problems, const Problem &problem)
{
    const auto at = std::find_if(problems.begin(), problems.end(), [&](const Problem &other) {
        return std::pair(other.line, other.range.begin) > std::pair(problem.line, problem.range.begin);
    });
    problems.insert(at, problem);
}

} // namespace

QList<Problem> ScriptReading::problemsOn(int index) const
{
    if (index < 0 || index >= lineCount() || !isRead(index))
        return {};
    QList<Problem> problems = m_lines[size_t(index)].problems();
    if (const auto problem = earlyEnd(); problem && problem->line == index)
        insertInOrder(problems, *problem);
    return problems;
}

int ScriptReading::errorCount() const
{
    return m_errors + (earlyEnd() ? 1 : 0);
}

QList<Problem> ScriptReading::problems() const
{
    QList<Problem> all;
    all.reserve(problemCount());
    const int end = endLine();
    const int last = end < 0 ? lineCount() - 1 : end;
    for (int index = 0; index <= last; ++index)
        all.append(m_lines[size_t(index)].problems());
    if (const auto problem = earlyEnd())
        insertInOrder(all, *problem);
    return all;
}

} // namespace script

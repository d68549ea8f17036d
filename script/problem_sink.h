// Where the reader's checks put what they find: the problems of one line,
// with its number.
#pragma once

#include "problem.h"

#include <QList>

namespace script {

class ProblemSink {
public:
    ProblemSink(QList<Problem> &problems, int line) : m_problems(problems), m_line(line) {}

    void error(ByteRange range, ProblemKind kind, const QString &message,
               std::optional<Fix> fix = std::nullopt)
    {
        add(range, kind, message, Severity::Error, std::move(fix));
    }
    void note(ByteRange range, ProblemKind kind, const QString &message,
              std::optional<Fix> fix = std::nullopt)
    {
        add(range, kind, message, Severity::Note, std::move(fix));
    }

    int line() const { return m_line; }

private:
    void add(ByteRange range, ProblemKind kind, const QString &message, Severity severity,
             std::optional<Fix> fix)
    {
        m_problems.append(Problem{m_line, range, kind, message, severity, std::move(fix)});
    }

    QList<Problem> &m_problems;
    int m_line;
};

// A fix that takes bytes away.
inline Fix removal(ByteRange range, const QString &label)
{
    return Fix{range, {}, label};
}

} // namespace script

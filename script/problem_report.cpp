#include "problem_report.h"

#include "script_reading.h"

#include <algorithm>

namespace script {

QList<Problem> checkScript(QByteArrayView bytes)
{
    ScriptReading reading;
    reading.readScript(bytes);
    // A line's problems that come from the lines before it follow its own:
    // a report reads them in byte order.
    QList<Problem> problems = reading.problems();
    std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
        return std::pair(a.line, a.range.begin) < std::pair(b.line, b.range.begin);
    });
    return problems;
}

QString compilerStyle(const QString &file, const Problem &problem)
{
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file)
        .arg(problem.line + 1)
        .arg(problem.range.begin + 1)
        .arg(problem.severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("note"))
        .arg(QString(problem.message).replace(u'\n', u' '));
}

} // namespace script

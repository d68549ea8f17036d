#include "problem_report.h"

#include "script_reading.h"

namespace script {

QList<Problem> checkScript(QByteArrayView bytes)
{
    ScriptReading reading;
    reading.readScript(bytes);
    return reading.problems();
}

QString compilerStyle(const QString &file, const Problem &problem)
{
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file)
        .arg(problem.line + 1)
        .arg(problem.range.begin + 1)
        .arg(problem.severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("note"))
        .arg(problem.message);
}

} // namespace script

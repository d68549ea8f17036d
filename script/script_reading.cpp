#include "script_reading.h"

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

void ScriptReading::readScript(QByteArrayView bytes)
{
    const QList<QByteArrayView> lines = splitLines(bytes);
    m_lines.clear();
    m_problemCount = 0;
    replaceLines(0, 0, lines);
}

void ScriptReading::replaceLines(int first, int removed, const QList<QByteArrayView> &lines)
{
    const auto begin = m_lines.begin() + first;
    for (auto it = begin; it != begin + removed; ++it)
        m_problemCount -= int(it->problems.size());
    m_lines.erase(begin, begin + removed);

    std::vector<LineReading> read;
    read.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        read.push_back(readLine(lines[i], first + int(i)));
        m_problemCount += int(read.back().problems.size());
    }
    m_lines.insert(m_lines.begin() + first, std::make_move_iterator(read.begin()),
                   std::make_move_iterator(read.end()));

    // Lines after the change moved; their problems carry their number.
    if (lines.size() != removed) {
        for (size_t i = size_t(first + lines.size()); i < m_lines.size(); ++i) {
            for (Problem &problem : m_lines[i].problems)
                problem.line = int(i);
        }
    }
}

QList<Problem> ScriptReading::problems() const
{
    QList<Problem> all;
    all.reserve(m_problemCount);
    for (const LineReading &line : m_lines)
        all.append(line.problems);
    return all;
}

} // namespace script

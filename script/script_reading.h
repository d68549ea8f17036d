// The reading of a whole script, line by line, kept up to date as lines
// change: only the lines that an edit touched are read again.
#pragma once

#include "line_reader.h"

#include <QByteArrayView>
#include <vector>

namespace script {

// The lines of a script's bytes: split at LF, a CR before it left out.
// The last line is there even when empty, as an editor shows it.
QList<QByteArrayView> splitLines(QByteArrayView bytes);

class ScriptReading {
public:
    // Reads every line of the script.
    void readScript(QByteArrayView bytes);

    // Lines [first, first + removed) gave way to `lines`; only these are
    // read, and the lines after them are renumbered.
    void replaceLines(int first, int removed, const QList<QByteArrayView> &lines);

    int lineCount() const { return int(m_lines.size()); }
    const LineReading &line(int index) const { return m_lines[size_t(index)]; }

    // Every problem, in line and byte order.
    QList<Problem> problems() const;
    int problemCount() const { return m_problemCount; }

private:
    std::vector<LineReading> m_lines;
    int m_problemCount = 0;
};

} // namespace script

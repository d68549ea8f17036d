// The reading of a whole script, line by line, kept up to date as lines
// change: only the lines that an edit touched are read again, and the
// lines after them only as far as what they take from the lines before
// (the @offset, the display mode, a ^Z) has changed.
#pragma once

#include "line_summary.h"
#include "script_context.h"

#include <QByteArrayView>
#include <vector>

namespace script {

// The lines of a script's bytes: split at LF, a CR before it left out.
// The last line is there even when empty, as an editor shows it.
QList<QByteArrayView> splitLines(QByteArrayView bytes);
// What ends each of those lines: the last ends in nothing.
QList<LineEnd> lineEndsOf(QByteArrayView bytes);

class ScriptReading {
public:
    // Reads every line of the script.
    void readScript(QByteArrayView bytes);

    // Lines [first, first + removed) gave way to `lines`; only these are
    // read, and the lines after them are renumbered. Each line ends in
    // CR LF, as the editor writes them, but the script's last line, which
    // ends in nothing.
    void replaceLines(int first, int removed, const QList<QByteArrayView> &lines);
    // The same with the lines' own ends.
    void replaceLines(int first, int removed, const QList<QByteArrayView> &lines,
                      const QList<LineEnd> &ends);

    int lineCount() const { return int(m_lines.size()); }
    const LineSummary &line(int index) const { return m_lines[size_t(index)]; }

    // Whether a player reads the line at all: no line after a ^Z is.
    bool isRead(int index) const { return index == 0 || !m_after[size_t(index - 1)].ended; }
    // The line whose ^Z ends the script, or -1.
    int endLine() const;

    // The last line that the last change read again: the lines it touched
    // and those after them whose reading depends on them.
    int lastLineRead() const { return m_lastRead; }

    // Every problem on the lines a player reads, in line and byte order.
    QList<Problem> problems() const;
    // Those of one line: none on a line a player does not read.
    QList<Problem> problemsOn(int index) const;
    int problemCount() const { return errorCount() + noteCount(); }
    int errorCount() const;
    int noteCount() const { return m_notes; }

private:
    void count(const LineSummary &line, int sign);
    void settleLastLine(int beforeChange);
    // Reads lines from `first` on in the light of the lines before, until
    // one leaves the state as it was. `fresh` lines were read anew.
    void readOnInContext(int first, int fresh, const LineState &oldBeforeNext);
    std::optional<Problem> earlyEnd() const;

    std::vector<LineSummary> m_lines;
    std::vector<LineState> m_after; // the state after each line
    int m_errors = 0; // on the lines a player reads
    int m_notes = 0;
    int m_lastRead = -1;
};

} // namespace script

// Helpers of the reader's tests: palette lines, the commands a player
// runs in the form of its traces, the kinds of problems, a fix applied.
#pragma once

#include "command_values.h"
#include "line_reader.h"

#include <QByteArrayList>

namespace script::test {

inline QByteArray sixteen(const QByteArray &entry)
{
    QByteArrayList entries;
    for (int i = 0; i < 16; ++i)
        entries.append(entry);
    return entries.join(',');
}

// "@PAL(#m,e0,...,e15)" with `first` as e0 and "FFF" after it.
inline QByteArray palForm(int memory, const QByteArray &first = "FFF", const QByteArray &rest = "FFF")
{
    QByteArrayList entries{first};
    for (int i = 1; i < 16; ++i)
        entries.append(rest);
    return "@PAL(#" + QByteArray::number(memory) + ',' + entries.join(',') + ')';
}

inline QByteArrayList runs(const LineReading &reading)
{
    QByteArrayList forms;
    for (const Command &command : reading.commands) {
        if (command.runs)
            forms.append(playerForm(command));
    }
    return forms;
}

inline QList<ProblemKind> kinds(const QList<Problem> &problems)
{
    QList<ProblemKind> found;
    for (const Problem &problem : problems)
        found.append(problem.kind);
    return found;
}

// Replaces the fix's bytes in the line.
inline QByteArray mended(const QByteArray &line, const Fix &fix)
{
    QByteArray result = line;
    result.replace(fix.range.begin, fix.range.length(), fix.replacement);
    return result;
}

} // namespace script::test

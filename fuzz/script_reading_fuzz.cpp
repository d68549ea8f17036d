// libFuzzer target: any script reads without leaving its bytes, and after
// any lines are replaced the reading (problems, their counts, where the
// script ends) is the one a fresh reading of the edited script gives. Every
// problem stands within its line, and so does its fix.
#include "script_reading.h"

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray all;
    for (qsizetype i = 0; i < lines.size(); ++i)
        all += (i ? "\r\n" : "") + lines[i];
    return all;
}

void checkProblems(const script::ScriptReading &reading, const QList<QByteArray> &lines)
{
    int previousLine = -1;
    for (const script::Problem &problem : reading.problems()) {
        FUZZ_CHECK(problem.line >= previousLine && problem.line < lines.size());
        FUZZ_CHECK(reading.isRead(problem.line));
        previousLine = problem.line;
        const qsizetype length = lines[problem.line].size();
        FUZZ_CHECK(problem.range.begin >= 0 && problem.range.begin <= problem.range.end);
        FUZZ_CHECK(problem.range.end <= length);
        FUZZ_CHECK(!problem.message.isEmpty());
        if (problem.fix) {
            FUZZ_CHECK(problem.fix->range.begin >= 0 && problem.fix->range.begin <= problem.fix->range.end);
            FUZZ_CHECK(problem.fix->range.end <= length);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Lines of the editor hold no line end.
    QList<QByteArray> added;
    for (int count = input.ConsumeIntegralInRange(0, 3); count > 0; --count) {
        QByteArray line = QByteArray::fromStdString(input.ConsumeRandomLengthString(300));
        line.replace('\r', ' ').replace('\n', ' ');
        added.append(line);
    }
    const unsigned first = input.ConsumeIntegral<unsigned>();
    const unsigned removed = input.ConsumeIntegral<unsigned>();
    QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    // The editor's lines: CR LF between them.
    bytes.replace('\r', ' ');
    QList<QByteArray> lines = bytes.split('\n');

    script::ScriptReading reading;
    reading.readScript(joined(lines));
    FUZZ_CHECK(reading.lineCount() == lines.size());
    checkProblems(reading, lines);

    int at = int(first % unsigned(lines.size()));
    int gone = int(removed % unsigned(lines.size() - at + 1));
    if (lines.size() - gone + added.size() == 0)
        added.append(QByteArray());
    // As the editor reports an edit: the line where it starts is read
    // again, so lines taken from the end make the line before them new.
    if (added.isEmpty() && at + gone == lines.size() && at > 0) {
        --at;
        ++gone;
        added.append(lines[at]);
    }
    lines.remove(at, gone);
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(at + i, added[i]);
    reading.replaceLines(at, gone, QList<QByteArrayView>(added.begin(), added.end()));
    checkProblems(reading, lines);

    script::ScriptReading fresh;
    fresh.readScript(joined(lines));
    FUZZ_CHECK(fresh.lineCount() == reading.lineCount());
    FUZZ_CHECK(fresh.errorCount() == reading.errorCount());
    FUZZ_CHECK(fresh.noteCount() == reading.noteCount());
    FUZZ_CHECK(fresh.endLine() == reading.endLine());
    const QList<script::Problem> freshProblems = fresh.problems();
    const QList<script::Problem> editedProblems = reading.problems();
    FUZZ_CHECK(freshProblems.size() == editedProblems.size());
    for (qsizetype i = 0; i < freshProblems.size(); ++i) {
        FUZZ_CHECK(freshProblems[i].line == editedProblems[i].line);
        FUZZ_CHECK(freshProblems[i].kind == editedProblems[i].kind);
        FUZZ_CHECK(freshProblems[i].range == editedProblems[i].range);
        FUZZ_CHECK(freshProblems[i].message == editedProblems[i].message);
    }
    return 0;
}

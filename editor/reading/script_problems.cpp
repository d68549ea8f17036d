#include "script_problems.h"

#include "byte_columns.h"
#include "changed_blocks.h"
#include "cp932.h"

#include <QTextBlock>
#include <QTextDocument>

namespace narumo {
namespace {

// Where a position stands in the script: line and byte column.
struct ScriptPlace {
    int line;
    qsizetype byte;
    auto operator<=>(const ScriptPlace &) const = default;
};

ScriptPlace placeOf(QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    return {block.blockNumber(), ByteColumns(block.text()).byteAt(position - block.position())};
}

ScriptPlace startOf(const script::Problem &problem)
{
    return {problem.line, problem.range.begin};
}

} // namespace

ScriptProblems::ScriptProblems(QTextDocument *document) : QObject(document), m_document(document)
{
    readBlocks(0, document->characterCount());
    connect(document, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (!m_formatsOnly || !m_formatsOnly())
            readBlocks(position, added);
    });
}

void ScriptProblems::readBlocks(int position, int added)
{
    const ChangedBlocks stretch = changedBlocks(m_document, position, added, m_reading.lineCount());
    QList<QByteArray> bytes;
    bytes.reserve(stretch.count);
    QTextBlock block = stretch.first;
    for (int i = 0; i < stretch.count && block.isValid(); ++i, block = block.next())
        bytes.append(cp932::encode(block.text()));
    m_reading.replaceLines(stretch.firstNumber, stretch.removed, QList<QByteArrayView>(bytes.begin(), bytes.end()));
    emit linesReplaced(stretch.firstNumber);
    emit linesReread(stretch.firstNumber, m_reading.lastLineRead());
    emit changed();
}

QTextCursor ScriptProblems::selectionOf(const script::Problem &problem) const
{
    const QTextBlock block = m_document->findBlockByNumber(problem.line);
    QTextCursor cursor(m_document);
    if (!block.isValid())
        return cursor;
    const ByteColumns columns(block.text());
    cursor.setPosition(block.position() + columns.charAt(problem.range.begin));
    cursor.setPosition(block.position() + columns.charAt(problem.range.end), QTextCursor::KeepAnchor);
    return cursor;
}

std::optional<script::Problem> ScriptProblems::next(const QTextCursor &from) const
{
    const QList<script::Problem> all = problems();
    if (all.isEmpty())
        return std::nullopt;
    // A problem that starts where the selection starts is the one shown;
    // at a bare caret it is the next one.
    const ScriptPlace start = placeOf(m_document, from.selectionStart());
    const bool shown = from.hasSelection();
    for (const script::Problem &problem : all) {
        if (shown ? startOf(problem) > start : startOf(problem) >= start)
            return problem;
    }
    return all.first();
}

std::optional<script::Problem> ScriptProblems::previous(const QTextCursor &from) const
{
    const QList<script::Problem> all = problems();
    if (all.isEmpty())
        return std::nullopt;
    const ScriptPlace start = placeOf(m_document, from.selectionStart());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (startOf(*it) < start)
            return *it;
    }
    return all.last();
}

} // namespace narumo

/*
 * Keeps a ScriptReading of the QTextDocument in step with each contentsChange. A change re-reads
 * either the lines set by limitNextChangeTo or the stretch of blocks that changedBlocks finds,
 * encoding each block to CP932 with the line end taken from the block after it. While a script is
 * opened, its bytes are read on a worker thread and document changes are ignored. That reading is
 * taken over when the worker finishes after endLoad, or at the first edit after it. Timing and
 * picture notes are kept as separate sorted lists and merged with the reading's problems by line
 * and byte only when asked for.
 */
#include "script_problems.h"

#include "byte_columns.h"
#include "changed_blocks.h"
#include "cp932.h"
#include "line_end_text.h"
#include "line_splitter.h"

#include <QFutureWatcher>
#include <QTextBlock>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <iterator>
#include <utility>

namespace narumo {
namespace {

// Where a position stands in the script: line and byte column.
struct ScriptPlace {
    int line;
    qsizetype byte;
    // The defaulted comparison orders by line first, then by byte, which is the order every
    // problem list here is kept in.
    auto operator<=>(const ScriptPlace &) const = default;
};

ScriptPlace placeOf(QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    // The offset within the block, position minus block start, is turned into a byte column of
    // that line's text.
    return {block.blockNumber(), ByteColumns(block.text()).byteAt(position - block.position())};
}

ScriptPlace startOf(const script::Problem &problem)
{
    return {problem.line, problem.range.begin};
}

script::LineEnd readingLineEnd(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return script::LineEnd::CrLf;
    case LineEnd::Lf:
        return script::LineEnd::Lf;
    case LineEnd::Cr:
        return script::LineEnd::Cr;
    }
    // Reached only by a value outside the three enumerators.
    return script::LineEnd::CrLf;
}

// What ends the block in the file: the line end recorded on the next one.
script::LineEnd lineEndAfter(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    // The last block has no next block, so its line gets LineEnd::None.
    return next.isValid() ? readingLineEnd(lineEndBefore(next)) : script::LineEnd::None;
}

bool sameNote(const script::Problem &a, const script::Problem &b)
{
    // setNotes uses these four fields to decide that a new list repeats the old one and needs no
    // signal.
    return a.line == b.line && a.range == b.range && a.kind == b.kind && a.message == b.message;
}

// Both lists in line and byte order; of two at one place, the reading's first.
QList<script::Problem> merged(const QList<script::Problem> &reading, const QList<script::Problem> &notes)
{
    // With no notes, the reading's list is returned as it is, with no copy and no merge.
    if (notes.isEmpty())
        return reading;
    QList<script::Problem> all;
    all.reserve(reading.size() + notes.size());
    std::merge(reading.cbegin(), reading.cend(), notes.cbegin(), notes.cend(), std::back_inserter(all),
               [](const script::Problem &note, const script::Problem &problem) {
                   return startOf(note) < startOf(problem);
               });
    return all;
}

// The script's lines as the text control splits them; a lone CR is
// counted as one byte, as an LF is.
script::ScriptReading readOpenedScript(const QByteArray &bytes)
{
    QList<QByteArrayView> lines;
    QList<script::LineEnd> ends;
    const QByteArrayView all(bytes);
    const qsizetype lastStart = splitLines(all, [&](qsizetype start, qsizetype length, LineEnd lineEnd) {
        lines.append(all.sliced(start, length));
        ends.append(readingLineEnd(lineEnd));
    });
    // splitLines reports each line that has an end and returns where the rest starts. That rest is
    // always added, so "a\nb\n" gives "a", "b" and an empty last line, the same three lines as the
    // text control's blocks.
    lines.append(all.sliced(lastStart));
    ends.append(script::LineEnd::None);
    script::ScriptReading reading;
    reading.replaceLines(0, 0, lines, ends);
    return reading;
}

} // namespace

ScriptProblems::ScriptProblems(QTextDocument *document) : QObject(document), m_document(document)
{
    // The whole document is read once: from position 0, with every character counted as added.
    readBlocks(0, document->characterCount());
    connect(document, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        // This skips the document being filled between beginLoad and endLoad, and any change the
        // colouring makes to formats only.
        if (m_filling || (m_formatsOnly && m_formatsOnly()))
            return;
        if (m_loading.isValid())
            takeLoadedReading();
        // The exchange clears the list, so the limit holds for this one change only.
        const QList<int> lines = std::exchange(m_nextLines, {});
        // The listed lines are used only while the line counts still agree. Otherwise the stretch
        // around the change is read.
        if (!lines.isEmpty() && m_reading.lineCount() == m_document->blockCount())
            readLines(lines);
        else
            readBlocks(position, added);
    });
}

ScriptProblems::~ScriptProblems()
{
    // A read still running on the worker thread is waited for before the object goes.
    m_loading.waitForFinished();
}

void ScriptProblems::beginLoad(const QByteArray &bytes)
{
    // A load still running is finished before its future is replaced.
    m_loading.waitForFinished();
    m_filling = true;
    // Until the reading is taken over, no line has a problem to show.
    m_reading = script::ScriptReading();
    m_loading = QtConcurrent::run(readOpenedScript, bytes);
    auto *watcher = new QFutureWatcher<script::ScriptReading>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        // The result is taken only after endLoad, and only if an edit has not taken it first;
        // while still filling, endLoad does it.
        if (!m_filling && m_loading.isValid())
            takeLoadedReading();
    });
    watcher->setFuture(m_loading);
}

void ScriptProblems::endLoad()
{
    m_filling = false;
    // If the worker is still busy, the watcher's finished handler takes the result later.
    if (m_loading.isValid() && m_loading.isFinished())
        takeLoadedReading();
}

void ScriptProblems::takeLoadedReading()
{
    // Clearing the future makes isLoading false and stops a second takeover.
    m_reading = m_loading.takeResult();
    m_loading = {};
    // Should the text control have split the text otherwise, its own lines
    // are read instead.
    if (m_reading.lineCount() != m_document->blockCount()) {
        m_reading = script::ScriptReading();
        // The whole document is read again, and readBlocks announces it.
        readBlocks(0, m_document->characterCount());
        return;
    }
    announceLines(0, m_reading.lineCount() - 1);
}

void ScriptProblems::announceLines(int first, int last)
{
    emit linesReplaced(first);
    emit linesReread(first, last);
    emit changed();
}

void ScriptProblems::readBlocks(int position, int added)
{
    // The reading's lines from firstNumber on, `removed` of them, are replaced by `count` encoded
    // blocks. The loop also stops early at the document's end.
    const ChangedBlocks stretch = changedBlocks(m_document, position, added, m_reading.lineCount());
    QList<QByteArray> bytes;
    QList<script::LineEnd> ends;
    bytes.reserve(stretch.count);
    ends.reserve(stretch.count);
    QTextBlock block = stretch.first;
    for (int i = 0; i < stretch.count && block.isValid(); ++i, block = block.next()) {
        bytes.append(cp932::encode(block.text()));
        ends.append(lineEndAfter(block));
    }
    m_reading.replaceLines(stretch.firstNumber, stretch.removed, QList<QByteArrayView>(bytes.begin(), bytes.end()),
                           ends);
    // Announcing up to lastLineRead also covers later lines that read differently because of this
    // edit.
    announceLines(stretch.firstNumber, m_reading.lastLineRead());
}

void ScriptProblems::readLines(const QList<int> &lines)
{
    // The caller passes a non-empty list in ascending order. Each run keeps its own number of
    // lines.
    int lastRead = lines.first();
    QList<QByteArray> bytes;
    QList<script::LineEnd> ends;
    for (qsizetype i = 0; i < lines.size();) {
        // A run of lines in a row is read in one go.
        qsizetype end = i + 1;
        // For example, lines {2, 3, 4, 9} give two runs: 2 to 4, replacing three lines, then 9
        // alone.
        while (end < lines.size() && lines[end] == lines[end - 1] + 1)
            ++end;
        // The views handed to replaceLines point into these arrays, which stay alive through that
        // call.
        bytes.clear();
        ends.clear();
        QTextBlock block = m_document->findBlockByNumber(lines[i]);
        for (qsizetype k = i; k < end; ++k, block = block.next()) {
            bytes.append(cp932::encode(block.text()));
            ends.append(lineEndAfter(block));
        }
        m_reading.replaceLines(lines[i], int(end - i), QList<QByteArrayView>(bytes.begin(), bytes.end()), ends);
        lastRead = std::max(lastRead, m_reading.lastLineRead());
        i = end;
    }
    announceLines(lines.first(), lastRead);
}

QList<script::Problem> ScriptProblems::outsideNotes() const
{
    // When one list is empty, the other is returned without merging. Otherwise timing notes come
    // first at a shared place.
    if (m_notes[PictureNotes].isEmpty())
        return m_notes[TimingNotes];
    if (m_notes[TimingNotes].isEmpty())
        return m_notes[PictureNotes];
    return merged(m_notes[TimingNotes], m_notes[PictureNotes]);
}

QList<script::Problem> ScriptProblems::problems() const
{
    // At a shared place, the reading's own problem comes before any outside note.
    return merged(m_reading.problems(), outsideNotes());
}

QList<script::Problem> ScriptProblems::problemsOn(int line) const
{
    QList<script::Problem> notes;
    for (const QList<script::Problem> &source : m_notes) {
        // Each list is sorted by line, so a binary search finds the start of this line's notes.
        // Timing notes are merged first, then picture notes.
        auto note = std::lower_bound(source.cbegin(), source.cend(), line,
                                     [](const script::Problem &problem, int value) { return problem.line < value; });
        QList<script::Problem> ofLine;
        for (; note != source.cend() && note->line == line; ++note)
            ofLine.append(*note);
        notes = merged(notes, ofLine);
    }
    return merged(m_reading.problemsOn(line), notes);
}

int ScriptProblems::count() const
{
    // The total is added up without building the merged list.
    int count = m_reading.problemCount();
    for (const QList<script::Problem> &source : m_notes)
        count += int(source.size());
    return count;
}

void ScriptProblems::setTimingNotes(QList<script::Problem> notes)
{
    setNotes(TimingNotes, std::move(notes));
}

void ScriptProblems::setPictureNotes(QList<script::Problem> notes)
{
    setNotes(PictureNotes, std::move(notes));
}

void ScriptProblems::setNotes(NoteSource source, QList<script::Problem> notes)
{
    QList<script::Problem> &given = m_notes[source];
    // An unchanged list sends no signal at all.
    if (std::equal(notes.cbegin(), notes.cend(), given.cbegin(), given.cend(), sameNote))
        return;
    // The lines that gain or lose a note are underlined anew.
    int first = m_reading.lineCount(), last = -1;
    for (const QList<script::Problem> *list : {&given, &notes}) {
        for (const script::Problem &note : *list) {
            first = std::min(first, note.line);
            last = std::max(last, note.line);
        }
    }
    given = std::move(notes);
    // Old notes may name lines an edit removed, so `last` is clamped to the reading's last line.
    last = std::min(last, m_reading.lineCount() - 1);
    if (first <= last)
        emit linesReread(first, last);
    emit changed();
}

QTextCursor ScriptProblems::selectionOf(const script::Problem &problem) const
{
    const QTextBlock block = m_document->findBlockByNumber(problem.line);
    QTextCursor cursor(m_document);
    // A line outside the document gives a cursor at the document's start with no selection.
    if (!block.isValid())
        return cursor;
    const ByteColumns columns(block.text());
    cursor.setPosition(block.position() + columns.charAt(problem.range.begin));
    // A range past the line's bytes takes in its line end (a fix that
    // puts another line end in its place).
    const bool takesLineEnd = problem.range.end > columns.byteAt(int(block.text().size())) && block.next().isValid();
    cursor.setPosition(takesLineEnd ? block.next().position() : block.position() + columns.charAt(problem.range.end),
                       QTextCursor::KeepAnchor);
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
    // Nothing lies further on, so the search wraps to the first problem.
    return all.first();
}

std::optional<script::Problem> ScriptProblems::previous(const QTextCursor &from) const
{
    const QList<script::Problem> all = problems();
    if (all.isEmpty())
        return std::nullopt;
    const ScriptPlace start = placeOf(m_document, from.selectionStart());
    // The search scans backwards for a problem starting strictly before the selection start, and
    // wraps to the last one when none does.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (startOf(*it) < start)
            return *it;
    }
    return all.last();
}

} // namespace narumo

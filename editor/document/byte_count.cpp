/*
 * Keeps ByteCount's per-line table and total in step with the document. The constructor counts the
 * whole text, and beginLoad counts straight from the file's bytes while the document is filled.
 * endLoad falls back to the document's own lines if the counts disagree. After that, each
 * contentsChange recounts only the lines changedBlocks reports, or only those given to
 * limitNextChangeTo.
 */
#include "byte_count.h"

#include "changed_blocks.h"
#include "cp932.h"
#include "line_end_text.h"

#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace narumo {
namespace {

qsizetype bytesOfBlock(const QTextBlock &block, bool first)
{
    return cp932::encodedLength(block.text()) + (first ? 0 : lineEndBytes(lineEndBefore(block)));
}

} // namespace

ByteCount::ByteCount(QTextDocument *document) : QObject(document), m_document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &ByteCount::onContentsChange);
    // No lines are held yet, so changedBlocks removes none and every block of the document is
    // counted and inserted.
    onContentsChange(0, 0, document->characterCount());
}

qsizetype ByteCount::recount() const
{
    qsizetype bytes = 0;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next())
        bytes += bytesOfBlock(block, block == m_document->firstBlock());
    return bytes;
}

void ByteCount::beginLoad(QByteArrayView bytes)
{
    m_filling = true;
    m_lines.clear();
    // Each line's count takes in the line end before it.
    std::int32_t lineEndBefore = 0;
    // splitLines reports each line that ends in a line end. The text after the last one is the
    // final line, so a file ending in a line end gets a last entry holding only that end's bytes.
    const qsizetype lastStart =
        splitLines(bytes, [&](qsizetype, qsizetype length, LineEnd lineEnd) {
            m_lines.push_back(lineEndBefore + std::int32_t(length));
            lineEndBefore = std::int32_t(lineEndBytes(lineEnd));
        });
    m_lines.push_back(lineEndBefore + std::int32_t(bytes.size() - lastStart));
    // Every byte lies in some line or line end, so the total is the file's size.
    m_total = bytes.size();
}

void ByteCount::endLoad()
{
    m_filling = false;
    // Should the text control have split the text otherwise, its own lines
    // are counted instead.
    if (int(m_lines.size()) != m_document->blockCount()) {
        m_lines.clear();
        m_total = 0;
        onContentsChange(0, 0, m_document->characterCount());
    }
}

void ByteCount::onContentsChange(int position, int, int charsAdded)
{
    if (m_filling)
        return;
    // The limit covers one change only: it is taken and cleared whichever path follows, and it is
    // used only when the line count still matches the document.
    const QList<int> lines = std::exchange(m_nextLines, {});
    if (!lines.isEmpty() && int(m_lines.size()) == m_document->blockCount()) {
        for (int line : lines) {
            const QTextBlock block = m_document->findBlockByNumber(line);
            const std::int32_t bytes = std::int32_t(bytesOfBlock(block, line == 0));
            // The total moves by the difference between the line's new count and its old one.
            m_total += bytes - m_lines[size_t(line)];
            m_lines[size_t(line)] = bytes;
        }
        return;
    }
    // Without a usable limit, the stretch the change touched is recounted. Its old entries are
    // taken out of the total before the new ones are added.
    const ChangedBlocks stretch = changedBlocks(m_document, position, charsAdded, int(m_lines.size()));
    const auto begin = m_lines.begin() + stretch.firstNumber;
    for (auto line = begin; line != begin + stretch.removed; ++line)
        m_total -= *line;
    std::vector<std::int32_t> counted;
    counted.reserve(size_t(stretch.count));
    QTextBlock block = stretch.first;
    for (int i = 0; i < stretch.count && block.isValid(); ++i, block = block.next()) {
        counted.push_back(std::int32_t(bytesOfBlock(block, stretch.firstNumber + i == 0)));
        m_total += counted.back();
    }
    // The lines kept are written over; only the rest are inserted or erased.
    const size_t overwritten = std::min(counted.size(), size_t(stretch.removed));
    std::copy_n(counted.begin(), overwritten, begin);
    // For example, 2 old lines replaced by 3 counted ones gives 2 overwritten and 1 inserted,
    // while 3 replaced by 1 gives 1 overwritten and 2 erased.
    if (size_t(stretch.removed) > overwritten)
        m_lines.erase(begin + overwritten, begin + stretch.removed);
    else
        m_lines.insert(begin + overwritten, counted.begin() + overwritten, counted.end());
}

} // namespace narumo

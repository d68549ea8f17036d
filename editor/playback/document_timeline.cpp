#include "document_timeline.h"

#include "changed_blocks.h"
#include "cp932.h"
#include "line_end_text.h"

#include <QTextBlock>
#include <QTextDocument>

namespace narumo {
namespace {

// A lone CR is read as players read an LF-only line end: a line end of
// one byte.
timeline::ScriptLine scriptLineOf(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    script::LineEnd end = script::LineEnd::None;
    if (next.isValid())
        end = lineEndBefore(next) == LineEnd::CrLf ? script::LineEnd::CrLf : script::LineEnd::Lf;
    return {cp932::encode(block.text()), end};
}

} // namespace

DocumentTimeline::DocumentTimeline(QTextDocument *document, midi::SongTiming song)
    : QObject(document)
    , m_document(document)
    , m_timeline(std::move(song),
                 [document](int index) { return scriptLineOf(document->findBlockByNumber(index)); })
{
    m_timeline.timeScript(document->blockCount());
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { follow(position, added); });
}

void DocumentTimeline::setSong(midi::SongTiming song)
{
    m_timeline.setSong(std::move(song));
    emit changed(0);
}

void DocumentTimeline::follow(int position, int added)
{
    if (m_formatsOnly && m_formatsOnly())
        return;
    const ChangedBlocks stretch = changedBlocks(m_document, position, added, m_timeline.lineCount());
    // The line before the change takes its line end from the first changed
    // line's separator, which the change may have replaced.
    const int first = std::max(0, stretch.firstNumber - 1);
    const int reach = stretch.firstNumber - first;
    m_timeline.replaceLines(first, stretch.removed + reach, stretch.count + reach);
    emit changed(first);
}

} // namespace narumo

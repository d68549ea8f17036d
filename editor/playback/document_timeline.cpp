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

timeline::LineSource lineSourceOf(QTextDocument *document)
{
    return [document](int index) { return scriptLineOf(document->findBlockByNumber(index)); };
}

} // namespace

DocumentTimeline::DocumentTimeline(QTextDocument *document, midi::SongTiming song)
    : QObject(document)
    , m_document(document)
    , m_timeline(std::move(song), lineSourceOf(document))
{
    m_timeline.timeScript(document->blockCount());
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { follow(position, added); });
}

const timeline::ScriptTimeline &DocumentTimeline::timeline() const
{
    if (m_stale)
        timeWhole();
    return m_timeline;
}

void DocumentTimeline::timeWhole() const
{
    m_timeline.timeScript(m_document->blockCount());
    m_stale = false;
}

void DocumentTimeline::setSong(midi::SongTiming song)
{
    if (m_stale) {
        // The whole script is timed anyway when next asked for.
        m_timeline = timeline::ScriptTimeline(std::move(song), lineSourceOf(m_document));
    } else {
        m_timeline.setSong(std::move(song));
    }
    emit changed(0);
}

void DocumentTimeline::setStrict(bool strict)
{
    if (strict == m_timeline.strict())
        return;
    m_timeline.setStrict(strict);
    emit changed(0);
}

void DocumentTimeline::follow(int position, int added)
{
    if (m_formatsOnly && m_formatsOnly())
        return;
    if (m_stale) {
        emit changed(0);
        return;
    }
    const ChangedBlocks stretch = changedBlocks(m_document, position, added, m_timeline.lineCount());
    if (stretch.count > kLinesTimedAtOnce || stretch.removed > kLinesTimedAtOnce) {
        m_stale = true;
        emit changed(0);
        return;
    }
    // The line before the change takes its line end from the first changed
    // line's separator, which the change may have replaced.
    const int first = std::max(0, stretch.firstNumber - 1);
    const int reach = stretch.firstNumber - first;
    m_timeline.replaceLines(first, stretch.removed + reach, stretch.count + reach);
    emit changed(first);
}

} // namespace narumo

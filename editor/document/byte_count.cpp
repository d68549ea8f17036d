#include "byte_count.h"

#include "cp932.h"
#include "line_end_text.h"

#include <QTextBlock>
#include <QTextDocument>

namespace narumo {
namespace {

class BlockByteCache : public QTextBlockUserData {
public:
    BlockByteCache(std::shared_ptr<qsizetype> total, qsizetype bytes)
        : m_total(std::move(total)), m_bytes(bytes)
    {
        *m_total += m_bytes;
    }
    ~BlockByteCache() override { *m_total -= m_bytes; }

    void set(qsizetype bytes)
    {
        *m_total += bytes - m_bytes;
        m_bytes = bytes;
    }

private:
    std::shared_ptr<qsizetype> m_total;
    qsizetype m_bytes;
};

qsizetype bytesOfBlock(const QTextBlock &block)
{
    const bool first = block.blockNumber() == 0;
    return cp932::encodedLength(block.text()) + (first ? 0 : lineEndBytes(lineEndBefore(block)));
}

} // namespace

ByteCount::ByteCount(QTextDocument *document)
    : QObject(document), m_document(document), m_total(std::make_shared<qsizetype>(0))
{
    connect(document, &QTextDocument::contentsChange, this, &ByteCount::onContentsChange);
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        countBlock(block);
}

qsizetype ByteCount::total() const
{
    return *m_total;
}

qsizetype ByteCount::recount() const
{
    qsizetype bytes = 0;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next())
        bytes += bytesOfBlock(block);
    return bytes;
}

void ByteCount::countBlock(const QTextBlock &block)
{
    const qsizetype bytes = bytesOfBlock(block);
    if (auto *cache = dynamic_cast<BlockByteCache *>(block.userData()))
        cache->set(bytes);
    else
        const_cast<QTextBlock &>(block).setUserData(new BlockByteCache(m_total, bytes));
}

void ByteCount::onContentsChange(int position, int, int charsAdded)
{
    // Blocks removed by the change have taken their counts with them; the
    // ones left in the changed range are counted again.
    QTextBlock block = m_document->findBlock(position);
    const QTextBlock last = m_document->findBlock(position + charsAdded);
    for (; block.isValid(); block = block.next()) {
        countBlock(block);
        if (block == last)
            break;
    }
}

} // namespace narumo

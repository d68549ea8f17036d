// Keeps the number of code page 932 bytes that a QTextDocument's text
// takes when saved, line ends included, without re-encoding the whole text
// after each change: every block caches its own count, and only the blocks
// that a change touches are counted again.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QTextBlock;
class QTextDocument;

namespace narumo {

class ByteCount : public QObject {
    Q_OBJECT
public:
    // Lives as the document's child, as long as the document.
    explicit ByteCount(QTextDocument *document);

    qsizetype total() const;

    // Counts the whole text from scratch (for checking the kept count).
    qsizetype recount() const;

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);
    void countBlock(const QTextBlock &block);

    QTextDocument *m_document;
    // Shared with the blocks' caches, which take their share off it when Qt
    // deletes them together with their block.
    std::shared_ptr<qsizetype> m_total;
};

} // namespace narumo

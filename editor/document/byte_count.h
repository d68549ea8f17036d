// Keeps the number of code page 932 bytes that a QTextDocument's text
// takes when saved, line ends included, without re-encoding the whole text
// after each change: the count of each line is kept, in a plain array (a
// script of a million lines costs 4 MB, nothing per line on the heap), and
// only the lines that a change touches are counted again.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace narumo {

class ByteCount : public QObject {
    Q_OBJECT
public:
    // Lives as the document's child, as long as the document.
    explicit ByteCount(QTextDocument *document);

    qsizetype total() const { return m_total; }
    // The lines counted: the document's, or those of the bytes loading.
    int lineCount() const { return int(m_lines.size()); }

    // The document is about to be filled with these bytes: they are counted
    // as they are, line by line, and the document's changes are not counted
    // until endLoad.
    void beginLoad(QByteArrayView bytes);
    void endLoad();

    // The next change touches these lines alone (in order) and keeps the
    // number of lines: only they are counted again.
    void limitNextChangeTo(const QList<int> &lines) { m_nextLines = lines; }

    // Counts the whole text from scratch (for checking the kept count).
    qsizetype recount() const;

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    QTextDocument *m_document;
    // Each line's bytes, the line end before it included.
    std::vector<std::int32_t> m_lines;
    qsizetype m_total = 0;
    bool m_filling = false;
    QList<int> m_nextLines;
};

} // namespace narumo

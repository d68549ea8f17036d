#include "line_end_text.h"

#include "cp932.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <future>
#include <span>
#include <vector>

namespace narumo {
namespace {

// The block format property that holds the line end in front of a block.
constexpr int kLineEndProperty = QTextFormat::UserProperty + 0x4C45;

QTextBlockFormat formatWith(QTextBlockFormat format, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::CrLf)
        format.clearProperty(kLineEndProperty); // the usual case costs nothing
    else
        format.setProperty(kLineEndProperty, int(lineEnd));
    return format;
}

QByteArrayView lineEndText(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
    }
    return "\r\n";
}

// The line end that a block of this format records in front of itself.
LineEnd recordedLineEnd(const QTextFormat &format)
{
    const QVariant value = format.property(kLineEndProperty);
    return value.isValid() ? LineEnd(value.toInt()) : LineEnd::CrLf;
}

} // namespace

LineEnd lineEndBefore(const QTextBlock &block)
{
    return recordedLineEnd(block.blockFormat());
}

namespace {

// Each line end of the text in turn, with the line it starts (from 1).
template <typename Visit> void forEachLineEnd(const QString &text, Visit visit)
{
    int line = 0;
    splitLines(QStringView(text), [&](qsizetype, qsizetype, LineEnd lineEnd) { visit(++line, lineEnd); });
}

LineEnd mostCommonLineEnd(const QString &text)
{
    int counts[3] = {};
    forEachLineEnd(text, [&counts](int, LineEnd lineEnd) { ++counts[int(lineEnd)]; });
    const int *most = std::max_element(std::begin(counts), std::end(counts));
    return *most > counts[int(LineEnd::CrLf)] ? LineEnd(most - std::begin(counts)) : LineEnd::CrLf;
}

} // namespace

void loadScriptBytes(QPlainTextEdit *edit, const QByteArray &bytes)
{
    const QString text = cp932::decode(bytes);
    // The edit's own way in clears the document and puts its cursor out of
    // the way; the text then goes in after a first line that carries the
    // script's most common line end, which every line made from the text
    // takes over. Only the lines with another line end are marked after:
    // none in a script with one kind, the usual case, where marking a
    // million lines would have the control lay them all out again.
    edit->setPlainText(QString());
    QTextDocument *document = edit->document();
    document->setUndoRedoEnabled(false);
    const LineEnd usual = mostCommonLineEnd(text);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (usual != LineEnd::CrLf)
        cursor.setBlockFormat(formatWith(QTextBlockFormat(), usual));
    // Qt splits lines at CR LF, LF and a lone CR, just as the line ends are
    // told apart here.
    cursor.insertText(text);
    // The first line has no line end before it, and records none.
    if (usual != LineEnd::CrLf) {
        cursor.setPosition(0);
        cursor.setBlockFormat(formatWith(document->firstBlock().blockFormat(), LineEnd::CrLf));
    }

    // Lines in a row with the same other line end are marked in one step.
    LineEnd runEnd = usual;
    int runStart = 1;
    const auto markRun = [&](int runEndLine) {
        if (runEnd == usual || runEndLine <= runStart)
            return;
        cursor.setPosition(document->findBlockByNumber(runStart).position());
        cursor.setPosition(document->findBlockByNumber(runEndLine - 1).position(), QTextCursor::KeepAnchor);
        cursor.setBlockFormat(formatWith(QTextBlockFormat(), runEnd));
    };
    int lines = 0;
    forEachLineEnd(text, [&](int line, LineEnd lineEnd) {
        lines = line;
        if (lineEnd == runEnd)
            return;
        markRun(line);
        runEnd = lineEnd;
        runStart = line;
    });
    markRun(lines + 1);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    document->setModified(false);
}

namespace {

// Below this many units, a second thread costs about what it saves.
constexpr qsizetype kUnitsWorthTwoThreads = 256 * 1024;

// The document's raw text encoded in two halves at once, split after the
// separator nearest past the middle, on a thread of its own for the second
// (not the shared pool, where a long reading may hold every thread). The
// halves are encoded by encodePart(part, first, count): the part holds the
// separators from number `first` (counted in the whole text), `count` of
// them.
template <typename EncodePart>
QByteArray encodeInHalves(const QTextDocument *document, QStringView raw, EncodePart encodePart)
{
    const qsizetype split =
        raw.size() < kUnitsWorthTwoThreads ? -1 : raw.indexOf(QChar::ParagraphSeparator, raw.size() / 2);
    const int separators = document->blockCount() - 1;
    if (split < 0)
        return encodePart(raw, 0, separators);
    // A position in the raw text is one in the document: each block
    // separator is one unit of both.
    const int secondFirstSeparator = document->findBlock(int(split + 1)).blockNumber();
    auto second = std::async(std::launch::async, encodePart, raw.sliced(split + 1), secondFirstSeparator,
                             separators - secondFirstSeparator);
    QByteArray bytes = encodePart(raw.first(split + 1), 0, secondFirstSeparator);
    bytes.append(second.get());
    return bytes;
}

} // namespace

QByteArray scriptBytes(const QTextDocument *document)
{
    // The raw text: block separators as U+2029, nothing else tidied up.
    const QString raw = document->toRawText();
    // The line end of each block format; formats are few and blocks many.
    const QList<QTextFormat> formats = document->allFormats();
    std::vector<QByteArrayView> lineEndOfFormat;
    lineEndOfFormat.reserve(size_t(formats.size()));
    bool allCrLf = true;
    for (const QTextFormat &format : formats) {
        const LineEnd lineEnd = recordedLineEnd(format);
        allCrLf = allCrLf && lineEnd == LineEnd::CrLf;
        lineEndOfFormat.push_back(lineEndText(lineEnd));
    }
    // All CR LF, the usual case: the separators are written as CR LF
    // without a look at the blocks.
    if (allCrLf) {
        return encodeInHalves(document, raw, [](QStringView part, int, int) {
            return cp932::encodeLines(part, QChar::ParagraphSeparator, "\r\n");
        });
    }
    // Otherwise each separator is written as the line end of the block
    // after it.
    std::vector<QByteArrayView> lineEnds;
    lineEnds.reserve(size_t(document->blockCount()));
    for (QTextBlock block = document->firstBlock().next(); block.isValid(); block = block.next())
        lineEnds.push_back(lineEndOfFormat[size_t(block.blockFormatIndex())]);
    return encodeInHalves(document, raw, [&lineEnds](QStringView part, int first, int count) {
        const auto ofPart = std::span(lineEnds).subspan(size_t(first), size_t(count));
        return cp932::encodeLines(part, QChar::ParagraphSeparator, ofPart);
    });
}

void insertLineBreak(QTextCursor &cursor)
{
    cursor.insertBlock(formatWith(cursor.blockFormat(), LineEnd::CrLf));
}

void insertScriptText(QTextCursor &cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i > lineStart)
            cursor.insertText(text.mid(lineStart, i - lineStart));
        if (atEnd)
            break;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        insertLineBreak(cursor);
        lineStart = i + 1;
    }
    cursor.endEditBlock();
}

} // namespace narumo

#include "line_end_text.h"

#include "cp932.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

const QByteArray &lineEndText(LineEnd lineEnd)
{
    static const QByteArray crLf("\r\n"), lf("\n"), cr("\r");
    switch (lineEnd) {
    case LineEnd::Lf: return lf;
    case LineEnd::Cr: return cr;
    case LineEnd::CrLf: break;
    }
    return crLf;
}

// True when some block records a line end other than CR LF, told from the
// document's formats rather than by walking its blocks: a script whose line
// ends are all CR LF, the usual case, has no format with one at all.
bool recordsOtherLineEnds(const QTextDocument *document)
{
    const QList<QTextFormat> formats = document->allFormats();
    return std::any_of(formats.cbegin(), formats.cend(), [](const QTextFormat &format) {
        return format.hasProperty(kLineEndProperty);
    });
}

} // namespace

LineEnd lineEndBefore(const QTextBlock &block)
{
    const QVariant value = block.blockFormat().property(kLineEndProperty);
    return value.isValid() ? LineEnd(value.toInt()) : LineEnd::CrLf;
}

int lineEndBytes(LineEnd lineEnd)
{
    return int(lineEndText(lineEnd).size());
}

namespace {

// Each line end of the text in turn, with the line it starts (from 1).
template <typename Visit> void forEachLineEnd(const QString &text, Visit visit)
{
    int line = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch != u'\r' && ch != u'\n')
            continue;
        LineEnd lineEnd = LineEnd::Lf;
        if (ch == u'\r') {
            const bool pair = i + 1 < text.size() && text[i + 1] == u'\n';
            lineEnd = pair ? LineEnd::CrLf : LineEnd::Cr;
            i += pair ? 1 : 0;
        }
        visit(++line, lineEnd);
    }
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

QByteArray scriptBytes(const QTextDocument *document)
{
    // The raw text: block separators as U+2029, nothing else tidied up.
    const QString raw = document->toRawText();
    // All CR LF: one encoding of the whole, separators and all, without a
    // look at the blocks.
    if (!recordsOtherLineEnds(document))
        return cp932::encodeLines(raw, QChar::ParagraphSeparator, "\r\n");
    // Otherwise each separator is replaced by its block's line end, then
    // the whole encoded once.
    QString text;
    text.reserve(raw.size() + document->blockCount());
    QTextBlock block = document->firstBlock();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QChar::ParagraphSeparator)
            continue;
        text.append(QStringView(raw).mid(lineStart, i - lineStart));
        block = block.next();
        switch (lineEndBefore(block)) {
        case LineEnd::CrLf: text.append(u"\r\n"); break;
        case LineEnd::Lf: text.append(u'\n'); break;
        case LineEnd::Cr: text.append(u'\r'); break;
        }
        lineStart = i + 1;
    }
    text.append(QStringView(raw).mid(lineStart));
    return cp932::encode(text);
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

#include "line_end_text.h"

#include "cp932.h"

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

void loadScriptBytes(QTextDocument *document, const QByteArray &bytes)
{
    const QString text = cp932::decode(bytes);
    // Qt splits lines at CR LF, LF and a lone CR, just as the line ends are
    // told apart here; only the ones that are not CR LF need recording.
    document->setUndoRedoEnabled(false);
    document->setPlainText(text);

    // Lines in a row with the same other line end get their mark in one
    // step: a script with LF line ends is one run, not a step per line.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    LineEnd runEnd = LineEnd::CrLf;
    int runStart = 0;
    int line = 0;
    const auto markRun = [&](int runEndLine) {
        if (runEnd == LineEnd::CrLf || runEndLine <= runStart)
            return;
        cursor.setPosition(document->findBlockByNumber(runStart).position());
        cursor.setPosition(document->findBlockByNumber(runEndLine - 1).position(), QTextCursor::KeepAnchor);
        cursor.setBlockFormat(formatWith(QTextBlockFormat(), runEnd));
    };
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
        ++line; // the line that this line end starts
        if (lineEnd != runEnd) {
            markRun(line);
            runEnd = lineEnd;
            runStart = line;
        }
    }
    markRun(line + 1);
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

/*
 * Implements ScriptEditTarget over a QPlainTextEdit, where each text block is one line of the
 * script. Each change goes through a copy of the edit's cursor, which is moved and set back so
 * that the view's caret follows.
 */
#include "plain_text_edit_target.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace narumo {

PlainTextEditTarget::PlainTextEditTarget(QPlainTextEdit &edit, QString documentPath)
    : m_edit(edit), m_documentPath(std::move(documentPath))
{
}

bool PlainTextEditTarget::hasSelection() const { return m_edit.textCursor().hasSelection(); }

int PlainTextEditTarget::selectionStartLine() const
{
    // A selection made upwards still reports the line of its earlier end, since selectionStart is
    // the lower position.
    return m_edit.document()->findBlock(m_edit.textCursor().selectionStart()).blockNumber();
}

QString PlainTextEditTarget::lineText(int line) const
{
    return m_edit.document()->findBlockByNumber(line).text();
}

std::optional<int> PlainTextEditTarget::lineStart(int line) const
{
    const QTextBlock block = m_edit.document()->findBlockByNumber(line);
    if (!block.isValid())
        return std::nullopt;
    return block.position();
}

int PlainTextEditTarget::caretPosition() const { return m_edit.textCursor().position(); }

void PlainTextEditTarget::placeCaret(int position)
{
    QTextCursor cursor = m_edit.textCursor();
    cursor.setPosition(position);
    m_edit.setTextCursor(cursor);
    m_edit.ensureCursorVisible();
}

void PlainTextEditTarget::replaceSelection(const QString &text)
{
    // Example: "a\r\nb" becomes "a\nb", which insertText turns into two blocks rather than three.
    QString blocks = text;
    // QTextCursor breaks the block at a CR and again at the LF after it.
    blocks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QTextCursor cursor = m_edit.textCursor();
    cursor.beginEditBlock();
    cursor.insertText(blocks);
    cursor.endEditBlock();
    m_edit.setTextCursor(cursor);
    m_edit.ensureCursorVisible();
}

QWidget *PlainTextEditTarget::messageOwner() const { return &m_edit; }

} // namespace narumo

/*
 * Shows the caret's line and column in a label, refreshed on every cursor move. The column is the
 * byte offset that ByteColumns gives for the caret's character position in its line.
 */
#include "caret_position_pane.h"

#include "byte_columns.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace narumo {

CaretPositionPane::CaretPositionPane(QPlainTextEdit *view, QWidget *parent)
    : QLabel(parent), m_view(view)
{
    setObjectName(QStringLiteral("caretPosition"));
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, &CaretPositionPane::follow);
    // Fills the label at once, before any cursor move has been signalled.
    follow();
}

void CaretPositionPane::follow()
{
    const QTextCursor cursor = m_view->textCursor();
    const qsizetype byte = ByteColumns(cursor.block().text()).byteAt(cursor.positionInBlock());
    setText(QStringLiteral("%1 行, %2 桁").arg(cursor.blockNumber() + 1).arg(byte + 1));
}

} // namespace narumo

#include "script_position_keeper.h"

#include "byte_columns.h"
#include "narumo_doc.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace narumo {

// With lines unwrapped, the view's vertical scroll bar counts lines: its
// value is the first line in view.

ScriptPositionKeeper::ScriptPositionKeeper(Profile &profile, CNarumoDoc *document, QPlainTextEdit *view,
                                           QObject *parent)
    : QObject(parent)
    , m_positions(profile)
    , m_document(document)
    , m_view(view)
{
    connect(document, &CNarumoDoc::aboutToCloseScript, this, &ScriptPositionKeeper::Remember);
    connect(document, &CNarumoDoc::scriptOpened, this, &ScriptPositionKeeper::Restore);
}

void ScriptPositionKeeper::Remember()
{
    const QString path = m_document->GetPathName();
    if (path.isEmpty())
        return;
    const QTextCursor caret = m_view->textCursor();
    const qsizetype column = ByteColumns(caret.block().text()).byteAt(caret.positionInBlock());
    m_positions.remember(path, {caret.blockNumber(), int(column), m_view->verticalScrollBar()->value()});
}

void ScriptPositionKeeper::Restore(const QString &path)
{
    const std::optional<ScriptPosition> position = m_positions.positionOf(path);
    if (!position)
        return;
    // A script that got shorter since keeps the caret within it: at the
    // end of a line that got shorter, at the script's end when the line is
    // gone.
    QTextDocument *text = m_view->document();
    QTextCursor caret(text);
    const QTextBlock line = text->findBlockByNumber(position->line);
    if (line.isValid())
        caret.setPosition(line.position() + ByteColumns(line.text()).charAt(position->byteColumn));
    else
        caret.movePosition(QTextCursor::End);
    // The view as it was left, even with the caret out of sight; the caret
    // at the end of a script that got shorter is in sight, as the view
    // cannot go past the end.
    m_view->setTextCursor(caret);
    m_view->verticalScrollBar()->setValue(position->firstVisibleLine);
}

} // namespace narumo

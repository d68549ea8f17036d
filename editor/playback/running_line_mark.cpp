#include "running_line_mark.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace narumo {

RunningLineMark::RunningLineMark(QPlainTextEdit *view) : QObject(view), m_view(view) {}

QColor RunningLineMark::background()
{
    // A pale amber, unlike the selection's blue and the problems' red.
    return QColor(0xff, 0xe8, 0xa0);
}

void RunningLineMark::mark(int line)
{
    if (line == m_line)
        return;
    const QTextBlock block = m_view->document()->findBlockByNumber(line);
    m_line = block.isValid() ? line : -1;
    QList<QTextEdit::ExtraSelection> selections;
    if (m_line >= 0) {
        QTextEdit::ExtraSelection running;
        running.cursor = QTextCursor(block);
        running.format.setBackground(background());
        running.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections.append(running);
        keepInSight(m_line);
    }
    m_view->setExtraSelections(selections);
}

void RunningLineMark::endAt(int line)
{
    mark(-1);
    const QTextBlock block = m_view->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    m_view->setTextCursor(QTextCursor(block));
    m_view->ensureCursorVisible();
}

void RunningLineMark::keepInSight(int line)
{
    const QRect shown = m_view->cursorRect(QTextCursor(m_view->document()->findBlockByNumber(line)));
    const int lineHeight = std::max(1, shown.height());
    const int rows = std::max(1, m_view->viewport()->height() / lineHeight);
    const int context = std::min(kContextLines, rows / 3);
    if (shown.top() >= context * lineHeight && shown.bottom() <= (rows - context) * lineHeight)
        return;
    // The view scrolls a line at a time: its scroll bar counts lines.
    QScrollBar *bar = m_view->verticalScrollBar();
    bar->setValue(bar->value() + shown.top() / lineHeight - context);
}

} // namespace narumo

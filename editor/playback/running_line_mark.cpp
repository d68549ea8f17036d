#include "running_line_mark.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace narumo {

RunningLineMark::RunningLineMark(QPlainTextEdit *view) : QObject(view), m_view(view)
{
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, &RunningLineMark::caretMoved);
    // Only what the user does to the scroll bar (drag, click, wheel) is an
    // action; the mark's own scrolling is not.
    connect(view->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        if (m_line >= 0 && !m_scrolling)
            setFollowing(false);
    });
    // The wheel over the text turns the view without touching the bar
    // when the bar is already at its end; it still means "leave me here".
    // The mark is painted there too.
    view->viewport()->installEventFilter(this);
}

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
    if (m_line >= 0) {
        if (m_following)
            keepInSight(m_line);
    } else {
        setFollowing(true);
    }
    m_view->viewport()->update();
    emit markedLineChanged(m_line);
}

void RunningLineMark::endAt(int line)
{
    mark(-1);
    QTextBlock block = m_view->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    // The empty line after the script's last line end runs nothing: a song
    // that goes on past the script ends with the caret on the last line.
    if (block == m_view->document()->lastBlock() && block.text().isEmpty() && block.previous().isValid())
        block = block.previous();
    m_view->setTextCursor(QTextCursor(block));
    m_view->ensureCursorVisible();
}

void RunningLineMark::setFollowing(bool following)
{
    if (following == m_following)
        return;
    m_following = following;
    if (m_following && m_line >= 0)
        keepInSight(m_line);
    emit followingChanged(m_following);
}

void RunningLineMark::caretMoved()
{
    if (m_line < 0)
        return;
    setFollowing(m_view->textCursor().blockNumber() == m_line);
}

bool RunningLineMark::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && m_line >= 0)
        setFollowing(false);
    else if (event->type() == QEvent::Paint && m_line >= 0)
        paintMark();
    return QObject::eventFilter(watched, event);
}

QRect RunningLineMark::markRect() const
{
    if (m_line < 0)
        return {};
    const QTextBlock block = m_view->document()->findBlockByNumber(m_line);
    if (!block.isValid())
        return {};
    const QRect line = m_view->cursorRect(QTextCursor(block));
    return {0, line.top(), m_view->viewport()->width(), line.height()};
}

void RunningLineMark::paintMark()
{
    // Painted under the text, before the view paints it, rather than laid
    // over it as a selection: what an input method composes on the line
    // keeps its own colours (the selected segment) on top of the mark.
    const QRect rect = markRect();
    if (rect.isEmpty())
        return;
    QPainter painter(m_view->viewport());
    painter.fillRect(rect, background());
}

void RunningLineMark::keepInSight(int line)
{
    const QTextBlock block = m_view->document()->findBlockByNumber(line);
    const QRect shown = m_view->cursorRect(QTextCursor(block));
    const int lineHeight = std::max(1, shown.height());
    const int rows = std::max(1, m_view->viewport()->height() / lineHeight);
    const int context = std::min(kContextLines, rows / 3);
    if (shown.top() >= context * lineHeight && shown.bottom() <= (rows - context) * lineHeight)
        return;
    // The view scrolls a line at a time: its scroll bar counts lines. Lines
    // far out of sight are not laid out, so their place on the screen is a
    // guess; the line's number among the document's lines is not.
    QScrollBar *bar = m_view->verticalScrollBar();
    m_scrolling = true;
    bar->setValue(block.firstLineNumber() - context);
    m_scrolling = false;
}

} // namespace narumo

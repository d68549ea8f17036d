/*
 * Draws line numbers, an optional column of line times, the running-line mark and an out-of-sight
 * arrow in a child widget laid over the view's left edge. follow() is the one place that sizes and
 * places the margin: signals and filtered events from the view and its viewport call it, and it
 * emits widthChanged only when the width really changes. Painting walks the visible blocks from
 * the top of the viewport and places each row from the view's cursor rectangles.
 */
#include "line_number_margin.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace narumo {
namespace {

// Pixels left clear either side of the numbers and of the times column, and the inset of the arrow
// from the margin's edges.
constexpr int kPadding = 4;

} // namespace

LineNumberMargin::LineNumberMargin(QPlainTextEdit *view)
    : QWidget(view), m_view(view), m_viewport(view->viewport())
{
    // The view's own resize comes before it resizes its viewport, whose
    // height the margin takes: both are followed.
    view->installEventFilter(this);
    m_viewport->installEventFilter(this);
    // A new line count may need one more or one less digit, so the width is worked out again.
    connect(view, &QPlainTextEdit::blockCountChanged, this, &LineNumberMargin::follow);
    // Scrolling and the view's own repaints come through updateRequest, and the numbers must move
    // with the text.
    connect(view, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int) { update(); });
    // The caret's line number is drawn in the text colour and the others in the placeholder
    // colour, so a caret move repaints.
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    follow();
}

void LineNumberMargin::setLineTimes(LineTimes times, std::function<QString()> widest)
{
    m_times = std::move(times);
    m_widestTime = std::move(widest);
    follow();
}

void LineNumberMargin::setTimesShown(bool shown)
{
    m_timesShown = shown;
    follow();
}

QString LineNumberMargin::timeShown(int line) const
{
    // Empty when the column is hidden or no time function has been set.
    return m_timesShown && m_times ? m_times(line) : QString();
}

int LineNumberMargin::timesWidth() const
{
    if (!m_timesShown || !m_widestTime)
        return 0;
    // Both the padding and the text's width go into this, so a hidden column costs no room at all.
    return kPadding * 2 + m_view->fontMetrics().horizontalAdvance(m_widestTime());
}

int LineNumberMargin::neededWidth() const
{
    // For example, with 1234 lines and nothing larger expected there are 4 digits, so the width is
    // the times width, plus 8, plus 4 times the advance of '9'. The max with 1 keeps at least one
    // digit for an empty view.
    const int digits = int(QString::number(std::max({1, m_view->blockCount(), m_linesExpected})).size());
    return timesWidth() + kPadding * 2 + m_view->fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void LineNumberMargin::setRunningLine(int line, const QColor &color)
{
    // Nothing changed, so no repaint is needed.
    if (line == m_runningLine && color == m_runningLineColor)
        return;
    m_runningLine = line;
    m_runningLineColor = color;
    update();
}

LineNumberMargin::Beyond LineNumberMargin::runningLineBeyond() const
{
    if (m_runningLine < 0)
        return Beyond::None;
    // A line cut by an edge is in sight: its number shows.
    if (m_runningLine < m_view->cursorForPosition(QPoint(0, 0)).blockNumber())
        return Beyond::Above;
    // The block at the bottom pixel row is the last one in sight. The max keeps the point inside a
    // viewport of zero height.
    if (m_runningLine > m_view->cursorForPosition(QPoint(0, std::max(0, m_viewport->height() - 1))).blockNumber())
        return Beyond::Below;
    return Beyond::None;
}

void LineNumberMargin::paintBeyondArrow(QPainter &painter, Beyond beyond)
{
    // A triangle pointing the way to scroll, in the running line's colour
    // with the text's outline so that it shows on any background; small
    // and at the left, where the right-aligned numbers leave room.
    const int size = std::min(width() - 2 * kPadding, m_view->fontMetrics().height() * 2 / 3);
    // The margin is too narrow for a triangle, so none is drawn.
    if (size <= 0)
        return;
    const int left = kPadding / 2;
    // The arrow sits at the top edge for Above and at the bottom edge for Below, kPadding from
    // that edge.
    const int top = beyond == Beyond::Above ? kPadding : height() - kPadding - size;
    QPolygon arrow;
    if (beyond == Beyond::Above)
        arrow << QPoint(left, top + size) << QPoint(left + size, top + size) << QPoint(left + size / 2, top);
    else
        arrow << QPoint(left, top) << QPoint(left + size, top) << QPoint(left + size / 2, top + size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_view->palette().color(QPalette::Text));
    painter.setBrush(m_runningLineColor);
    painter.drawPolygon(arrow);
    painter.restore();
}

void LineNumberMargin::expectLines(int count)
{
    m_linesExpected = count;
    follow();
}

void LineNumberMargin::follow()
{
    const int width = neededWidth();
    const QRect viewport = m_viewport->geometry();
    // The margin spans the viewport's height, not the whole view's, so it lines up with the text
    // rows.
    setGeometry(m_view->contentsRect().left(), viewport.top(), width, viewport.height());
    // The signal fires only on a real change. The view makes room for the margin when it gets the
    // signal, and that resizes the viewport, which calls follow() again.
    if (width != m_width) {
        m_width = width;
        emit widthChanged(width);
    }
    update();
}

bool LineNumberMargin::eventFilter(QObject *watched, QEvent *event)
{
    // A font change alters the digit width, and a layout request can move the viewport inside the
    // view.
    if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                              event->type() == QEvent::LayoutRequest))
        follow();
    else if (watched == m_viewport && event->type() == QEvent::Resize)
        follow();
    // Events are only watched, never consumed, so the view still handles them.
    return QWidget::eventFilter(watched, event);
}

void LineNumberMargin::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &palette = m_view->palette();
    painter.fillRect(event->rect(), palette.color(QPalette::AlternateBase));
    painter.setFont(m_view->font());
    const int caretLine = m_view->textCursor().blockNumber();
    // The times are right-aligned to the end of their column, kPadding before the numbers start.
    // When the column is hidden this is negative, and the times are skipped below.
    const int timesRight = timesWidth() - kPadding;

    // Each line's place, from the caret rectangle at its start: public
    // geometry that follows scrolling and the document margin.
    const int visibleHeight = m_viewport->height();
    QTextBlock block = m_view->cursorForPosition(QPoint(0, 0)).block();
    for (; block.isValid(); block = block.next()) {
        QTextCursor start(block);
        const QRect line = m_view->cursorRect(start);
        // Rows starting below the viewport end the walk.
        if (line.top() > visibleHeight)
            break;
        // Hidden blocks take no row, but the walk goes on to the blocks after them.
        if (!block.isVisible())
            continue;
        const bool current = block.blockNumber() == caretLine;
        if (block.blockNumber() == m_runningLine)
            painter.fillRect(QRect(0, line.top(), width(), line.height()), m_runningLineColor);
        // Dark on the pale mark, whatever the theme's text colour.
        if (block.blockNumber() == m_runningLine)
            painter.setPen(Qt::black);
        else
            painter.setPen(palette.color(current ? QPalette::Text : QPalette::PlaceholderText));
        painter.drawText(QRect(0, line.top(), width() - kPadding, line.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
        if (timesRight > 0)
            painter.drawText(QRect(0, line.top(), timesRight, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                             timeShown(block.blockNumber()));
    }
    // The arrow is painted last, over the numbers, only when the running line is above or below
    // the visible rows.
    if (const Beyond beyond = runningLineBeyond(); beyond != Beyond::None)
        paintBeyondArrow(painter, beyond);
}

} // namespace narumo

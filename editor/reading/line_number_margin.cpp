#include "line_number_margin.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace narumo {
namespace {

constexpr int kPadding = 4;

} // namespace

LineNumberMargin::LineNumberMargin(QPlainTextEdit *view)
    : QWidget(view), m_view(view), m_viewport(view->viewport())
{
    // The view's own resize comes before it resizes its viewport, whose
    // height the margin takes: both are followed.
    view->installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(view, &QPlainTextEdit::blockCountChanged, this, &LineNumberMargin::follow);
    connect(view, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int) { update(); });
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
    return m_timesShown && m_times ? m_times(line) : QString();
}

int LineNumberMargin::timesWidth() const
{
    if (!m_timesShown || !m_widestTime)
        return 0;
    return kPadding * 2 + m_view->fontMetrics().horizontalAdvance(m_widestTime());
}

int LineNumberMargin::neededWidth() const
{
    const int digits = int(QString::number(std::max({1, m_view->blockCount(), m_linesExpected})).size());
    return timesWidth() + kPadding * 2 + m_view->fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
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
    setGeometry(m_view->contentsRect().left(), viewport.top(), width, viewport.height());
    if (width != m_width) {
        m_width = width;
        emit widthChanged(width);
    }
    update();
}

bool LineNumberMargin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                              event->type() == QEvent::LayoutRequest))
        follow();
    else if (watched == m_viewport && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void LineNumberMargin::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &palette = m_view->palette();
    painter.fillRect(event->rect(), palette.color(QPalette::AlternateBase));
    painter.setFont(m_view->font());
    const int caretLine = m_view->textCursor().blockNumber();
    const int timesRight = timesWidth() - kPadding;

    // Each line's place, from the caret rectangle at its start: public
    // geometry that follows scrolling and the document margin.
    const int visibleHeight = m_viewport->height();
    QTextBlock block = m_view->cursorForPosition(QPoint(0, 0)).block();
    for (; block.isValid(); block = block.next()) {
        QTextCursor start(block);
        const QRect line = m_view->cursorRect(start);
        if (line.top() > visibleHeight)
            break;
        if (!block.isVisible())
            continue;
        const bool current = block.blockNumber() == caretLine;
        painter.setPen(palette.color(current ? QPalette::Text : QPalette::PlaceholderText));
        painter.drawText(QRect(0, line.top(), width() - kPadding, line.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
        if (timesRight > 0)
            painter.drawText(QRect(0, line.top(), timesRight, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                             timeShown(block.blockNumber()));
    }
}

} // namespace narumo

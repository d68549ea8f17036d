#include "screen_picture_view.h"

#include "screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace narumo {

ScreenPictureView::ScreenPictureView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Dark);
    setMinimumSize(preview::kScreenWidth / 4, preview::kScreenHeight / 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScreenPictureView::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_shrunk = QImage();
    update();
}

void ScreenPictureView::setFitted(bool fitted)
{
    m_fitted = fitted;
    if (fitted) {
        setMinimumSize(preview::kScreenWidth / 4, preview::kScreenHeight / 4);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(preview::kScreenWidth, preview::kScreenHeight);
    }
    updateGeometry();
    update();
}

QSize ScreenPictureView::sizeHint() const
{
    // Fitted, the pane starts at half size, leaving the script most room.
    if (m_fitted)
        return {preview::kScreenWidth / 2, preview::kScreenHeight / 2};
    return {preview::kScreenWidth, preview::kScreenHeight};
}

QRect ScreenPictureView::pictureRect() const
{
    if (!m_fitted)
        return {0, 0, preview::kScreenWidth, preview::kScreenHeight};
    const QSize size = QSize(preview::kScreenWidth, preview::kScreenHeight).scaled(this->size(), Qt::KeepAspectRatio);
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

std::optional<QPoint> ScreenPictureView::screenPixelAt(const QPoint &point) const
{
    const QRect shown = pictureRect();
    if (!shown.contains(point) || shown.isEmpty())
        return std::nullopt;
    const int x = int(qint64(point.x() - shown.x()) * preview::kScreenWidth / shown.width());
    const int y = int(qint64(point.y() - shown.y()) * preview::kScreenHeight / shown.height());
    return QPoint(qBound(0, x, preview::kScreenWidth - 1), qBound(0, y, preview::kScreenHeight - 1));
}

void ScreenPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The room around a fitted picture is set off from the screen's own
    // black, so that its edges show.
    painter.fillRect(rect(), palette().dark());
    if (m_picture.isNull())
        return;
    const QRect shown = pictureRect();
    if (shown.width() >= m_picture.width()) {
        // Enlarged, each screen pixel stays one sharp block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(shown, m_picture);
        return;
    }
    // Shrunk, every screen pixel is averaged in, so that a line one pixel
    // wide still shows rather than falling between the rows kept.
    if (m_shrunk.size() != shown.size())
        m_shrunk = m_picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(shown.topLeft(), m_shrunk);
}

void ScreenPictureView::mouseMoveEvent(QMouseEvent *event)
{
    emit pointed(screenPixelAt(event->position().toPoint()));
}

void ScreenPictureView::leaveEvent(QEvent *)
{
    emit pointed(std::nullopt);
}

} // namespace narumo

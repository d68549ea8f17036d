/*
 * Shows a screen picture, either at its own size or fitted into the widget with its aspect kept
 * and centred on black, and reports through pointed() the screen pixel under the mouse, or nothing
 * outside the picture or once the mouse leaves. pictureRect() is the one mapping that painting and
 * pointing both use, so the reported pixel always matches what is drawn.
 */
#include "screen_picture_view.h"

#include "screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace narumo {

ScreenPictureView::ScreenPictureView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // paintEvent fills the whole widget, so nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(preview::kScreenWidth / 4, preview::kScreenHeight / 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScreenPictureView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ScreenPictureView::setFitted(bool fitted)
{
    m_fitted = fitted;
    if (fitted) {
        setMinimumSize(preview::kScreenWidth / 4, preview::kScreenHeight / 4);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A fixed size stops layouts from resizing the widget; fitting again restores the minimum
        // and lifts the maximum.
        setFixedSize(preview::kScreenWidth, preview::kScreenHeight);
    }
    updateGeometry();
    update();
}

QSize ScreenPictureView::sizeHint() const
{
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
    // An empty rectangle would make the divisions below divide by zero.
    if (!shown.contains(point) || shown.isEmpty())
        return std::nullopt;
    // The 64-bit product cannot overflow, and qBound keeps rounding at the far edges within the
    // screen.
    const int x = int(qint64(point.x() - shown.x()) * preview::kScreenWidth / shown.width());
    const int y = int(qint64(point.y() - shown.y()) * preview::kScreenHeight / shown.height());
    return QPoint(qBound(0, x, preview::kScreenWidth - 1), qBound(0, y, preview::kScreenHeight - 1));
}

void ScreenPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Around the picture, the colour of a screen switched off.
    painter.fillRect(rect(), Qt::black);
    // With smoothing off, scaled pixels stay sharp blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!m_picture.isNull())
        painter.drawImage(pictureRect(), m_picture);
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

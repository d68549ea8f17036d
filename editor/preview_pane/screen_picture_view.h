// Shows the screen's picture at 1:1 or fitted to the widget: enlarged
// without smoothing, so that each screen pixel stays one clear block, and
// shrunk by averaging, so that no line of one pixel is lost. Reports the
// screen pixel under the mouse.
#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

namespace narumo {

class ScreenPictureView : public QWidget {
    Q_OBJECT
public:
    explicit ScreenPictureView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // Fitted: the largest size that keeps the 640:400 shape. Otherwise the
    // widget is the picture's size.
    void setFitted(bool fitted);
    bool isFitted() const { return m_fitted; }

    // The screen pixel shown at a point of the widget, if any.
    std::optional<QPoint> screenPixelAt(const QPoint &point) const;

    QSize sizeHint() const override;

signals:
    // The mouse moved over a screen pixel, or off the picture (nullopt).
    void pointed(std::optional<QPoint> pixel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect pictureRect() const;

    QImage m_picture;
    QImage m_shrunk; // the picture at the size last shown, when smaller
    bool m_fitted = true;
};

} // namespace narumo

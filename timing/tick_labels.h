// Labels that stand under chosen positions of a horizontal slider, centred
// where the slider's handle stands at each of them, whatever size the layout
// gives the slider and however the style draws it.
#pragma once

#include <QList>
#include <QObject>
#include <utility>

class QLabel;
class QSlider;
class QWidget;

namespace timing {

class TickLabels : public QObject {
public:
    explicit TickLabels(QSlider *slider, QObject *parent = nullptr);

    // Keeps label centred under position from now on. The label moves
    // freely within its parent, a widget without a layout.
    void add(QLabel *label, int position);

    // The x of the handle's centre when the slider stands at position, in
    // the coordinates of widget.
    static int handleCentre(const QSlider *slider, int position, const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void watch(QWidget *widget);

    QSlider *m_slider;
    QList<std::pair<QLabel *, int>> m_labels;
    QList<QWidget *> m_watched;
};

} // namespace timing

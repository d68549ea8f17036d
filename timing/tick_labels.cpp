/*
 * Keeps labels centred under slider positions by asking the slider's style where it would draw the
 * handle at each position, then moving each label there. add sizes a label, grows its row to fit,
 * records the label and places them all. An event filter on the slider and on each label's row
 * places them again on a resize, move, show, style change or direction change.
 */
#include "tick_labels.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace timing {
namespace {

// What QSlider hands its style, as if it stood at position.
QStyleOptionSlider optionAt(const QSlider *slider, int position)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // QSlider expresses a right-to-left layout through upsideDown.
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    // Direction is reset only after upsideDown has read it, so the style draws left-to-right and
    // any flip comes from upsideDown alone.
    option.direction = Qt::LeftToRight;
    option.sliderPosition = position;
    option.sliderValue = position;
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.state |= QStyle::State_Horizontal;
    return option;
}

bool movesLabels(QEvent::Type type)
{
    switch (type) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        return true;
    default:
        return false;
    }
}

} // namespace

TickLabels::TickLabels(QSlider *slider, QObject *parent) : QObject(parent), m_slider(slider)
{
    watch(slider);
}

void TickLabels::add(QLabel *label, int position)
{
    QWidget *row = label->parentWidget();
    label->adjustSize();
    // The row grows to fit the tallest label, so none is clipped, and it never shrinks.
    row->setMinimumHeight(std::max(row->minimumHeight(), label->height()));
    m_labels.append({label, position});
    watch(row);
    place();
}

int TickLabels::handleCentre(const QSlider *slider, int position, const QWidget *widget)
{
    const QStyleOptionSlider option = optionAt(slider, position);
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    // Maps through the shared window because the slider and the widget need not be parent and
    // child.
    const QPoint inWindow = slider->mapTo(slider->window(), handle.center());
    return widget->mapFrom(widget->window(), inWindow).x();
}

bool TickLabels::eventFilter(QObject *watched, QEvent *event)
{
    if (movesLabels(event->type()))
        place();
    // Returns the base result, so the watched widgets still get every event.
    return QObject::eventFilter(watched, event);
}

void TickLabels::place()
{
    for (const auto &[label, position] : m_labels) {
        QWidget *row = label->parentWidget();
        const int centre = handleCentre(m_slider, position, row);
        label->move(centre - label->width() / 2, 0);
    }
}

void TickLabels::watch(QWidget *widget)
{
    // A row shared by several labels is filtered once, so each event places the labels only once.
    if (m_watched.contains(widget))
        return;
    widget->installEventFilter(this);
    m_watched.append(widget);
}

} // namespace timing

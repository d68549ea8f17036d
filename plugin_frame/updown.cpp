/*
 * Stacks two auto-repeating arrow buttons beside a buddy QLineEdit and steps an integer position
 * between m_lower and m_upper. Arrow clicks and the buddy's Up and Down keys, caught by the event
 * filter, both go through step. step starts from startOfStep, clamps the result in 64-bit
 * arithmetic, writes it through setPos and emits scrolled. m_typedSinceStep is set by the buddy's
 * textEdited signal, so after the user types, stepping goes on from the typed number.
 */
#include "updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace frame {
namespace {

QToolButton *makeArrow(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // With no focus of their own, the arrows leave the focus in the buddy edit while they are
    // clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}

} // namespace

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), m_up(makeArrow(Qt::UpArrow, this)), m_down(makeArrow(Qt::DownArrow, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setBuddy(QLineEdit *buddy)
{
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
        // Removing the old edit's filter and connection stops its keys and typing from stepping
        // this control or marking it as typed.
        disconnect(m_buddy, &QLineEdit::textEdited, this, nullptr);
    }
    m_buddy = buddy;
    m_typedSinceStep = false;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
        connect(m_buddy, &QLineEdit::textEdited, this, [this] { m_typedSinceStep = true; });
    }
    updateGeometry();
}

QSize UpDown::sizeHint() const
{
    const int height = m_buddy ? m_buddy->sizeHint().height() : QWidget::sizeHint().height();
    return {m_up->width(), height};
}

void UpDown::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_position = clamp(m_position);
}

void UpDown::setAccel(int increment) { m_increment = std::max(1, increment); }

void UpDown::setPos(int position)
{
    m_position = clamp(position);
    m_typedSinceStep = false;
    if (m_buddy)
        m_buddy->setText(QString::number(m_position));
}

std::optional<int> UpDown::getPos() const
{
    if (!m_buddy)
        return m_position;
    bool ok = false;
    // Unlike readNumber, any non-digit makes the whole text fail here, as does a number outside
    // the range, so "12a" gives nothing.
    const int value = m_buddy->text().toInt(&ok, 10);
    if (!ok || value < m_lower || value > m_upper)
        return std::nullopt;
    return value;
}

void UpDown::step(int direction)
{
    const int from = startOfStep();
    // The sum is computed in 64 bits, so a large increment near INT_MAX cannot overflow:
    // 2147483600 + 100 gives 2147483700, which is then clamped to the upper bound.
    const long long target = (long long)from + (long long)direction * m_increment;
    // setText does not emit textEdited, so the flag that setPos clears stays clear until the user
    // types again.
    setPos(int(std::clamp<long long>(target, m_lower, m_upper)));
    emit scrolled(m_position);
}

int UpDown::startOfStep() const
{
    // Stepping goes on from what the user typed, brought into the range;
    // from the last position the control set when the edit holds no number
    // or nothing typed. A dialog may show another number than the position
    // (one less, so that the top step reads 639); that text is not typed.
    if (!m_buddy || !m_typedSinceStep)
        return m_position;
    const QString typed = m_buddy->text().trimmed();
    bool isNumber = !typed.isEmpty();
    for (qsizetype i = 0; i < typed.size(); ++i)
        isNumber = isNumber
            && ((typed[i] >= u'0' && typed[i] <= u'9') || (i == 0 && typed[i] == u'-' && typed.size() > 1));
    if (!isNumber)
        return m_position;
    bool fits = false;
    const qlonglong value = typed.toLongLong(&fits);
    // Too many digits for a qlonglong: the start is pinned to the bound on the side of the
    // number's sign.
    if (!fits) // more digits than any range holds
        return typed.startsWith(u'-') ? m_lower : m_upper;
    return int(std::clamp<qlonglong>(value, m_lower, m_upper));
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            // Returning true consumes the key, so the edit does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int UpDown::clamp(int value) const
{
    // Ordering the bounds with min and max keeps clamp working when the range is given upper
    // first: setRange(10, 0) still keeps values in 0..10.
    return std::clamp(value, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

} // namespace frame

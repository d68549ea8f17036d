// An up-down control: two arrow buttons beside a buddy edit that step the
// number in the edit within a range.
#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;

namespace frame {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    // The edit whose number the control steps. While it has the focus, the
    // Up and Down keys step too.
    void setBuddy(QLineEdit *buddy);
    QLineEdit *buddy() const { return m_buddy; }

    void setRange(int lower, int upper);
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }

    // How far one step goes (1 unless set).
    void setAccel(int increment);

    // Sets the position, kept within the range, and writes it into the buddy.
    void setPos(int position);

    // The buddy's number, or nothing when its text is not a whole number
    // within the range.
    std::optional<int> getPos() const;

    // Steps up (positive) or down (negative) by that many increments.
    void step(int direction);

    // As tall as its buddy, so that the arrows line up with the edit.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // After every step, with the new position: the dialog's cue to react
    // as to a scroll notification.
    void scrolled(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int clamp(int value) const;
    int startOfStep() const;

    QLineEdit *m_buddy = nullptr;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_lower = 0;
    int m_upper = 100;
    int m_increment = 1;
    int m_position = 0;
    // The user edited the buddy's text since the control last set it.
    bool m_typedSinceStep = false;
};

} // namespace frame

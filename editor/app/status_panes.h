// The status bar's panes: the message pane ("ﾚﾃﾞｨ" while idle, the status
// prompt of the item under the pointer otherwise) and the key-state panes
// "ｶﾅ", "CAP", "NUM" and "SCRL", each showing its text while its lock is on.
#pragma once

#include "lock_state.h"

#include <QObject>

class QLabel;
class QStatusBar;

namespace narumo {

class StatusPanes : public QObject {
    Q_OBJECT
public:
    explicit StatusPanes(QStatusBar *statusBar);

    void showLockStates(const LockStates &states);
    // Reads the lock states again (after every key, and on activation).
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *addKeyPane(QStatusBar *statusBar, const char16_t *text);

    QLabel *m_kana;
    QLabel *m_caps;
    QLabel *m_num;
    QLabel *m_scroll;
};

} // namespace narumo

// An input method that takes a composition back (the user pressed Esc)
// clears it from the edit and commits nothing; the composition is gone for
// the user. Some input methods' ties to Qt still hold it, though, and
// commit it as soon as the focus leaves the edit: Tab to the next field of
// a dialog, a click on the menu bar. It would land in the text the user
// saw it leave. The guard keeps that one commit out: the text last composed
// and taken back, committed bare (nothing composed with it, nothing
// replaced) after the user has pressed a key or a button or moved the
// focus, before anything else was composed or committed.
//
// Every other commit goes in. An input method that takes a composition off
// the screen and then commits it at once (not after the user did anything)
// commits it; a composition still open when the focus leaves is committed
// or dropped as the input method decides, as in any other program.
#pragma once

#include <QObject>
#include <QString>

class QInputMethodEvent;

namespace narumo {

class CancelledCompositionGuard : public QObject {
public:
    // Watches every edit of the program while it lives: the input method is
    // one for all its windows, and it hands what it held to whichever edit
    // has the focus.
    explicit CancelledCompositionGuard(QObject *parent = nullptr);
    ~CancelledCompositionGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the event is the commit of what was taken back.
    bool bringsBack(const QInputMethodEvent &input) const;
    void follow(const QInputMethodEvent &input);

    QString m_composing;  // the composition the edit shows
    QString m_takenBack;  // the one last taken back without a commit
    bool m_userActed = false; // since it was taken back
};

} // namespace narumo

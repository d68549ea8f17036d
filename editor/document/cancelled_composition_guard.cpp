/*
 * Filters every event of the application. bringsBack checks each input method event against the
 * state left by earlier events, and follow then updates that state. A matching commit is accepted
 * and filtered out, so no edit receives it. Key presses, clicks, focus changes and deactivation
 * only set m_userActed, and only while something is held as taken back.
 */
#include "cancelled_composition_guard.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

namespace narumo {

CancelledCompositionGuard::CancelledCompositionGuard(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

CancelledCompositionGuard::~CancelledCompositionGuard()
{
    // The guard can be destroyed after the application object is already gone.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool CancelledCompositionGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        // Checked before follow, which would clear m_takenBack on this very commit.
        const bool drop = bringsBack(*input);
        follow(*input);
        if (drop)
            input->accept();
        return drop;
    }
    // Keys the input method takes for the composition never come this far:
    // these are the user's own, or the focus leaving.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::FocusAboutToChange:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        if (!m_takenBack.isEmpty())
            m_userActed = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CancelledCompositionGuard::bringsBack(const QInputMethodEvent &input) const
{
    return m_userActed && m_composing.isEmpty() && !m_takenBack.isEmpty()
           && input.commitString() == m_takenBack && input.preeditString().isEmpty()
           && input.replacementLength() == 0;
}

void CancelledCompositionGuard::follow(const QInputMethodEvent &input)
{
    // A composition taken back commits nothing, replaces nothing and leaves the preedit empty
    // while one was showing. Its text is remembered, and the user has not yet acted.
    const bool commits = !input.commitString().isEmpty() || input.replacementLength() > 0;
    if (!commits && input.preeditString().isEmpty() && !m_composing.isEmpty()) {
        m_takenBack = m_composing;
        m_userActed = false;
    } else if (commits || !input.preeditString().isEmpty()) {
        // Any commit, or any new composition, forgets what was taken back.
        m_takenBack.clear();
        m_userActed = false;
    }
    m_composing = input.preeditString();
}

} // namespace narumo

/*
 * Counts nested library calls and queues actions until the count falls back to zero.
 */
#include "command_call_gate.h"

#include <QMetaObject>

namespace narumo {

void CommandCallGate::enter()
{
    // Emitted before the depth rises, so handlers still see the gate as it was before the call.
    emit callStarting();
    ++m_depth;
}

void CommandCallGate::leave()
{
    if (--m_depth > 0)
        return;
    // Queued, so that the handler that made the call inserts its text first.
    QMetaObject::invokeMethod(this, &CommandCallGate::runPending, Qt::QueuedConnection);
}

void CommandCallGate::runWhenIdle(std::function<void()> action)
{
    // A new action waits behind pending ones even when no call is running, which keeps the actions
    // in the order they were asked for.
    if (!isBusy() && m_pending.empty()) {
        action();
        return;
    }
    m_pending.push_back(std::move(action));
}

void CommandCallGate::runPending()
{
    // An action may start a new call: the loop then stops, and the rest wait for that call's last
    // leave.
    while (!isBusy() && !m_pending.empty()) {
        auto action = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        action();
    }
    if (!isBusy())
        emit becameIdle();
}

} // namespace narumo

// While an Input command's library call is in progress, its dialog runs a
// local event loop in which the user can still reach the main window. The
// view that will receive the text must outlive the call and the text must
// land in the document it was composed for, so closing the window and
// replacing the document wait until every call has returned.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace narumo {

class CommandCallGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void enter();
    void leave();
    bool isBusy() const { return m_depth > 0; }

    // Runs the action now when no call is in progress; otherwise once the
    // last call has returned and its handler has finished, in the order the
    // actions were asked for.
    void runWhenIdle(std::function<void()> action);

signals:
    // A call is about to load a command library, which could bring the
    // whole program down.
    void callStarting();
    void becameIdle();

private:
    void runPending();

    int m_depth = 0;
    std::vector<std::function<void()>> m_pending;
};

// Marks one call for the length of a scope.
class CommandCallScope {
public:
    explicit CommandCallScope(CommandCallGate &gate) : m_gate(gate) { m_gate.enter(); }
    ~CommandCallScope() { m_gate.leave(); }
    CommandCallScope(const CommandCallScope &) = delete;
    CommandCallScope &operator=(const CommandCallScope &) = delete;

private:
    CommandCallGate &m_gate;
};

} // namespace narumo

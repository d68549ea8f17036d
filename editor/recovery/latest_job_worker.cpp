/*
 * Runs jobs on one thread started by the first post(), and holds at most one waiting job. post()
 * replaces the waiting job; serve() takes it under the mutex and runs it unlocked. runNow() drops
 * the waiting job and runs its own on the caller once m_running is clear. One condition variable,
 * notified after each change, wakes serve(), runNow() and waitUntilIdle().
 */
#include "latest_job_worker.h"

namespace narumo {

LatestJobWorker::~LatestJobWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // serve() still runs a waiting job after m_stopping is set and returns only when none waits,
    // so join() follows that last job.
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void LatestJobWorker::post(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(job);
        // The check and the start happen under the lock, so two threads posting at once cannot
        // both start a thread.
        if (!m_thread.joinable())
            m_thread = std::thread(&LatestJobWorker::serve, this);
    }
    m_changed.notify_all();
}

std::optional<QString> LatestJobWorker::runNow(const Job &job)
{
    {
        std::unique_lock lock(m_mutex);
        m_waiting.reset();
        // m_running also marks runNow's own job, so serve() and any other runNow caller wait until
        // it ends.
        m_changed.wait(lock, [this] { return !m_running; });
        m_running = true;
    }
    std::optional<QString> outcome = job();
    {
        const std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_changed.notify_all();
    return outcome;
}

void LatestJobWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_running; });
}

std::optional<QString> LatestJobWorker::lastFailure() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastFailure;
}

void LatestJobWorker::setFailureHandler(FailureHandler handler)
{
    const std::lock_guard lock(m_mutex);
    m_failureHandler = std::move(handler);
}

void LatestJobWorker::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return (m_waiting && !m_running) || (m_stopping && !m_waiting); });
        if (!m_waiting)
            return;
        const Job job = std::move(*m_waiting);
        m_waiting.reset();
        m_running = true;
        lock.unlock();
        std::optional<QString> outcome = job();
        lock.lock();
        m_running = false;
        // Only jobs run on the thread set m_lastFailure, and a success clears it back to nothing.
        m_lastFailure = std::move(outcome);
        // Under the lock, so that a handler taken away is never called.
        if (m_lastFailure && m_failureHandler)
            m_failureHandler(*m_lastFailure);
        m_changed.notify_all();
    }
}

} // namespace narumo

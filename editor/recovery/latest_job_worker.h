// One background thread that runs only the latest of the jobs handed to it:
// a job handed over while an older one is still waiting replaces it, so a
// slow disk never piles up states that are out of date by the time they
// would be written.
#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace narumo {

class LatestJobWorker {
public:
    // Nothing, or the reason the job failed.
    using Job = std::function<std::optional<QString>()>;

    LatestJobWorker() = default;
    // Runs the waiting job, if any, then ends the thread.
    ~LatestJobWorker();
    LatestJobWorker(const LatestJobWorker &) = delete;
    LatestJobWorker &operator=(const LatestJobWorker &) = delete;

    // Returns at once; the job runs on the thread after the running one.
    void post(Job job);
    // Drops the waiting job, waits for the running one to end and runs this
    // one on the calling thread; what it returned.
    std::optional<QString> runNow(const Job &job);
    // Waits until the job handed over last has run, if one was.
    void waitUntilIdle();
    // The reason the latest job run on the thread failed; nothing when it
    // succeeded or none has run.
    std::optional<QString> lastFailure() const;

    // Called on the thread, with the reason, each time a job run there
    // fails; an empty function stops the calls (once it returns, no call
    // is under way or still to come).
    using FailureHandler = std::function<void(const QString &)>;
    void setFailureHandler(FailureHandler handler);

private:
    void serve();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_waiting;
    bool m_running = false; // a job runs, on the thread or in runNow()
    bool m_stopping = false;
    std::optional<QString> m_lastFailure;
    FailureHandler m_failureHandler;
    // Started with the first job, so that a session that never writes has
    // no thread.
    std::thread m_thread;
};

} // namespace narumo

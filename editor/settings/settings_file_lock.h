// The lock that every running copy of the program holds while it reads the
// settings file again, changes it and writes it back, so that no copy
// writes over a change another copy has just made.
#pragma once

#include <QString>

namespace narumo {

class SettingsFileLock {
public:
    // How long a copy waits for another copy's write; a copy that is
    // stopped while it holds the lock must not stop this one for good.
    static constexpr int kWaitMilliseconds = 2000;

    enum class Wait {
        Bounded, // at most kWaitMilliseconds
        None,    // the lock is taken if it is free now
    };

    // Takes the lock, waiting as told. The lock is an flock() on a lock
    // file beside the settings file, which stays: the settings file itself
    // is replaced by a rename, and a lock on the file that was renamed over
    // would guard nothing. Where no lock file can be made, the settings
    // file itself is locked.
    explicit SettingsFileLock(const QString &settingsPath, Wait wait = Wait::Bounded);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock &) = delete;
    SettingsFileLock &operator=(const SettingsFileLock &) = delete;

    // False when no file could be locked, or the wait ran out.
    bool isHeld() const { return m_held; }
    // Whether another copy held the lock all the time this one waited.
    bool isBusy() const { return m_busy; }

    static QString lockFilePath(const QString &settingsPath);

private:
    int m_fd = -1;
    bool m_held = false;
    bool m_busy = false;
};

} // namespace narumo

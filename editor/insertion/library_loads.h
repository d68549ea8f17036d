// The command libraries that calls in progress hold loaded.
#pragma once

#include <QString>
#include <map>
#include <memory>

class QLibrary;

namespace narumo {

// A nested call may load a library that the outer call still runs. Every
// QLibrary that names the same file shares one handle, and unloading any of
// them unloads the file for all (as Qt 6.4 does), which would pull the
// code out from under the outer call. So each file is loaded through one
// QLibrary, counted here, and unloaded when its last call releases it.
class LibraryLoads {
public:
    LibraryLoads();
    ~LibraryLoads();
    LibraryLoads(const LibraryLoads &) = delete;
    LibraryLoads &operator=(const LibraryLoads &) = delete;

    // Loads the file at an absolute path, or counts one more user of it;
    // nullptr when it cannot be loaded.
    QLibrary *acquire(const QString &absolutePath);
    // Undoes one successful acquire().
    void release(const QString &absolutePath);

private:
    struct Load {
        std::unique_ptr<QLibrary> library;
        int users = 0;
    };
    std::map<QString, Load> m_loads;
};

// One acquire() for the length of a scope.
class AcquiredLibrary {
public:
    AcquiredLibrary(LibraryLoads &loads, const QString &absolutePath);
    ~AcquiredLibrary();
    AcquiredLibrary(const AcquiredLibrary &) = delete;
    AcquiredLibrary &operator=(const AcquiredLibrary &) = delete;

    bool isLoaded() const { return m_library != nullptr; }
    // The exported function of that name, or nullptr.
    void *resolve(const char *symbol) const;

private:
    LibraryLoads &m_loads;
    QString m_path;
    QLibrary *m_library = nullptr;
};

} // namespace narumo

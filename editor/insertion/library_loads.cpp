/*
 * Keeps one QLibrary per absolute path, with a count of the calls that use it. AcquiredLibrary
 * pairs one acquire with one release for the length of a scope, and the file is unloaded when its
 * count drops to zero.
 */
#include "library_loads.h"

#include "library_file_check.h"

#include <QLibrary>

namespace narumo {

LibraryLoads::LibraryLoads() = default;
LibraryLoads::~LibraryLoads() = default;

QLibrary *LibraryLoads::acquire(const QString &absolutePath)
{
    if (absolutePath.isEmpty())
        return nullptr;
    Load &load = m_loads[absolutePath];
    if (load.users == 0) {
        load.library = std::make_unique<QLibrary>(absolutePath);
        // A file that fails the check or the load leaves no entry behind, so the next acquire
        // starts afresh.
        if (!isLoadableLibraryFile(absolutePath) || !load.library->load()) {
            m_loads.erase(absolutePath);
            return nullptr;
        }
    }
    ++load.users;
    return load.library.get();
}

void LibraryLoads::release(const QString &absolutePath)
{
    const auto load = m_loads.find(absolutePath);
    // A path that has no entry is ignored.
    if (load == m_loads.end() || --load->second.users > 0)
        return;
    load->second.library->unload();
    m_loads.erase(load);
}

AcquiredLibrary::AcquiredLibrary(LibraryLoads &loads, const QString &absolutePath)
    : m_loads(loads), m_path(absolutePath), m_library(loads.acquire(absolutePath))
{
}

AcquiredLibrary::~AcquiredLibrary()
{
    if (m_library)
        m_loads.release(m_path);
}

void *AcquiredLibrary::resolve(const char *symbol) const
{
    return reinterpret_cast<void *>(m_library->resolve(symbol));
}

} // namespace narumo

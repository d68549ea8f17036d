#include "command_library_runner.h"

#include "message_box.h"

#include <QLibrary>
#include <cstring>

namespace narumo {
namespace {

const QString kMessageCaption = QStringLiteral("DLL読み込み");

void showFailure(QWidget *owner, const QString &text)
{
    frame::messageBox(owner, text, kMessageCaption, frame::MessageButtons::Ok,
                      frame::MessageIcon::Error);
}

// One load of a library, released when the call ends, whatever way it
// ends. The platform counts loads, so a library loaded by an outer call
// stays loaded when a nested call releases it.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString &absolutePath)
    {
        if (absolutePath.isEmpty())
            return;
        m_library.setFileName(absolutePath);
        m_loaded = m_library.load();
    }
    ~LoadedLibrary()
    {
        if (m_loaded)
            m_library.unload();
    }
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    bool isLoaded() const { return m_loaded; }
    contract::SetEntry resolveSetEntry(const char *name)
    {
        return reinterpret_cast<contract::SetEntry>(m_library.resolve(name));
    }

private:
    QLibrary m_library;
    bool m_loaded = false;
};

class CallDepth {
public:
    explicit CallDepth(int &depth) : m_depth(depth) { ++m_depth; }
    ~CallDepth() { --m_depth; }
    CallDepth(const CallDepth &) = delete;
    CallDepth &operator=(const CallDepth &) = delete;

private:
    int &m_depth;
};

} // namespace

CommandLibraryRunner::CommandLibraryRunner(LibraryLocator locator)
    : m_locator(std::move(locator))
{
}

QByteArray CommandLibraryRunner::run(const QString &library, const char *entry,
                                     QByteArrayView argument, QWidget *messageOwner)
{
    LoadedLibrary loaded(m_locator.find(library));

    // The argument must fit with its terminating zero.
    if (argument.size() >= kExchangeBufferSize) {
        showFailure(messageOwner, QStringLiteral("サイズエラー"));
        return {};
    }
    if (!loaded.isLoaded()) {
        showFailure(messageOwner, libraryFileName(library) + QStringLiteral(" が読み込めませんでした"));
        return {};
    }
    const contract::SetEntry setEntry = loaded.resolveSetEntry(entry);
    if (!setEntry) {
        showFailure(messageOwner, QStringLiteral("関数が読み込めませんでした"));
        return {};
    }

    char *const buffer = m_exchangeBuffer.data();
    std::memcpy(buffer, argument.data(), argument.size());
    buffer[argument.size()] = '\0';
    int result;
    {
        const CallDepth inCall(m_callDepth);
        result = setEntry(buffer, kExchangeBufferSize);
    }
    // Taken out at once: a nested call reuses the buffer.
    const void *const terminator = std::memchr(buffer, '\0', kExchangeBufferSize);
    const QByteArray text = terminator
        ? QByteArray(buffer, static_cast<const char *>(terminator) - buffer)
        : QByteArray();

    // A buffer without a terminating zero breaks the contract as surely as
    // a negative result; reading on would run past the buffer.
    if (result < 0 || !terminator) {
        showFailure(messageOwner, libraryFileName(library) + QStringLiteral("エラー"));
        return {};
    }
    return text;
}

} // namespace narumo

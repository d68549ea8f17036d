/*
 * Runs one entry point of a command library and returns the text it handed back. The library is
 * acquired through the shared load counts, the argument size is checked, and the entry point is
 * resolved. The argument is then copied into a zeroed buffer that belongs to this call alone, the
 * entry point is called, and the text is read back up to the first zero. Each failure shows an
 * error box and yields the empty text.
 */
#include "command_library_runner.h"

#include "message_box.h"

#include <array>
#include <cstring>

namespace narumo {
namespace {

const QString kMessageCaption = QStringLiteral("DLL読み込み");

void showFailure(QWidget *owner, const QString &text)
{
    frame::messageBox(owner, text, kMessageCaption, frame::MessageButtons::Ok,
                      frame::MessageIcon::Error);
}

} // namespace

CommandLibraryRunner::CommandLibraryRunner(LibraryLocator locator)
    : m_locator(std::move(locator))
{
}

QByteArray CommandLibraryRunner::run(const QString &library, const char *entry,
                                     QByteArrayView argument, QWidget *messageOwner)
{
    // Acquired before the checks so that its destructor releases the library on every return path
    // below.
    const AcquiredLibrary loaded(m_loads, m_locator.find(library));

    // The argument must fit with its terminating zero.
    if (argument.size() >= kExchangeBufferSize) {
        showFailure(messageOwner, QStringLiteral("サイズエラー"));
        return {};
    }
    if (!loaded.isLoaded()) {
        showFailure(messageOwner, libraryFileName(library) + QStringLiteral(" が読み込めませんでした"));
        return {};
    }
    const auto setEntry = reinterpret_cast<contract::SetEntry>(loaded.resolve(entry));
    if (!setEntry) {
        showFailure(messageOwner, QStringLiteral("関数が読み込めませんでした"));
        return {};
    }

    std::array<char, kExchangeBufferSize> exchange{};
    char *const buffer = exchange.data();
    if (!argument.isEmpty())
        std::memcpy(buffer, argument.data(), argument.size());
    // Example: a 10-byte argument fills bytes 0 to 9 and the zero goes at index 10; the size check
    // above keeps this index inside the buffer.
    buffer[argument.size()] = '\0';
    const int result = setEntry(buffer, kExchangeBufferSize);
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

// Runs one <Cmd>Set entry point of a command library and takes back the
// command text it composed.
#pragma once

#include "contract.h"
#include "library_loads.h"
#include "library_locator.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

class QWidget;

namespace narumo {

// The argument goes in, and the command text comes back, through one
// exchange buffer that lives as long as the runner; the program makes one
// runner for its whole run and every view uses it. Nothing clears the
// buffer between calls.
//
// Calls may nest: while a library's dialog is open the user can start
// another command, which runs through the same buffer. That works because
// a library reads the buffer before its dialog starts and writes it after
// the dialog has closed, and because each call takes its result out of the
// buffer as soon as its entry point returns, and because a library that
// both calls use stays loaded until both have released it.
class CommandLibraryRunner {
public:
    static constexpr int kExchangeBufferSize = contract::kExchangeBufferSize;

    explicit CommandLibraryRunner(LibraryLocator locator = LibraryLocator());
    CommandLibraryRunner(const CommandLibraryRunner &) = delete;
    CommandLibraryRunner &operator=(const CommandLibraryRunner &) = delete;

    // Loads the library, calls its entry point with the argument and the
    // exchange buffer, releases the library, and returns the handed-back
    // code page 932 text. Returns the empty text when nothing is to be
    // inserted: after a failure, whose message it shows (owned by
    // messageOwner), after Cancel, or when the library handed back nothing.
    QByteArray run(const QString &library, const char *entry, QByteArrayView argument,
                   QWidget *messageOwner);

private:
    LibraryLocator m_locator;
    LibraryLoads m_loads;
    std::array<char, kExchangeBufferSize> m_exchangeBuffer{};
};

} // namespace narumo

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

// The argument goes in, and the command text comes back, through an
// exchange buffer of kExchangeBufferSize bytes that holds the argument when
// the entry point is called.
//
// Calls may nest: while a library's dialog is open the user can start
// another command. Each call has a buffer of its own, so that what a call
// hands back is only ever what that call wrote: an outer dialog cancelled
// after a nested command must not hand back the nested command's text a
// second time. A library that both calls use stays loaded until both have
// released it.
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
};

} // namespace narumo

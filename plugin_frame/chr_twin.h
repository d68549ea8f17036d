// <Cmd>Chr: the same command as <Cmd>Set, run on a static buffer of the
// library's own whose address is handed back.
#pragma once

#include "contract.h"

#include <cstddef>

namespace frame {

// Copies arg into buffer, cut on a character boundary so that it and its
// terminating zero fit in capacity bytes. A null arg counts as empty.
void copyArgument(const char *arg, char *buffer, std::size_t capacity);

// The twin of Set. Each instantiation owns one buffer of BufferBytes that
// lives as long as the library is loaded and holds the last result.
template <contract::SetEntry Set, std::size_t BufferBytes>
const char *chrTwin(const char *arg)
{
    static char buffer[BufferBytes];
    copyArgument(arg, buffer, BufferBytes);
    // A failed call leaves the argument in the buffer; the twin has no
    // failure value of its own, so it hands back the empty text.
    if (Set(buffer, int(BufferBytes)) < 0)
        buffer[0] = '\0';
    return buffer;
}

} // namespace frame

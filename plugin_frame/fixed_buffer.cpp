/*
 * Fills a fixed buffer with a byte text and its terminating zero, cut by cp932::fitLength.
 */
#include "fixed_buffer.h"

#include "cp932.h"

#include <algorithm>

namespace frame {

char *copyCutToFit(QByteArrayView text, char *buffer, std::size_t capacity)
{
    if (capacity == 0)
        return buffer;
    // One byte is kept back so that the zero always has room.
    const qsizetype length = cp932::fitLength(text, qsizetype(capacity) - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = '\0';
    return buffer;
}

} // namespace frame

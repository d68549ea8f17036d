#include "chr_twin.h"

#include "cp932.h"

#include <algorithm>

namespace frame {

void copyArgument(const char *arg, char *buffer, std::size_t capacity)
{
    const QByteArrayView text = arg ? QByteArrayView(arg) : QByteArrayView();
    // A caller may hand over more than fits; the Chr buffers are fixed.
    const qsizetype length = cp932::fitLength(text, qsizetype(capacity) - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = '\0';
}

} // namespace frame

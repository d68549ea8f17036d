#include "chr_twin.h"

#include "fixed_buffer.h"

namespace frame {

void copyArgument(const char *arg, char *buffer, std::size_t capacity)
{
    // A caller may hand over more than fits; the Chr buffers are fixed.
    copyCutToFit(arg ? QByteArrayView(arg) : QByteArrayView(), buffer, capacity);
}

} // namespace frame

#include "run_dialog.h"

#include <cstring>

namespace frame {

QString argumentText(const char *buf, int size)
{
    if (!buf || size <= 0)
        return {};
    // Never read past the caller's buffer, even when it holds no zero.
    const void *zero = std::memchr(buf, '\0', size_t(size));
    const qsizetype length = zero ? static_cast<const char *>(zero) - buf : size;
    return cp932::decode(QByteArrayView(buf, length));
}

} // namespace frame

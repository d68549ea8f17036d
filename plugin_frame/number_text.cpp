/*
 * Reads the text by hand in the way atoi does, adding the digits into a long long and stopping
 * once the magnitude passes one more than INT_MAX, so an overlong number gives nothing instead of
 * a wrapped value.
 */
#include "number_text.h"

#include <limits>

namespace frame {

std::optional<int> readNumber(const QString &text)
{
    qsizetype at = 0;
    const qsizetype length = text.size();
    // The blanks that isspace() knows.
    while (at < length && QStringView(u" \t\n\v\f\r").contains(text[at]))
        ++at;
    bool negative = false;
    if (at < length && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    // One past the largest magnitude, so that INT_MIN still reads.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; at < length && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        magnitude = magnitude * 10 + (text[at].unicode() - u'0');
        if (magnitude > kLimit)
            return std::nullopt;
    }
    // "2147483648" equals kLimit and is refused here, while "-2147483648" goes on to INT_MIN; text
    // with no digits leaves magnitude 0 and reads as 0.
    if (!negative && magnitude == kLimit)
        return std::nullopt;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace frame

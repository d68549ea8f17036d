/*
 * Builds a table of byte offsets for each character index of one line, so positions convert both
 * ways between the view's characters and the file's code page 932 bytes.
 */
#include "byte_columns.h"

#include "cp932.h"

#include <algorithm>

namespace narumo {

ByteColumns::ByteColumns(QStringView line)
{
    m_bytes.reserve(size_t(line.size()) + 1);
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < line.size();) {
        // A character with its spelling marker, or a surrogate pair, is one
        // unit of the encoding.
        qsizetype units = 1;
        if (i + 1 < line.size() &&
            (cp932::isSecondSpelling(line[i].unicode(), line[i + 1].unicode()) ||
             (line[i].isHighSurrogate() && line[i + 1].isLowSurrogate())))
            units = 2;
        const qsizetype length = cp932::encodedLength(line.mid(i, units));
        // Both units of a pair get the pair's starting offset, so an index in the middle of a pair
        // maps to the start of its bytes.
        for (qsizetype u = 0; u < units; ++u)
            m_bytes.push_back(bytes);
        bytes += length;
        i += units;
    }
    // The final entry holds the line's total bytes, so the table has one entry more than the line
    // has UTF-16 units.
    m_bytes.push_back(bytes);
}

int ByteColumns::charAt(qsizetype byte) const
{
    // lower_bound finds the first index whose offset is at least byte, so a byte inside a
    // multi-byte character maps to the next character. For "あa", with offsets 0, 2, 3, byte 1
    // gives index 1.
    const auto it = std::lower_bound(m_bytes.begin(), m_bytes.end(), byte);
    if (it == m_bytes.end())
        return int(m_bytes.size()) - 1;
    return int(it - m_bytes.begin());
}

qsizetype ByteColumns::byteAt(int index) const
{
    // The index is clamped to the table: a negative index gives 0, and one past the end gives the
    // line's total.
    return m_bytes[size_t(std::clamp<qsizetype>(index, 0, qsizetype(m_bytes.size()) - 1))];
}

} // namespace narumo

// Between a line of the view (text) and the same line as the file stores
// it (code page 932 bytes): the reader counts in bytes, the view in
// characters.
#pragma once

#include <QString>
#include <vector>

namespace narumo {

class ByteColumns {
public:
    explicit ByteColumns(QStringView line);

    // The character index at which the byte offset falls (the end of the
    // line for an offset past it).
    int charAt(qsizetype byte) const;
    // The byte offset of a character index.
    qsizetype byteAt(int index) const;

private:
    // Byte offset of every character index, and of the line's end.
    std::vector<qsizetype> m_bytes;
};

} // namespace narumo

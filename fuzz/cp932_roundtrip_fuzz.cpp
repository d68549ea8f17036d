// libFuzzer target: any bytes decode and encode back to themselves, and any
// text (the same input read as UTF-16) shows as toEncodable() what encode()
// writes, and is written by encodeLines() as encode() writes it with its
// separators turned into line ends, one for all or one each.
#include "cp932.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkText(const std::uint8_t *data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    const QByteArray bytes = cp932::encode(text);
    const QString stored = cp932::toEncodable(text);
    if (cp932::encode(stored) != bytes || cp932::toEncodable(stored) != stored)
        std::abort();
    if (cp932::encodedLength(text) != bytes.size())
        std::abort();
    // Escapes stand for bytes, so only text without them reads back as shown.
    const bool anyEscape = std::any_of(text.cbegin(), text.cend(),
                                       [](QChar ch) { return cp932::isEscape(ch.unicode()); });
    if (!anyEscape && cp932::decode(bytes) != stored)
        std::abort();
    // Lines held apart by U+2029 are written as if each were a CR LF.
    if (text.contains(QChar::ParagraphSeparator)) {
        QString withLineEnds = text;
        withLineEnds.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        if (cp932::encodeLines(text, QChar::ParagraphSeparator, "\r\n") != cp932::encode(withLineEnds))
            std::abort();
        // And each with a line end of its own, as a script of mixed line
        // ends is saved.
        static const QByteArrayView kEnds[] = {"\r\n", "\n", "\r"};
        std::vector<QByteArrayView> ends;
        QString withOwnEnds;
        for (QChar ch : text) {
            if (ch != QChar::ParagraphSeparator) {
                withOwnEnds += ch;
                continue;
            }
            ends.push_back(kEnds[ends.size() % 3]);
            withOwnEnds += QLatin1StringView(ends.back().data(), ends.back().size());
        }
        if (cp932::encodeLines(text, QChar::ParagraphSeparator, ends) != cp932::encode(withOwnEnds))
            std::abort();
    }
    // A cut never parts a character from its marker.
    const QString cut = cp932::cutTextToFit(stored, bytes.size() / 2);
    if (!bytes.startsWith(cp932::encode(cut)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString text = cp932::decode(bytes);
    bool replaced = true;
    if (cp932::encode(text, &replaced) != bytes || replaced)
        std::abort();
    if (cp932::encodedLength(text) != bytes.size())
        std::abort();
    // The helpers stay on character boundaries and inside the bytes.
    const qsizetype fit = cp932::fitLength(bytes, qsizetype(size / 2));
    if (fit > qsizetype(size / 2) || cp932::countChars(bytes.first(fit)) > fit)
        std::abort();
    const qsizetype slash = cp932::lastBackslash(bytes);
    if (slash != -1 && bytes[slash] != '\\')
        std::abort();
    const qsizetype bar = cp932::nextBar(bytes);
    if (bar != -1 && bytes[bar] != '|')
        std::abort();
    checkText(data, size);
    return 0;
}

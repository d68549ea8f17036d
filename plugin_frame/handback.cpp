/*
 * Implements the hand-back rules: writeIfFits writes only when the text and its zero fit,
 * writeEmpty puts a zero in the first byte, and each rule chooses between them and returns the
 * text's length, not what was written.
 */
#include "handback.h"

#include <algorithm>

namespace frame {
namespace {

// A size of 5 takes a text of up to 4 bytes; a size of 0 or less takes none.
bool fits(qsizetype length, int size) { return length < size; }

void writeText(char *buf, QByteArrayView text)
{
    std::copy_n(text.data(), text.size(), buf);
    buf[text.size()] = '\0';
}

void writeEmpty(char *buf, int size)
{
    if (buf && size > 0)
        buf[0] = '\0';
}

// Writes the text when it fits; reports whether it did.
bool writeIfFits(char *buf, int size, QByteArrayView text)
{
    if (!buf || !fits(text.size(), size))
        return false;
    writeText(buf, text);
    return true;
}

int lengthOf(QByteArrayView text) { return int(text.size()); }

} // namespace

int handBackOrEmpty(char *buf, int size, const DialogResult &result)
{
    if (result.failed())
        return kEntryPointFailure;
    if (!result) {
        writeEmpty(buf, size);
        return 0;
    }
    if (result->isEmpty() || !writeIfFits(buf, size, *result))
        writeEmpty(buf, size);
    // L comes back even when the text did not fit and the empty text went in instead.
    return lengthOf(*result);
}

int handBackOrKeep(char *buf, int size, const DialogResult &result)
{
    if (result.failed())
        return kEntryPointFailure;
    if (!result)
        return 0;
    writeIfFits(buf, size, *result);
    return lengthOf(*result);
}

int handBackOrKeepEmptyOnCancel(char *buf, int size, const DialogResult &result)
{
    // A failure skips this, so that handBackOrKeep reports it with nothing written.
    if (!result && !result.failed())
        writeEmpty(buf, size);
    return handBackOrKeep(buf, size, result);
}

int handBackFixed(char *buf, int size, QByteArrayView text)
{
    writeIfFits(buf, size, text);
    return lengthOf(text);
}

} // namespace frame

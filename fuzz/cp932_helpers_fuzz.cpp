// libFuzzer target: the character-wise helpers over code page 932 bytes
// stay on character boundaries, inside the bytes, and inside the buffers
// they fill.
#include "chr_twin.h"
#include "cp932.h"
#include "fixed_buffer.h"

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Where each character starts, and the end: a lead byte takes the byte after
// it, whatever that byte is, unless it is the last byte.
std::vector<bool> boundaries(QByteArrayView bytes)
{
    std::vector<bool> isBoundary(std::size_t(bytes.size()) + 1, false);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        isBoundary[std::size_t(pos)] = true;
        pos += cp932::isLeadByte(uchar(bytes[pos])) && pos + 1 < bytes.size() ? 2 : 1;
    }
    isBoundary[std::size_t(bytes.size())] = true;
    return isBoundary;
}

void checkWalk(QByteArrayView bytes, const std::vector<bool> &isBoundary)
{
    qsizetype characters = 0;
    for (qsizetype pos = 0; pos < bytes.size(); ++characters) {
        const qsizetype next = cp932::nextCharPos(bytes, pos);
        FUZZ_CHECK(next > pos && next <= bytes.size() && isBoundary[std::size_t(next)]);
        pos = next;
    }
    FUZZ_CHECK(cp932::countChars(bytes) == characters);
}

void checkSearches(QByteArrayView bytes, const std::vector<bool> &isBoundary)
{
    const qsizetype slash = cp932::lastBackslash(bytes);
    for (qsizetype pos = bytes.size() - 1; pos > slash; --pos)
        FUZZ_CHECK(!(isBoundary[std::size_t(pos)] && bytes[pos] == '\\'));
    FUZZ_CHECK(slash == -1 || (isBoundary[std::size_t(slash)] && bytes[slash] == '\\'));

    for (qsizetype from = 0; from <= bytes.size(); ++from) {
        if (!isBoundary[std::size_t(from)])
            continue;
        const qsizetype bar = cp932::nextBar(bytes, from);
        const qsizetype end = bar == -1 ? bytes.size() : bar;
        FUZZ_CHECK(end >= from && end <= bytes.size());
        for (qsizetype pos = from; pos < end; ++pos)
            FUZZ_CHECK(!(isBoundary[std::size_t(pos)] && bytes[pos] == '|'));
        FUZZ_CHECK(bar == -1 || (isBoundary[std::size_t(bar)] && bytes[bar] == '|'));
    }
}

void checkCut(QByteArrayView bytes, const std::vector<bool> &isBoundary, qsizetype maxBytes)
{
    const qsizetype fit = cp932::fitLength(bytes, maxBytes);
    FUZZ_CHECK(fit >= 0 && fit <= std::max<qsizetype>(maxBytes, 0) && fit <= bytes.size());
    FUZZ_CHECK(isBoundary[std::size_t(fit)]);
    // The longest such prefix: the next boundary would not fit.
    if (fit < bytes.size() && fit < maxBytes)
        FUZZ_CHECK(cp932::nextCharPos(bytes, fit) > maxBytes);
    FUZZ_CHECK(cp932::cutToFit(bytes, maxBytes) == bytes.first(fit));
}

// A buffer of exactly `capacity` bytes on the heap, so that the address
// sanitizer sees any write past it.
void checkFixedBuffers(QByteArrayView bytes, std::size_t capacity)
{
    const auto buffer = std::make_unique<char[]>(capacity);
    frame::copyCutToFit(bytes, buffer.get(), capacity);
    const qsizetype fit = cp932::fitLength(bytes, qsizetype(capacity) - 1);
    FUZZ_CHECK(buffer[std::size_t(fit)] == '\0' && QByteArrayView(buffer.get(), fit) == bytes.first(fit));

    // A Chr twin's argument arrives as a C string.
    const QByteArray argument = bytes.toByteArray();
    frame::copyArgument(argument.constData(), buffer.get(), capacity);
    const QByteArrayView copied(buffer.get(), qsizetype(std::strlen(buffer.get())));
    const QByteArrayView asCString(argument.constData(), qsizetype(std::strlen(argument.constData())));
    FUZZ_CHECK(copied.size() < qsizetype(capacity) && asCString.startsWith(copied));
    FUZZ_CHECK(copied.size() == cp932::fitLength(asCString, qsizetype(capacity) - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto maxBytes = input.ConsumeIntegralInRange<qsizetype>(-2, 600);
    const auto capacity = input.ConsumeIntegralInRange<std::size_t>(1, 600);
    const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArrayView bytes(rest.data(), qsizetype(rest.size()));

    const std::vector<bool> isBoundary = boundaries(bytes);
    checkWalk(bytes, isBoundary);
    checkSearches(bytes, isBoundary);
    checkCut(bytes, isBoundary, maxBytes);
    checkFixedBuffers(bytes, capacity);
    return 0;
}

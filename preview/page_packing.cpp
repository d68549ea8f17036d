/*
 * Packs a page's pixels into a stream of run and literal records, and unpacks the stream again.
 * packPage looks for runs of at least three equal pixels and writes out the pending literal pixels
 * before each run. unpackPage reads the headers in turn and tells the two kinds of record apart by
 * the header's top bit.
 */
#include "page_packing.h"

#include <cstring>

namespace preview {
namespace {

constexpr int kPixelCount = kScreenWidth * kScreenHeight;
// Run headers go from 126 + 3 = 129 to 126 + 129 = 255, so their top bit is always set. Literal
// headers go from 0 to 127, so theirs never is.
constexpr int kLongestRun = 129;
constexpr int kLongestLiteral = 128;
// A run of two inside other pixels packs no shorter than as they are.
constexpr int kShortestRun = 3;

} // namespace

QByteArray packPage(const GraphicPage &page)
{
    if (page.isBlank())
        return {};
    const std::uint8_t *pixels = page.pixels();
    QByteArray packed;
    packed.reserve(4096);
    int literalStart = 0;
    auto flushLiterals = [&](int end) {
        while (literalStart < end) {
            const int length = std::min(end - literalStart, kLongestLiteral);
            packed += char(length - 1);
            packed.append(reinterpret_cast<const char *>(pixels + literalStart), length);
            literalStart += length;
        }
    };
    int at = 0;
    while (at < kPixelCount) {
        int run = 1;
        while (at + run < kPixelCount && run < kLongestRun && pixels[at + run] == pixels[at])
            ++run;
        // A run of one or two pixels is left in the pending literal stretch, which starts at
        // literalStart.
        if (run >= kShortestRun) {
            flushLiterals(at);
            packed += char(126 + run);
            packed += char(pixels[at]);
            at += run;
            literalStart = at;
        } else {
            ++at;
        }
    }
    // Any pixels left after the last run go out as literal records of at most 128 pixels each.
    flushLiterals(kPixelCount);
    packed.squeeze();
    return packed;
}

GraphicPage unpackPage(const QByteArray &packed)
{
    GraphicPage page;
    if (packed.isEmpty())
        return page;
    std::uint8_t *pixels = page.mutablePixels();
    const auto *from = reinterpret_cast<const std::uint8_t *>(packed.constData());
    const auto *end = from + packed.size();
    int at = 0;
    while (from < end && at < kPixelCount) {
        const int header = *from++;
        if (header >= 128) {
            // Records are clipped at the page's end. A run whose colour byte is missing still
            // advances, so those pixels stay as a new page holds them.
            const int run = std::min(header - 126, kPixelCount - at);
            if (from < end)
                std::memset(pixels + at, *from++, size_t(run));
            at += run;
        } else {
            // A literal whose header claims more bytes than remain copies only the bytes that are
            // left.
            const int length = std::min<int>({header + 1, kPixelCount - at, int(end - from)});
            std::memcpy(pixels + at, from, size_t(length));
            from += length;
            at += length;
        }
    }
    return page;
}

} // namespace preview

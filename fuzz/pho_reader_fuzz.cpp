// libFuzzer target: any bytes read as a PHO file give a whole page of
// 16-colour pixels, never a read past their end; a few rows checked bit
// by bit against the planes, the rows read counted whole, and ORing the
// same file again changes nothing.
#include "fuzz_check.h"
#include "pho_reader.h"

#include <algorithm>
#include <array>

namespace {

// The colour bit of each plane, as the installed player sets them.
constexpr std::array<int, picture::kPhoPlanes> kPlaneBits{1, 4, 2, 8};

int expectedPixel(QByteArrayView bytes, int x, int y)
{
    int index = 0;
    for (int plane = 0; plane < picture::kPhoPlanes; ++plane) {
        const qsizetype rowStart = (qsizetype(plane) * picture::kPhoHeight + y) * picture::kPhoRowBytes;
        if (rowStart + picture::kPhoRowBytes > bytes.size())
            break;
        if (std::uint8_t(bytes[rowStart + x / 8]) & (0x80 >> (x % 8)))
            index |= kPlaneBits[std::size_t(plane)];
    }
    return index;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    picture::PhoPicture read = picture::readPho(bytes);
    FUZZ_CHECK(read.pixels.size() == std::size_t(picture::kPhoPixels));
    FUZZ_CHECK(std::all_of(read.pixels.begin(), read.pixels.end(), [](std::uint8_t p) { return p < 16; }));
    FUZZ_CHECK(read.planeRowsRead == int(std::min<qsizetype>(bytes.size() / picture::kPhoRowBytes, 1600)));
    FUZZ_CHECK(read.hasExtraBytes == (bytes.size() > picture::kPhoFileBytes));
    FUZZ_CHECK(picture::phoSizeNote(bytes.size()).isEmpty() == (bytes.size() == picture::kPhoFileBytes));
    for (int y : {0, int(size % picture::kPhoHeight), picture::kPhoHeight - 1}) {
        for (int x = 0; x < picture::kPhoWidth; ++x)
            FUZZ_CHECK(read.pixels[std::size_t(y * picture::kPhoWidth + x)] == expectedPixel(bytes, x, y));
    }
    const std::vector<std::uint8_t> once = read.pixels;
    picture::orPhoPlanes(bytes, std::span<std::uint8_t, picture::kPhoPixels>(read.pixels.data(), picture::kPhoPixels));
    FUZZ_CHECK(read.pixels == once);
    return 0;
}

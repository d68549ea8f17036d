#include "pho_reader.h"

#include "picture_messages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace picture {
namespace {

// The colour index bit each plane of the file sets, in the installed
// player's order (its planes are blue, red, green, extra).
constexpr std::array<std::uint8_t, kPhoPlanes> kPlaneBits{1, 4, 2, 8};

// Each byte value spread over 8 pixels: pixel i (from the left, bit 7 of
// the byte) is 1 where its bit is set, in memory order.
constexpr std::array<std::uint64_t, 256> spreadBits()
{
    std::array<std::uint64_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        for (int i = 0; i < 8; ++i) {
            if (value & (0x80 >> i)) {
                const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i);
                table[std::size_t(value)] |= std::uint64_t(1) << shift;
            }
        }
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> kSpreadBits = spreadBits();

constexpr qsizetype kPlaneRows = qsizetype(kPhoPlanes) * kPhoHeight;

// Only whole rows are read, and none past the fourth plane.
qsizetype wholeRowsIn(QByteArrayView bytes)
{
    return std::min<qsizetype>(bytes.size() / kPhoRowBytes, kPlaneRows);
}

} // namespace

void orPhoPlanes(QByteArrayView bytes, std::span<std::uint8_t, kPhoPixels> pixels)
{
    const qsizetype rows = wholeRowsIn(bytes);
    for (qsizetype planeRow = 0; planeRow < rows; ++planeRow) {
        const std::uint8_t bit = kPlaneBits[std::size_t(planeRow / kPhoHeight)];
        const char *source = bytes.data() + planeRow * kPhoRowBytes;
        std::uint8_t *target = pixels.data() + (planeRow % kPhoHeight) * kPhoWidth;
        for (int byte = 0; byte < kPhoRowBytes; ++byte) {
            const auto eight = std::uint8_t(source[byte]);
            if (eight == 0)
                continue;
            std::uint64_t pixelsOfByte;
            std::memcpy(&pixelsOfByte, target + byte * 8, 8);
            pixelsOfByte |= kSpreadBits[eight] * bit;
            std::memcpy(target + byte * 8, &pixelsOfByte, 8);
        }
    }
}

PhoPicture readPho(QByteArrayView bytes)
{
    PhoPicture picture;
    picture.pixels.assign(std::size_t(kPhoPixels), 0);
    orPhoPlanes(bytes, std::span<std::uint8_t, kPhoPixels>(picture.pixels.data(), kPhoPixels));
    picture.planeRowsRead = int(wholeRowsIn(bytes));
    picture.hasExtraBytes = bytes.size() > kPhoFileBytes;
    return picture;
}

QString phoSizeNote(qsizetype fileBytes)
{
    if (fileBytes < kPhoFileBytes)
        return messages::kPhoShort.arg(fileBytes).arg(std::min<qsizetype>(fileBytes / kPhoRowBytes, kPlaneRows));
    if (fileBytes > kPhoFileBytes)
        return messages::kPhoLong.arg(fileBytes);
    return {};
}

} // namespace picture

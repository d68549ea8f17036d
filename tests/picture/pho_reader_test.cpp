// The PHO reader: which colour bit each plane sets, the bit and row order,
// files shorter or longer than four planes, and ORing into a page that
// already holds a picture.
#include "pho_reader.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype kPlaneBytes = 32000;

qsizetype at(int plane, int row, int byte)
{
    return plane * kPlaneBytes + row * 80 + byte;
}

std::uint8_t pixel(const picture::PhoPicture &picture, int x, int y)
{
    return picture.pixels[size_t(y * 640 + x)];
}

TEST(PhoReader, PlanesSetTheInstalledPlayersColourBits)
{
    // Column i of row 5 has the file bits of i: plane n set where bit n of
    // i is. The index shows bits 1 and 2 swapped.
    QByteArray file(picture::kPhoFileBytes, '\0');
    for (int i = 0; i < 16; ++i) {
        for (int plane = 0; plane < 4; ++plane) {
            if (i & (1 << plane))
                file[at(plane, 5, i / 8)] = char(file[at(plane, 5, i / 8)] | 0x80 >> (i % 8));
        }
    }
    const picture::PhoPicture picture = picture::readPho(file);
    for (int i = 0; i < 16; ++i) {
        const int swapped = (i & 9) | (i & 2) << 1 | (i & 4) >> 1;
        EXPECT_EQ(pixel(picture, i, 5), swapped) << "file bits " << i;
    }
    EXPECT_EQ(pixel(picture, 0, 4), 0);
    EXPECT_EQ(pixel(picture, 0, 6), 0);
    EXPECT_EQ(picture.planeRowsRead, 1600);
    EXPECT_FALSE(picture.hasExtraBytes);
}

TEST(PhoReader, BitSevenIsTheLeftmostAndRowsRunDown)
{
    QByteArray file(picture::kPhoFileBytes, '\0');
    file[at(0, 180, 3)] = char(0x80); // x = 24
    file[at(0, 190, 3)] = char(0x10); // x = 27
    file[at(3, 399, 79)] = char(0x01); // x = 639, the last row
    const picture::PhoPicture picture = picture::readPho(file);
    EXPECT_EQ(pixel(picture, 24, 180), 1);
    EXPECT_EQ(pixel(picture, 27, 190), 1);
    EXPECT_EQ(pixel(picture, 639, 399), 8);
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0), 640 * 400 - 3);
}

TEST(PhoReader, ReadsWholeRowsUntilTheFileEndsAndNothingAfterFourPlanes)
{
    struct Case {
        qsizetype size;
        int rowsRead;
        std::uint8_t topLeft, row99, row100, lastRow;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {79, 0, 0, 0, 0, 0},                    // not one whole row
        {40000, 500, 5, 5, 1, 1},               // plane 0 and a quarter of plane 1
        {40079, 500, 5, 5, 1, 1},               // the part of a row is not read
        {40080, 501, 5, 5, 5, 1},
        {kPlaneBytes * 3, 1200, 7, 7, 7, 7},
        {picture::kPhoFileBytes, 1600, 15, 15, 15, 15},
        {picture::kPhoFileBytes + 80 * 400, 1600, 15, 15, 15, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        const picture::PhoPicture picture = picture::readPho(QByteArray(c.size, '\xFF'));
        EXPECT_EQ(picture.planeRowsRead, c.rowsRead);
        EXPECT_EQ(picture.hasExtraBytes, c.size > picture::kPhoFileBytes);
        EXPECT_EQ(pixel(picture, 0, 0), c.topLeft);
        EXPECT_EQ(pixel(picture, 639, 99), c.row99);
        EXPECT_EQ(pixel(picture, 0, 100), c.row100);
        EXPECT_EQ(pixel(picture, 639, 399), c.lastRow);
        EXPECT_EQ(picture::phoSizeNote(c.size).isEmpty(), c.size == picture::kPhoFileBytes);
    }
}

TEST(PhoReader, OrsIntoAPageAndKeepsTheBitsItDoesNotSet)
{
    std::vector<std::uint8_t> page(picture::kPhoPixels, 8);
    page[1] = 2;
    QByteArray file(kPlaneBytes, '\0'); // plane 0 only
    file[0] = char(0xC0);
    picture::orPhoPlanes(file, std::span<std::uint8_t, picture::kPhoPixels>(page.data(), picture::kPhoPixels));
    EXPECT_EQ(page[0], 9);
    EXPECT_EQ(page[1], 3);
    EXPECT_EQ(page[2], 8);
}

} // namespace

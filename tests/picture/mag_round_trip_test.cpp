// Pictures of every size and place, random and blocky, written and read
// back: the reader gives exactly the picture, palette and place written,
// the padding filled as asked.
#include "mag_reader.h"
#include "mag_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class PictureMaker {
public:
    explicit PictureMaker(unsigned seed) : m_random(seed) {}

    picture::MagImage next()
    {
        picture::MagImage image;
        image.x0 = pick(0, 10) == 0 ? pick(0, 65535 - 640) : pick(0, 639);
        image.y0 = pick(0, 10) == 0 ? pick(0, 65535 - 100) : pick(0, 399);
        // Keeping the width within room keeps the 8-aligned strip holding the picture no wider
        // than 640 pixels: x0 = 13 gives room 635, so the widest picture runs from 13 to 647 and
        // its strip from 8 to 647.
        const int room = 640 - image.x0 % 8;
        // One time in five the picture is only 1 to 8 pixels wide, so the strip may be padded on
        // both sides of it.
        image.width = pick(0, 4) == 0 ? pick(1, 8) : pick(1, std::min(room, 200));
        image.height = pick(1, 60);
        // Pixels are indices stored row by row, width times height of them, zeroed before one of
        // three fills draws over them.
        image.pixels.assign(size_t(image.width * image.height), 0);
        switch (pick(0, 2)) {
        case 0: fillNoise(image); break;
        case 1: fillBlocks(image); break;
        default: fillRepeats(image); break;
        }
        // Each palette entry gets three random levels from 0 to 15.
        for (picture::MagColour &colour : image.palette)
            colour = {level(), level(), level()};
        // The index expected in every strip column that lies outside the picture.
        image.paddingIndex = std::uint8_t(pick(0, 15));
        return image;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::uint8_t level() { return std::uint8_t(pick(0, 15)); }

    void fillNoise(picture::MagImage &image)
    {
        for (std::uint8_t &pixel : image.pixels)
            pixel = level();
    }

    // A few rectangles of one colour over one background.
    void fillBlocks(picture::MagImage &image)
    {
        std::fill(image.pixels.begin(), image.pixels.end(), level());
        // Zero to six blocks; right is drawn from left onwards and bottom from top onwards, so
        // each block covers at least one pixel and stays inside the picture.
        for (int block = pick(0, 6); block > 0; --block) {
            const int left = pick(0, image.width - 1), top = pick(0, image.height - 1);
            const int right = pick(left, image.width - 1), bottom = pick(top, image.height - 1);
            const std::uint8_t colour = level();
            for (int y = top; y <= bottom; ++y)
                std::fill_n(image.pixels.begin() + y * image.width + left, right - left + 1, colour);
        }
    }

    // A tile of a few colours repeated across and down, at any period.
    void fillRepeats(picture::MagImage &image)
    {
        // Periods of 1 to 20 pixels, most of them not a multiple of 4, so repeats fall both in
        // step with the 4-pixel units and out of step.
        const int across = pick(1, 20), down = pick(1, 20);
        std::vector<std::uint8_t> tile(size_t(across * down));
        for (std::uint8_t &pixel : tile)
            pixel = std::uint8_t(pick(0, 3));
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                image.pixels[size_t(y * image.width + x)] = tile[size_t(y % down * across + x % across)];
        }
    }

    std::mt19937 m_random;
};

// The first assertion that fails returns at once, so the picture is only taken from a read that
// succeeded.
void expectReadsBack(const picture::MagImage &image)
{
    const picture::MagWriteResult written = picture::writeMag(image);
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    const picture::MagReadResult read = picture::readMag(written.bytes);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    const picture::MagPicture &picture = *read.picture;
    EXPECT_EQ(picture.x0, image.x0);
    EXPECT_EQ(picture.y0, image.y0);
    EXPECT_EQ(picture.width(), image.width);
    EXPECT_EQ(picture.height(), image.height);
    EXPECT_EQ(picture.screenMode, 0);
    EXPECT_EQ(picture.palette, image.palette);
    for (size_t entry = 0; entry < 16; ++entry) {
        const picture::MagColour &colour = image.palette[entry];
        // Each stored level is the written level v widened to v * 0x11: 15 gives 0xFF, 8 gives
        // 0x88, 0 gives 0.
        EXPECT_EQ(picture.storedPalette[entry],
                  (picture::MagStoredColour{std::uint8_t(colour.red * 0x11), std::uint8_t(colour.green * 0x11),
                                            std::uint8_t(colour.blue * 0x11)}));
    }
    // Splits each strip row into the picture's own columns and the padding beside it; the proper
    // values collect row by row, in the same order as image.pixels.
    std::vector<std::uint8_t> proper, padding;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.stripWidth(); ++column) {
            const int x = column - picture.leftPadding();
            (x >= 0 && x < image.width ? proper : padding).push_back(picture.stripPixel(column, row));
        }
    }
    EXPECT_EQ(proper, image.pixels);
    EXPECT_EQ(padding, std::vector<std::uint8_t>(padding.size(), image.paddingIndex));
}

TEST(MagRoundTrip, RandomPicturesReadBackAsWritten)
{
    // A fixed seed, so a failing trial can be run again with the same picture.
    PictureMaker maker(20240611);
    for (int trial = 0; trial < 300; ++trial) {
        const picture::MagImage image = maker.next();
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << image.width << " x " << image.height
                                        << " at " << image.x0 << ", " << image.y0);
        expectReadsBack(image);
        // Stops at the first fatal failure rather than reporting each later trial.
        if (HasFatalFailure())
            return;
    }
}

TEST(MagRoundTrip, TheWholeScreenReadsBack)
{
    PictureMaker maker(400);
    picture::MagImage image = maker.next();
    image.x0 = 0;
    image.y0 = 0;
    image.width = 640;
    image.height = 400;
    image.pixels.assign(640 * 400, 0);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x)
            image.pixels[size_t(y * 640 + x)] = std::uint8_t(x < 320 ? (x / 7 + y / 5) % 16 : (x * y + x / 3) % 16);
    }
    expectReadsBack(image);
}

} // namespace

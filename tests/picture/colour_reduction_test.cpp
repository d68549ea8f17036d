// Reducing a picture to the colours of a MAG file: each channel rounded to
// the nearest of 16 levels, at most 16 colours, darkest first, and every
// pixel mapped onto the rounded colours, so that colours already on the
// levels come back exactly; dithering on or off gives a valid picture, and
// on a smooth change of colour it keeps the average colour closer.
#include "colour_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

namespace {

using picture::MagColour;
using picture::nearestLevel;
using picture::reduceToMagColours;

struct Rgb {
    int red;
    int green;
    int blue;
};

class RgbaPicture {
public:
    RgbaPicture(int width, int height) : width(width), height(height), bytes(std::size_t(width * height * 4), 255) {}

    void set(int x, int y, Rgb colour, int alpha = 255)
    {
        std::uint8_t *pixel = &bytes[std::size_t((y * width + x) * 4)];
        pixel[0] = std::uint8_t(colour.red);
        pixel[1] = std::uint8_t(colour.green);
        pixel[2] = std::uint8_t(colour.blue);
        pixel[3] = std::uint8_t(alpha);
    }
    Rgb at(int x, int y) const
    {
        const std::uint8_t *pixel = &bytes[std::size_t((y * width + x) * 4)];
        return {pixel[0], pixel[1], pixel[2]};
    }

    int width;
    int height;
    std::vector<std::uint8_t> bytes;
};

// A smooth photo-like picture: gradients in every direction and a soft
// round shape, far more than 16 colours.
RgbaPicture photoLike(int width, int height)
{
    RgbaPicture photo(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x - width * 0.6, dy = y - height * 0.4;
            const double glow = std::exp(-(dx * dx + dy * dy) / (width * height * 0.05));
            photo.set(x, y,
                      {int(40 + 150.0 * x / width + 60 * glow), int(60 + 120.0 * y / height + 50 * glow),
                       int(200 - 120.0 * x / width + 40 * std::sin(y * 0.2))});
        }
    }
    return photo;
}

Rgb shown(const MagColour &colour)
{
    return {colour.red * 0x11, colour.green * 0x11, colour.blue * 0x11};
}

int luminance(const MagColour &colour)
{
    return 299 * colour.red + 587 * colour.green + 114 * colour.blue;
}

// What every reduction must be, whatever the picture.
void expectValid(const picture::ReducedPicture &reduced, int width, int height)
{
    EXPECT_EQ(reduced.width, width);
    EXPECT_EQ(reduced.height, height);
    ASSERT_EQ(reduced.indices.size(), std::size_t(width * height));
    ASSERT_GE(reduced.colourCount, 1);
    ASSERT_LE(reduced.colourCount, 16);
    for (const std::uint8_t index : reduced.indices)
        ASSERT_LT(index, reduced.colourCount);
    std::set<std::tuple<int, int, int>> distinct;
    for (int entry = 0; entry < 16; ++entry) {
        const MagColour &colour = reduced.palette[std::size_t(entry)];
        EXPECT_LE(colour.red, 15);
        EXPECT_LE(colour.green, 15);
        EXPECT_LE(colour.blue, 15);
        if (entry >= reduced.colourCount) {
            EXPECT_EQ(colour, MagColour{}) << "unused entry " << entry;
            continue;
        }
        EXPECT_TRUE(distinct.insert({colour.red, colour.green, colour.blue}).second) << "entry " << entry;
        if (entry > 0) {
            EXPECT_LE(luminance(reduced.palette[std::size_t(entry - 1)]), luminance(colour)) << "entry " << entry;
        }
    }
}

TEST(NearestLevel, RoundsEachChannelToTheLevelShownNearest)
{
    const struct {
        int value;
        int level;
    } cases[] = {
        {0x00, 0}, {0x08, 0}, {0x09, 1}, {0x11, 1}, {0x19, 1}, {0x1A, 2}, {0x7F, 7},
        {0x80, 8}, {0x88, 8}, {0xE5, 13}, {0xF6, 14}, {0xF7, 15}, {0xFF, 15},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nearestLevel(std::uint8_t(c.value)), c.level) << std::hex << c.value;
    // And for every value: no level is shown nearer.
    for (int value = 0; value < 256; ++value) {
        const int chosen = std::abs(nearestLevel(std::uint8_t(value)) * 0x11 - value);
        for (int level = 0; level < 16; ++level)
            EXPECT_LE(chosen, std::abs(level * 0x11 - value)) << value << " against level " << level;
    }
}

TEST(ColourReduction, APhotoBecomesAtMost16RoundedColoursWithAndWithoutDithering)
{
    const RgbaPicture photo = photoLike(96, 60);
    for (const bool dither : {false, true}) {
        SCOPED_TRACE(dither ? "dithered" : "not dithered");
        const picture::ColourReduction reduction = reduceToMagColours(photo.bytes, photo.width, photo.height, dither);
        ASSERT_TRUE(reduction.ok()) << reduction.message.toStdString();
        expectValid(*reduction.picture, photo.width, photo.height);
        // So many colours use the whole palette.
        EXPECT_EQ(reduction.picture->colourCount, 16);
    }
}

// Colours already on the levels need no rounding: every pixel comes back
// as exactly its own colour, which shows that the pixels were mapped onto
// the rounded palette and its order. Alpha is not looked at.
TEST(ColourReduction, ColoursOnTheLevelsComeBackExactly)
{
    const Rgb colours[] = {{0, 0, 0}, {0xFF, 0xFF, 0xFF}, {0x11, 0x22, 0x33}, {0xCC, 0x00, 0x44},
                           {0x00, 0x99, 0x00}, {0x77, 0x77, 0x77}, {0xFF, 0xEE, 0x00}};
    RgbaPicture picture(21, 14);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, colours[(x / 3 + y / 2) % 7], (x + y) % 3 == 0 ? 0 : 255);
    for (const bool dither : {false, true}) {
        SCOPED_TRACE(dither ? "dithered" : "not dithered");
        const picture::ColourReduction reduction =
            reduceToMagColours(picture.bytes, picture.width, picture.height, dither);
        ASSERT_TRUE(reduction.ok()) << reduction.message.toStdString();
        const picture::ReducedPicture &reduced = *reduction.picture;
        expectValid(reduced, picture.width, picture.height);
        EXPECT_EQ(reduced.colourCount, 7);
        EXPECT_EQ(reduced.palette[0], MagColour{}) << "black, the darkest, comes first";
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Rgb want = picture.at(x, y);
                const Rgb got = shown(reduced.palette[reduced.indices[std::size_t(y * picture.width + x)]]);
                ASSERT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue)
                    << "pixel " << x << ", " << y;
            }
        }
    }
}

// Colours between the levels are stored as the levels shown nearest, and
// each pixel takes the rounded form of its own colour.
TEST(ColourReduction, ColoursBetweenTheLevelsAreRoundedToTheNearest)
{
    RgbaPicture picture(16, 8);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, x < 8 ? Rgb{0x08, 0x09, 0x88} : Rgb{0xF7, 0xF6, 0x19});
    const picture::ColourReduction reduction = reduceToMagColours(picture.bytes, picture.width, picture.height, false);
    ASSERT_TRUE(reduction.ok()) << reduction.message.toStdString();
    const picture::ReducedPicture &reduced = *reduction.picture;
    ASSERT_EQ(reduced.colourCount, 2);
    EXPECT_EQ(reduced.palette[0], (MagColour{0, 1, 8}));
    EXPECT_EQ(reduced.palette[1], (MagColour{15, 14, 1}));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            EXPECT_EQ(reduced.indices[std::size_t(y * picture.width + x)], x < 8 ? 0 : 1) << x << ", " << y;
}

TEST(ColourReduction, OneColourIsOneEntry)
{
    RgbaPicture picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.set(x, y, {0x40, 0x80, 0xC0});
    const picture::ColourReduction reduction = reduceToMagColours(picture.bytes, 5, 3, true);
    ASSERT_TRUE(reduction.ok()) << reduction.message.toStdString();
    expectValid(*reduction.picture, 5, 3);
    EXPECT_EQ(reduction.picture->colourCount, 1);
    EXPECT_EQ(reduction.picture->palette[0], (MagColour{4, 8, 11}));
}

// Averaged over small blocks, as the eye sees it from a step back, the
// dithered picture is nearer to the photo than the one without.
TEST(ColourReduction, DitheringKeepsTheAverageColourCloser)
{
    const RgbaPicture photo = photoLike(128, 80);
    double blockError[2] = {0, 0};
    for (const bool dither : {false, true}) {
        const picture::ColourReduction reduction = reduceToMagColours(photo.bytes, photo.width, photo.height, dither);
        ASSERT_TRUE(reduction.ok()) << reduction.message.toStdString();
        const picture::ReducedPicture &reduced = *reduction.picture;
        constexpr int kBlock = 4;
        for (int top = 0; top < photo.height; top += kBlock) {
            for (int left = 0; left < photo.width; left += kBlock) {
                double source[3] = {0, 0, 0}, result[3] = {0, 0, 0};
                for (int y = top; y < top + kBlock; ++y) {
                    for (int x = left; x < left + kBlock; ++x) {
                        const Rgb want = photo.at(x, y);
                        const Rgb got = shown(reduced.palette[reduced.indices[std::size_t(y * photo.width + x)]]);
                        source[0] += want.red, source[1] += want.green, source[2] += want.blue;
                        result[0] += got.red, result[1] += got.green, result[2] += got.blue;
                    }
                }
                for (int channel = 0; channel < 3; ++channel)
                    blockError[dither] += std::abs(source[channel] - result[channel]);
            }
        }
    }
    EXPECT_LT(blockError[1], blockError[0] * 0.8);
}

TEST(ColourReduction, RefusesAPictureWhoseBytesDoNotMatchItsSize)
{
    const struct {
        int width;
        int height;
        std::size_t bytes;
    } cases[] = {{0, 4, 0}, {4, 0, 0}, {-4, -4, 64}, {4, 4, 63}, {4, 4, 65}, {5, 4, 64}};
    for (const auto &c : cases) {
        std::vector<std::uint8_t> bytes(c.bytes, 255);
        const picture::ColourReduction reduction = reduceToMagColours(bytes, c.width, c.height, false);
        EXPECT_FALSE(reduction.ok()) << c.width << " x " << c.height << ", " << c.bytes << " bytes";
        EXPECT_FALSE(reduction.message.isEmpty());
    }
}

} // namespace

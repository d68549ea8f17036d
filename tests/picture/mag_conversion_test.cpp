// Any picture made into a MAG file: fitted to the 640 × 400 screen keeping
// its shape, transparency over black, the suggested place and the screen's
// edges, the screen as the player shows the file, and many random pictures
// converted at random places and read back exactly as converted.
#include "conversion_messages.h"
#include "mag_conversion.h"
#include "mag_reader.h"

#include <QColorSpace>
#include <QImage>
#include <gtest/gtest.h>

#include <random>

namespace {

using picture::MagColour;

// Fills every pixel with one colour; the default RGB32 format has no alpha, so these pictures are
// opaque.
QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Scaling uses the smaller of the two ratios to 640 and 400, and a picture is never enlarged. For
// example, 800 × 600 gives min(0.8, 0.667), so 533.33 × 400 and 533 columns, and 640 × 401 gives
// 640 × 400 / 401 = 638.4, so 638 columns. A side that would scale below one pixel keeps one.
TEST(FitToScreen, ALargerPictureShrinksToFitKeepingItsShape)
{
    const struct {
        QSize source;
        QSize fitted;
    } cases[] = {
        {{640, 400}, {640, 400}},  {{300, 200}, {300, 200}}, {{1, 1}, {1, 1}},
        {{800, 600}, {533, 400}},  {{1280, 400}, {640, 200}}, {{641, 400}, {640, 399}},
        {{640, 401}, {638, 400}},  {{4000, 3000}, {533, 400}},
        // Very long and thin: one row or column stays.
        {{10000, 1}, {640, 1}},    {{1, 5000}, {1, 400}},
    };
    for (const auto &c : cases) {
        // Whatever the source's format, the fitted image comes out as RGBA8888, and originalSize
        // keeps the size before fitting.
        const picture::FittedPicture fitted = picture::fitToScreen(filled(c.source, Qt::red));
        EXPECT_EQ(fitted.image.size(), c.fitted) << c.source.width() << " x " << c.source.height();
        EXPECT_EQ(fitted.originalSize, c.source);
        // shrunk() is true exactly when the size changed, which in this table happens only when
        // the source is larger than the screen.
        EXPECT_EQ(fitted.shrunk(), c.source != c.fitted);
        EXPECT_EQ(fitted.image.format(), QImage::Format_RGBA8888);
    }
}

TEST(FitToScreen, SaysWhenAndHowThePictureWasShrunk)
{
    const QImage source = filled({800, 600}, Qt::darkCyan);
    // The second argument is the dither choice. The result holds either a PreparedPicture or a
    // QString that explains the refusal.
    const auto shrunk = picture::preparePicture(source, false);
    ASSERT_TRUE(std::holds_alternative<picture::PreparedPicture>(shrunk));
    // The note gives the source's width and height and then the fitted ones, in that order, as
    // kShrunk's four arguments.
    EXPECT_EQ(std::get<picture::PreparedPicture>(shrunk).note(),
              picture::messages::kShrunk.arg(800).arg(600).arg(533).arg(400));
    const auto kept = picture::preparePicture(filled({64, 40}, Qt::darkCyan), false);
    ASSERT_TRUE(std::holds_alternative<picture::PreparedPicture>(kept));
    // A picture that already fits gets an empty note, not a note saying that nothing changed.
    EXPECT_EQ(std::get<picture::PreparedPicture>(kept).note(), QString());
}

// A MAG has no transparency: what shows through is black, blended as the
// picture's alpha says.
TEST(FitToScreen, TransparencyLiesOverBlack)
{
    // ARGB32 is not premultiplied, so each pixel's colour and alpha are set independently of each
    // other.
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 0));
    source.setPixel(1, 0, qRgba(255, 255, 255, 128));
    source.setPixel(2, 0, qRgba(0, 255, 0, 255));
    const QImage fitted = picture::fitToScreen(source).image;
    // Fully transparent red becomes plain black: where alpha is 0 the colour counts for nothing.
    EXPECT_EQ(fitted.pixel(0, 0), qRgb(0, 0, 0));
    // White at alpha 128 over black gives 255 × 128 / 255 = 128, with one step allowed for
    // rounding, and the result is opaque.
    EXPECT_NEAR(qRed(fitted.pixel(1, 0)), 128, 1);
    EXPECT_EQ(qAlpha(fitted.pixel(1, 0)), 255);
    EXPECT_EQ(fitted.pixel(2, 0), qRgb(0, 255, 0));
}

TEST(FitToScreen, APictureInAnotherColourSpaceIsTakenInSrgb)
{
    QImage source = filled({4, 4}, QColor(200, 100, 50));
    // setColorSpace only labels the pixels as Display P3 without changing them, so it is the
    // conversion to sRGB that has to move the values.
    source.setColorSpace(QColorSpace::DisplayP3);
    const QImage fitted = picture::fitToScreen(source).image;
    // P3's red is redder than sRGB can show; its green lower.
    EXPECT_GT(qRed(fitted.pixel(0, 0)), 200);
    EXPECT_LT(qGreen(fitted.pixel(0, 0)), 100);
}

// The suggested x is the centred x rounded down to a multiple of 8, while y is centred without
// rounding: 100 × 50 gives (640 − 100) / 2 = 270, rounded down to 264, and (400 − 50) / 2 = 175.
// lastPlace is (640 − width, 400 − height), the furthest place that still keeps the whole picture
// on the screen.
TEST(Placement, SuggestsTheCentreOnAColumnOf8AndKeepsThePictureOnTheScreen)
{
    const struct {
        QSize size;
        QPoint suggested;
        QPoint last;
    } cases[] = {
        {{640, 400}, {0, 0}, {0, 0}},       {{100, 50}, {264, 175}, {540, 350}},
        {{1, 1}, {312, 199}, {639, 399}},   {{633, 399}, {0, 0}, {7, 1}},
        {{300, 200}, {168, 100}, {340, 200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        EXPECT_EQ(picture::suggestedPlace(c.size), c.suggested);
        EXPECT_EQ(picture::lastPlace(c.size), c.last);
        // Every place from (0, 0) to lastPlace is accepted with an empty problem. One step past it
        // in x or in y is refused with a message naming the place, the last allowed value and the
        // picture's side, and negative places are refused too.
        EXPECT_EQ(picture::placeProblem(c.size, c.suggested), QString());
        EXPECT_EQ(picture::placeProblem(c.size, c.last), QString());
        EXPECT_EQ(picture::placeProblem(c.size, {0, 0}), QString());
        EXPECT_EQ(picture::placeProblem(c.size, c.last + QPoint(1, 0)),
                  picture::messages::kXOffScreen.arg(c.last.x() + 1).arg(c.last.x()).arg(c.size.width()));
        EXPECT_EQ(picture::placeProblem(c.size, c.last + QPoint(0, 1)),
                  picture::messages::kYOffScreen.arg(c.last.y() + 1).arg(c.last.y()).arg(c.size.height()));
        EXPECT_FALSE(picture::placeProblem(c.size, {-1, 0}).isEmpty());
        EXPECT_FALSE(picture::placeProblem(c.size, {0, -1}).isEmpty());
    }
}

// As measured with a picture at x0 = 163: the left padding is drawn at
// 160-162, the picture at 163-204, and 205-207 keep the screen's colour 0.
TEST(ScreenShowing, DrawsTheLeftPaddingButNotTheRight)
{
    // x0 = 163 is not a multiple of 8, so the strip starts at 160 with three padding pixels in
    // paddingIndex 14, and the picture's 42 columns end at 204.
    picture::MagImage image;
    image.x0 = 163;
    image.y0 = 300;
    image.width = 42;
    image.height = 3;
    image.pixels.assign(42 * 3, 2);
    image.paddingIndex = 14;
    // Palette values are 4-bit and are shown multiplied by 0x11: colour 0, {1, 2, 3}, gives the
    // background 0x112233, and a value of 15 gives 0xFF.
    image.palette[0] = {1, 2, 3};
    image.palette[2] = {15, 0, 0};
    image.palette[14] = {0, 15, 0};
    // The image goes through the writer and then the reader, so the screen is drawn from what a
    // file actually holds.
    const picture::MagWriteResult written = picture::writeMag(image);
    ASSERT_TRUE(written.ok());
    const picture::MagReadResult read = picture::readMag(written.bytes);
    ASSERT_TRUE(read.ok());
    const QImage screen = picture::screenShowing(*read.picture);
    ASSERT_EQ(screen.size(), QSize(640, 400));
    const QRgb background = qRgb(0x11, 0x22, 0x33), padding = qRgb(0, 0xFF, 0), red = qRgb(0xFF, 0, 0);
    // Rows 299 and 303 lie just outside the three rows 300–302, so on those rows every column
    // checked must stay the background.
    for (int y : {299, 300, 302, 303}) {
        const bool inside = y >= 300 && y <= 302;
        EXPECT_EQ(screen.pixel(159, y), background) << y;
        EXPECT_EQ(screen.pixel(160, y), inside ? padding : background) << y;
        EXPECT_EQ(screen.pixel(162, y), inside ? padding : background) << y;
        EXPECT_EQ(screen.pixel(163, y), inside ? red : background) << y;
        EXPECT_EQ(screen.pixel(204, y), inside ? red : background) << y;
        // Columns 205–207 still belong to the strip, but they show colour 0, not the padding.
        EXPECT_EQ(screen.pixel(205, y), background) << y;
        EXPECT_EQ(screen.pixel(207, y), background) << y;
    }
}

// Builds random test pictures and places from a fixed seed, so every run sees the same sequence.
// Each call to pick advances the one generator, so the order of the calls decides the pictures.
class PictureMaker {
public:
    explicit PictureMaker(unsigned seed) : m_random(seed) {}

    QImage next()
    {
        // One picture in six is tiny, 1 to 8 pixels a side. The rest range from 8 × 4 to 120 × 60,
        // all within the screen, so none of them is shrunk.
        const QSize size = pick(0, 5) == 0 ? QSize(pick(1, 8), pick(1, 8)) : QSize(pick(8, 120), pick(4, 60));
        QImage image(size, QImage::Format_ARGB32);
        switch (pick(0, 2)) {
        // Noise draws alpha as well, so these pictures also exercise the blending over black.
        case 0: // noise: every pixel its own colour
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    image.setPixel(x, y, qRgba(pick(0, 255), pick(0, 255), pick(0, 255), pick(0, 255)));
            break;
        case 1: { // a photo-like blend of two colours
            const QColor from(pick(0, 255), pick(0, 255), pick(0, 255)), to(pick(0, 255), pick(0, 255), pick(0, 255));
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    // t runs from 0 at the top left to just under 1 at the bottom right, since x +
                    // y is at most width + height − 2.
                    const double t = double(x + y) / (size.width() + size.height());
                    image.setPixel(x, y, qRgb(int(from.red() + t * (to.red() - from.red())),
                                              int(from.green() + t * (to.green() - from.green())),
                                              int(from.blue() + t * (to.blue() - from.blue()))));
                }
            }
            break;
        }
        default: // a few flat colours
            image.fill(QColor(pick(0, 255), pick(0, 255), pick(0, 255)));
            // Draws zero to five rectangles, each clipped at the picture's right and bottom edges.
            for (int block = pick(0, 5); block > 0; --block) {
                const QRgb colour = qRgb(pick(0, 255), pick(0, 255), pick(0, 255));
                const int left = pick(0, size.width() - 1), top = pick(0, size.height() - 1);
                for (int y = top; y < std::min(size.height(), top + pick(1, 20)); ++y)
                    for (int x = left; x < std::min(size.width(), left + pick(1, 30)); ++x)
                        image.setPixel(x, y, colour);
            }
            break;
        }
        return image;
    }

    QPoint placeFor(QSize size)
    {
        // Any place from (0, 0) up to lastPlace is equally likely, so both odd x positions and the
        // screen's edges come up.
        const QPoint last = picture::lastPlace(size);
        return {pick(0, last.x()), pick(0, last.y())};
    }

    bool coin() { return pick(0, 1) == 1; }

private:
    // Both bounds are inclusive: pick(0, 1) gives either 0 or 1.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::mt19937 m_random;
};

// What the converter wrote is what the reader reads: the place, the
// pixels, the rounded palette, padding of colour 0; and the screen shown
// from it has each pixel in its colour at its place.
void expectReadsBackAsConverted(const picture::ReducedPicture &reduced, QPoint place)
{
    // The place must already be acceptable; the helper checks only what a valid place produces.
    ASSERT_EQ(picture::placeProblem({reduced.width, reduced.height}, place), QString());
    // magImageAt puts the reduced picture at the place. The bytes are then decoded by the reader,
    // not compared with the writer's own view of them.
    const picture::MagWriteResult written = picture::writeMag(picture::magImageAt(reduced, place));
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    const picture::MagReadResult read = picture::readMag(written.bytes);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    const picture::MagPicture &stored = *read.picture;
    EXPECT_EQ(QPoint(stored.x0, stored.y0), place);
    ASSERT_EQ(stored.width(), reduced.width);
    ASSERT_EQ(stored.height(), reduced.height);
    // The palette read back equals the reduced one, so the reduction's 4-bit values are stored
    // without loss.
    EXPECT_EQ(stored.palette, reduced.palette);
    EXPECT_LE(stored.stripWidth(), 640);
    const QImage screen = picture::screenShowing(stored);
    for (int row = 0; row < stored.height(); ++row) {
        // Columns run over the whole strip, padding included. A column maps to a picture x by
        // subtracting leftPadding, and outside the picture the strip must hold index 0.
        for (int column = 0; column < stored.stripWidth(); ++column) {
            const int x = column - stored.leftPadding();
            const bool inPicture = x >= 0 && x < reduced.width;
            const std::uint8_t want = inPicture ? reduced.indices[std::size_t(row * reduced.width + x)] : 0;
            ASSERT_EQ(stored.stripPixel(column, row), want) << "column " << column << ", row " << row;
            if (inPicture) {
                const MagColour &colour = reduced.palette[want];
                // Each 4-bit value is expanded by 0x11, so 0x8 shows as 0x88 and 0xF as 0xFF.
                ASSERT_EQ(screen.pixel(place.x() + x, place.y() + row),
                          qRgb(colour.red * 0x11, colour.green * 0x11, colour.blue * 0x11));
            }
        }
    }
}

TEST(MagConversion, RandomPicturesAtRandomPlacesReadBackAsConverted)
{
    // The fixed seed keeps the 60 trials the same on every run, so a failure can be replayed from
    // its trial number.
    PictureMaker maker(20240612);
    for (int trial = 0; trial < 60; ++trial) {
        const QImage source = maker.next();
        const bool dither = maker.coin();
        const auto prepared = picture::preparePicture(source, dither);
        // On a refusal the variant holds the message, which is printed with the failure.
        ASSERT_TRUE(std::holds_alternative<picture::PreparedPicture>(prepared)) << std::get<QString>(prepared).toStdString();
        const picture::ReducedPicture &reduced = std::get<picture::PreparedPicture>(prepared).reduced;
        // The place is chosen for the source's size. These sources never exceed the screen, so the
        // reduced picture has that same size.
        const QPoint place = maker.placeFor(source.size());
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << source.width() << " x " << source.height()
                                        << " at " << place.x() << ", " << place.y() << (dither ? ", dithered" : ""));
        ASSERT_LE(reduced.colourCount, 16);
        expectReadsBackAsConverted(reduced, place);
        // An ASSERT inside the helper returns only from the helper, so the loop stops here rather
        // than running the remaining trials after a fatal failure.
        if (HasFatalFailure())
            return;
    }
}

// The widest picture fills the screen's width from x = 0 and only there;
// the tallest fills its height.
TEST(MagConversion, PicturesAsLargeAsTheScreenReadBackAtItsEdges)
{
    // Each place is the picture's lastPlace, so its far edge lands on column 639 or row 399. 633 ×
    // 5 at x = 7 starts the strip at 0, and 9 × 400 at x = 631 starts it at 624; both strips end
    // at the screen's edge.
    PictureMaker maker(640);
    const struct {
        QSize size;
        QPoint place;
    } cases[] = {{{640, 6}, {0, 394}}, {{633, 5}, {7, 0}}, {{9, 400}, {631, 0}}, {{1, 1}, {639, 399}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        // scaled ignores the aspect ratio by default, so it gives exactly the case's size from
        // whatever random picture next() made.
        const QImage source = maker.next().scaled(c.size);
        const auto prepared = picture::preparePicture(source, true);
        ASSERT_TRUE(std::holds_alternative<picture::PreparedPicture>(prepared));
        expectReadsBackAsConverted(std::get<picture::PreparedPicture>(prepared).reduced, c.place);
    }
}

TEST(MagConversion, ANullPictureIsRefused)
{
    // A null QImage gives the QString side of the variant, and that message is not empty.
    const auto prepared = picture::preparePicture(QImage(), false);
    ASSERT_TRUE(std::holds_alternative<QString>(prepared));
    EXPECT_FALSE(std::get<QString>(prepared).isEmpty());
}

} // namespace

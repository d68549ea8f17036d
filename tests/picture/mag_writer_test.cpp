// The MAG writer: a small picture compared byte by byte with a file put
// together by hand from the format's rules; what every file it writes keeps
// to for the installed player; every unit that a copy can reach copied;
// and a clear refusal for what cannot be written.
#include "mag_bytes.h"
#include "mag_reader.h"
#include "mag_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace mag_bytes;

namespace {

std::uint32_t fieldAt(const QByteArray &file, qsizetype at)
{
    return std::uint32_t(std::uint8_t(file[at])) | std::uint32_t(std::uint8_t(file[at + 1])) << 8
           | std::uint32_t(std::uint8_t(file[at + 2])) << 16 | std::uint32_t(std::uint8_t(file[at + 3])) << 24;
}

TEST(MagWriter, SmallPictureGivesTheBytesTheFormatPrescribes)
{
    // 8 x 2 pixels, both rows 1 2 3 4 1 2 3 4: one unit of data, the rest
    // copies. Row 0: actions 0, 1 (flag byte 01); row 1: unit 0 from above
    // (4), unit 1 still from the left (1), flag byte 41, XORed 40.
    picture::MagImage image;
    image.width = 8;
    image.height = 2;
    image.pixels = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    image.palette[0] = {15, 8, 1};
    image.palette[15] = {1, 2, 3};
    image.userName = "user";
    image.comment = "comment";
    const picture::MagWriteResult written = picture::writeMag(image);
    ASSERT_TRUE(written.ok()) << written.message.toStdString();

    const QByteArray text = QByteArray("MAKI02  ");
    ASSERT_TRUE(written.bytes.startsWith(text));
    const qsizetype header = written.bytes.indexOf('\0');
    EXPECT_EQ(written.bytes.mid(12, 20), QByteArray("user") + QByteArray(16, ' ')) << "the user name, filled";
    EXPECT_EQ(written.bytes.mid(32, header - 32), QByteArray("comment\x1A"));

    QByteArray palette(48, '\0');
    palette.replace(0, 3, bytes({0x88, 0xFF, 0x11})); // G, R, B, each level v as v * 0x11
    palette.replace(45, 3, bytes({0x22, 0x11, 0x33}));
    const QByteArray expected = bytes({0, 0, 0, 0}) + word(0) + word(0) + word(7) + word(1) + doubleWord(80)
                                + doubleWord(82) + doubleWord(2) + doubleWord(84) + doubleWord(2) + palette
                                + bytes({0xC0, 0x00}) // flag A: 1 1, filled to an even size
                                + bytes({0x01, 0x40}) // flag B
                                + bytes({0x12, 0x34}); // the one unit of data
    EXPECT_EQ(written.bytes.mid(header).toHex(' '), expected.toHex(' '));
}

TEST(MagWriter, WritesOnlyWhatTheInstalledPlayerDraws)
{
    picture::MagImage image;
    image.x0 = 3;
    image.y0 = 390;
    image.width = 637; // the widest strip: 0 to 639
    image.height = 10;
    image.pixels.assign(size_t(image.width * image.height), 0);
    std::mt19937 random(3);
    for (std::uint8_t &pixel : image.pixels)
        pixel = std::uint8_t(random() % 16);
    image.comment = "\x83\x65\x83\x58\x83\x67"; // Shift-JIS
    const QByteArray file = picture::writeMag(image).bytes;
    const qsizetype header = file.indexOf('\0');
    EXPECT_EQ(header, file.indexOf('\x1A') + 1) << "no 0x00 before the header, which follows the text";
    EXPECT_EQ(file[header + kScreenModeField], 0);
    const std::uint32_t flagA = fieldAt(file, header + kFlagAOffsetField);
    const std::uint32_t flagB = fieldAt(file, header + kFlagBOffsetField);
    EXPECT_EQ((flagB - flagA) % 2, 0u) << "flag A's size is even";
    EXPECT_EQ(fieldAt(file, header + kFlagBSizeField) % 2, 0u) << "flag B's size is even";
    EXPECT_EQ(qsizetype(fieldAt(file, header + kPixelOffsetField) + fieldAt(file, header + kPixelSizeField)),
              file.size() - header);
    EXPECT_EQ(picture::writeMag(image).bytes, file) << "the same picture gives the same bytes";
}

// The units that no copy position reaches, counted straight from the
// pixels: each is 2 bytes of pixel data, and no more is written.
qsizetype unitsNoCopyReaches(const picture::MagImage &image)
{
    const int stripLeft = image.x0 & ~7;
    const int stripWidth = ((image.x0 + image.width - 1) | 7) - stripLeft + 1;
    const auto pixel = [&](int column, int row) {
        const int x = column - (image.x0 - stripLeft);
        return x >= 0 && x < image.width ? image.pixels[size_t(row * image.width + x)] : image.paddingIndex;
    };
    const auto sameUnit = [&](int unit, int row, int otherUnit, int otherRow) {
        for (int i = 0; i < 4; ++i) {
            if (pixel(unit * 4 + i, row) != pixel(otherUnit * 4 + i, otherRow))
                return false;
        }
        return true;
    };
    const int positions[15][2] = {{1, 0}, {2, 0}, {4, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2},
                                  {0, 4}, {1, 4}, {2, 4}, {0, 8}, {1, 8}, {2, 8}, {0, 16}};
    qsizetype count = 0;
    for (int row = 0; row < image.height; ++row) {
        for (int unit = 0; unit < stripWidth / 4; ++unit) {
            const bool reached = std::any_of(std::begin(positions), std::end(positions), [&](const int *p) {
                return p[0] <= unit && p[1] <= row && sameUnit(unit, row, unit - p[0], row - p[1]);
            });
            count += reached ? 0 : 1;
        }
    }
    return count;
}

TEST(MagWriter, CopiesEveryUnitThatACopyReaches)
{
    // Blocks of one colour, and rows repeating at each distance a copy
    // reaches (1, 2, 4, 8, 16 rows), so that every position is of use.
    std::mt19937 random(5);
    for (int period : {1, 2, 3, 4, 8, 16, 17}) {
        SCOPED_TRACE(period);
        picture::MagImage image;
        image.x0 = int(random() % 16);
        image.width = 100;
        image.height = 40;
        for (int row = 0; row < image.height; ++row) {
            for (int x = 0; x < image.width; ++x) {
                const bool repeats = row >= period;
                image.pixels.push_back(repeats ? image.pixels[size_t((row - period) * image.width + x)]
                                               : std::uint8_t(x < 50 ? (x / 12) % 16 : random() % 16));
            }
        }
        const QByteArray file = picture::writeMag(image).bytes;
        const qsizetype header = file.indexOf('\0');
        EXPECT_EQ(qsizetype(fieldAt(file, header + kPixelSizeField)), 2 * unitsNoCopyReaches(image));
    }
}

TEST(MagWriter, OneColourScreenIsAUnitOfDataAndAFewFlags)
{
    picture::MagImage image;
    image.width = 640;
    image.height = 400;
    image.pixels.assign(640 * 400, 9);
    const QByteArray file = picture::writeMag(image).bytes;
    const qsizetype header = file.indexOf('\0');
    EXPECT_EQ(fieldAt(file, header + kPixelSizeField), 2u);
    // Row 0 sets every flag byte, row 1 changes the first; later rows
    // keep them all.
    EXPECT_EQ(fieldAt(file, header + kFlagBSizeField), 82u);
}

TEST(MagWriter, RefusesWhatItCannotWrite)
{
    using picture::MagWriteProblem;
    const auto valid = [] {
        picture::MagImage image;
        image.x0 = 8;
        image.width = 4;
        image.height = 2;
        image.pixels.assign(8, 1);
        return image;
    };
    struct Case {
        const char *name;
        std::function<void(picture::MagImage &)> change;
        MagWriteProblem problem;
    };
    const Case cases[] = {
        {"no width", [](auto &i) { i.width = 0; i.pixels.clear(); }, MagWriteProblem::Empty},
        {"no height", [](auto &i) { i.height = 0; i.pixels.clear(); }, MagWriteProblem::Empty},
        {"a pixel missing", [](auto &i) { i.pixels.pop_back(); }, MagWriteProblem::PixelCount},
        {"index 16", [](auto &i) { i.pixels[7] = 16; }, MagWriteProblem::IndexOver15},
        {"padding 16", [](auto &i) { i.paddingIndex = 16; }, MagWriteProblem::IndexOver15},
        {"level 16", [](auto &i) { i.palette[15].blue = 16; }, MagWriteProblem::LevelOver15},
        {"left of the screen", [](auto &i) { i.x0 = -1; }, MagWriteProblem::OutsideCoordinates},
        {"above the screen", [](auto &i) { i.y0 = -1; }, MagWriteProblem::OutsideCoordinates},
        {"past column 65535", [](auto &i) { i.x0 = 65533; }, MagWriteProblem::OutsideCoordinates},
        {"past row 65535", [](auto &i) { i.y0 = 65535; }, MagWriteProblem::OutsideCoordinates},
        {"641 pixels", [](auto &i) { i.x0 = 0; i.width = 641; i.pixels.assign(641 * 2, 0); }, MagWriteProblem::TooWide},
        {"640 pixels from an odd start", [](auto &i) { i.x0 = 1; i.width = 640; i.pixels.assign(640 * 2, 0); },
         MagWriteProblem::TooWide},
        {"a user name of 21 bytes", [](auto &i) { i.userName = QByteArray(21, 'a'); }, MagWriteProblem::UserNameTooLong},
        {"0x00 in the comment", [](auto &i) { i.comment = QByteArray("a\0b", 3); }, MagWriteProblem::BadTextByte},
        {"0x1A in the user name", [](auto &i) { i.userName = "a\x1A"; }, MagWriteProblem::BadTextByte},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        picture::MagImage image = valid();
        c.change(image);
        const picture::MagWriteResult written = picture::writeMag(image);
        EXPECT_EQ(written.problem, c.problem);
        EXPECT_FALSE(written.ok());
        EXPECT_TRUE(written.bytes.isEmpty());
        EXPECT_TRUE(written.message.endsWith(u'。')) << written.message.toStdString();
    }
    // The edges themselves are written.
    picture::MagImage edge = valid();
    edge.x0 = 65532;
    edge.y0 = 65534;
    edge.userName = QByteArray(20, 'a');
    EXPECT_TRUE(picture::writeMag(edge).ok());
}

} // namespace

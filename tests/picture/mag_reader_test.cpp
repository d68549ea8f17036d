// The MAG reader on files put together by hand from the format's rules:
// nibble order, flags kept from row to row and changed by XOR, each of the
// fifteen copy positions, the G,R,B palette, where the header is found;
// the installed player's way with screen modes; and every damage named,
// never a read outside the file.
#include "mag_bytes.h"
#include "mag_reader.h"
#include "mag_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace mag_bytes;

namespace {

// The copy positions as the format lists them: units to the left, rows up.
struct CopyPosition {
    // action is the flag nibble that selects the copy. A nibble of 0 takes the unit from the pixel
    // data instead, as the hand-built file shows. Units are 4 pixels wide, so 4 units left is 16
    // pixels back.
    int action;
    int unitsLeft;
    int rowsUp;
};
constexpr CopyPosition kCopyPositions[] = {
    {1, 1, 0},  {2, 2, 0},  {3, 4, 0},  {4, 0, 1},  {5, 1, 1},  {6, 0, 2},  {7, 1, 2},  {8, 2, 2},
    {9, 0, 4},  {10, 1, 4}, {11, 2, 4}, {12, 0, 8}, {13, 1, 8}, {14, 2, 8}, {15, 0, 16},
};

// Reads a row across the whole strip, padding columns included, not only the picture's own
// columns.
std::vector<std::uint8_t> rowPixels(const picture::MagPicture &picture, int row)
{
    std::vector<std::uint8_t> pixels;
    for (int column = 0; column < picture.stripWidth(); ++column)
        pixels.push_back(picture.stripPixel(column, row));
    return pixels;
}

// 16 x 3 pixels, 4 units and 2 flag bytes a row:
//   row 0: flag bytes 00 01 (flag A 0 1, flag B 01): units 0-2 from the
//          data, unit 3 a copy of unit 2;
//   row 1: flag A 1 0, flag B 44: flag bytes 44 01, units 0 and 1 from the
//          row above, unit 2 from the data, unit 3 a copy of it;
//   row 2: flag A 1 1, flag B 44 21: flag bytes 00 20, units 0, 1 and 3
//          from the data, unit 2 a copy of unit 0.
MagParts handBuiltPicture()
{
    // x1 = 15 and y1 = 2 give 16 × 3 pixels, which is 4 units of 4 pixels and so 2 flag bytes a
    // row, with one flag A bit per flag byte per row.
    MagParts parts;
    parts.x1 = 15;
    parts.y1 = 2;
    // The six bits, two a row, pack into the single byte 0x6C. Each 1 bit takes the next flag B
    // byte and XORs it into that flag byte as kept from the row above. So row 1's first flag is 00
    // ^ 44 = 44, and row 2's second flag is 01 ^ 21 = 20.
    parts.flagA = bits("01 10 11");
    parts.flagB = bytes({0x01, 0x44, 0x44, 0x21});
    // Seven units come from the data, two bytes each, one pixel per nibble with the high nibble
    // first: the bytes 12 34 give the pixels 1, 2, 3, 4.
    parts.pixels = bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    // Entry 0: R F3, G 2A, B 19; entry 15: R 0F, G 08, B 3C.
    parts.palette.replace(0, 3, bytes({0x2A, 0xF3, 0x19}));
    // Entry 15 starts at byte 45, since each entry takes three bytes.
    parts.palette.replace(45, 3, bytes({0x08, 0x0F, 0x3C}));
    return parts;
}

TEST(MagReader, HandBuiltFileGivesItsUnitsFlagsAndPalette)
{
    const picture::MagReadResult read = picture::readMag(handBuiltPicture().file());
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    const picture::MagPicture &picture = *read.picture;
    EXPECT_EQ(read.damage, picture::MagDamage::None);
    EXPECT_TRUE(read.message.isEmpty());
    EXPECT_EQ(picture.stripWidth(), 16);
    EXPECT_EQ(picture.height(), 3);
    using Row = std::vector<std::uint8_t>;
    // In row 1, action 4 takes units 0 and 1 from the row above. In row 2, unit 2 has action 2 and
    // so repeats unit 0, two units to its left (1 1 2 2).
    EXPECT_EQ(rowPixels(picture, 0), (Row{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 9, 10, 11, 12}));
    EXPECT_EQ(rowPixels(picture, 1), (Row{1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 0, 13, 14, 15, 0}));
    EXPECT_EQ(rowPixels(picture, 2), (Row{1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 5, 5, 6, 6}));

    // Only the top four bits of each stored byte make the colour, and they are reordered from G,
    // R, B to red, green, blue: the bytes 2A, F3, 19 give 15, 2, 1.
    EXPECT_EQ(picture.palette[0], (picture::MagColour{15, 2, 1})) << "the top 4 bits, stored G, R, B";
    EXPECT_EQ(picture.palette[15], (picture::MagColour{0, 0, 3}));
    EXPECT_EQ(picture.palette[1], (picture::MagColour{}));
    // storedPalette keeps the full bytes, in red, green, blue order.
    EXPECT_EQ(picture.storedPalette[0], (picture::MagStoredColour{0xF3, 0x2A, 0x19}));
    EXPECT_EQ(picture.storedPalette[15], (picture::MagStoredColour{0x0F, 0x08, 0x3C}));
}

TEST(MagReader, FindsEachPartByItsOffsetAndTakesTheHeadersSizes)
{
    // With pixelsFirst set, the pixel data comes before the flags, and only the header's offsets
    // tell the reader where each part is.
    MagParts reordered = handBuiltPicture();
    reordered.pixelsFirst = true;
    MagParts padded = handBuiltPicture();
    // The extra bytes after flag A, flag B and the pixel data are counted in the offsets and sizes
    // but are never needed, and the picture must match the one read from the unpadded file.
    padded.flagA += bytes({0xFF, 0xFF}); // more flag bits than rows
    padded.flagB += bytes({0x77, 0x77});
    padded.pixels += bytes({0x99, 0x99, 0x99});
    const picture::MagReadResult expected = picture::readMag(handBuiltPicture().file());
    for (const MagParts &parts : {reordered, padded}) {
        // Bytes after the last part are ignored as well.
        const picture::MagReadResult read = picture::readMag(parts.file() + "trailing bytes");
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_EQ(read.picture->pixels, expected.picture->pixels);
    }
}

// A strip of 32 x 17 pixels, 8 units a row; every unit comes from the data
// (bytes: the row, then A0 + the unit) except those of `copies` in `row`.
struct Copy {
    int unit;
    int action;
};

// A raw unit's two bytes are the row number and A0 plus the unit number, so every unit's pixels
// differ and a copy taken from the wrong place shows up.
QByteArray rawUnit(int row, int unit)
{
    return bytes({row, 0xA0 | unit});
}

QByteArray copyFile(int row, const std::vector<Copy> &copies)
{
    // 32 pixels make 8 units and 4 flag bytes a row. 17 rows let a copy from the last row reach 16
    // rows up.
    constexpr int kRows = 17, kUnits = 8, kFlagBytes = kUnits / 2;
    std::array<int, kFlagBytes> flags{};
    for (const Copy &copy : copies)
        flags[size_t(copy.unit / 2)] |= copy.unit % 2 == 0 ? copy.action << 4 : copy.action;
    MagParts parts;
    parts.x1 = kUnits * 4 - 1;
    parts.y1 = kRows - 1;
    QByteArray flagBits;
    for (int r = 0; r < kRows; ++r) {
        // The flags are set in `row` and set back to 0 by the same XOR below it.
        for (int flag : flags) {
            // A nonzero flag byte gets a 1 bit in `row`, which XORs its value in, and another in
            // the next row, which XORs it back to 0. When row is 16, the last row, there is no
            // next row. Every other bit is 0, which keeps the flag byte at 0, so those units come
            // from the data.
            const bool changes = flag != 0 && (r == row || r == row + 1);
            flagBits += changes ? '1' : '0';
            if (changes)
                parts.flagB += char(flag);
        }
        for (int unit = 0; unit < kUnits; ++unit) {
            // A copied unit in `row` takes no bytes from the pixel data; every other unit takes
            // its two bytes, in order.
            const bool copied = r == row && std::any_of(copies.begin(), copies.end(),
                                                        [unit](const Copy &c) { return c.unit == unit; });
            if (!copied)
                parts.pixels += rawUnit(r, unit);
        }
    }
    parts.flagA = bits(flagBits.constData());
    return parts.file();
}

// Each unit covers four strip columns, starting at column unit × 4.
std::vector<std::uint8_t> unitPixels(const picture::MagPicture &picture, int row, int unit)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 4; ++i)
        pixels.push_back(picture.stripPixel(unit * 4 + i, row));
    return pixels;
}

std::vector<std::uint8_t> rawUnitPixels(int row, int unit)
{
    // These are the nibbles of rawUnit's two bytes: the row's high and low nibbles, then 0xA and
    // the unit number.
    return {std::uint8_t(row >> 4), std::uint8_t(row & 15), 0xA, std::uint8_t(unit)};
}

TEST(MagReader, EachCopyPositionTakesTheUnitItNames)
{
    // Units 4 and 5 of the last row (the high and the low nibble of one
    // flag byte) copy with the same action; unit 5 by action 1 copies the
    // copy in unit 4.
    for (const CopyPosition &position : kCopyPositions) {
        SCOPED_TRACE(position.action);
        // Row 16 can reach every copy position, including 16 rows up and 4 units left.
        const picture::MagReadResult read = picture::readMag(copyFile(16, {{4, position.action}, {5, position.action}}));
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        // The expected unit follows the copy back until it reaches a raw unit. With action 1, unit
        // 5 takes unit 4, which itself took unit 3; with action 3, units 4 and 5 take units 0 and
        // 1. std::function lets the lambda call itself.
        const std::function<std::vector<std::uint8_t>(int, int)> expected = [&](int row, int unit) {
            if (row == 16 && (unit == 4 || unit == 5))
                return expected(row - position.rowsUp, unit - position.unitsLeft);
            return rawUnitPixels(row, unit);
        };
        // Units 3 and 6, next to the copies, must still hold their own data.
        for (int unit : {3, 4, 5, 6})
            EXPECT_EQ(unitPixels(*read.picture, 16, unit), expected(16, unit)) << "unit " << unit;
    }
}

TEST(MagReader, ACopyFromOutsideTheStripIsDamage)
{
    // At the nearest unit and row the copy cannot reach, and at the first
    // it can.
    for (const CopyPosition &position : kCopyPositions) {
        SCOPED_TRACE(position.action);
        // A unit at unitsLeft − 1 would copy from unit −1, one unit left of the strip, while the
        // unit at unitsLeft reaches unit 0 exactly. For example, action 3 fails at unit 3 and
        // reads correctly at unit 4.
        if (position.unitsLeft > 0) {
            const picture::MagReadResult left = picture::readMag(copyFile(16, {{position.unitsLeft - 1, position.action}}));
            EXPECT_EQ(left.damage, picture::MagDamage::CopyLeftOfStrip);
            EXPECT_FALSE(left.ok());
            EXPECT_TRUE(picture::readMag(copyFile(16, {{position.unitsLeft, position.action}})).ok());
        }
        if (position.rowsUp > 0) {
            // Unit 4 can reach 2 units left, the furthest any rows-up position goes, so only the
            // row is out of reach: a copy in row rowsUp − 1 would come from row −1.
            const picture::MagReadResult above = picture::readMag(copyFile(position.rowsUp - 1, {{4, position.action}}));
            EXPECT_EQ(above.damage, picture::MagDamage::CopyAboveFirstRow);
            EXPECT_TRUE(picture::readMag(copyFile(position.rowsUp, {{4, position.action}})).ok());
        }
    }
}

// A written picture at an odd place, with data in every part: noise, every
// row after a multiple of 4 repeating the row above.
picture::MagImage noisyImage()
{
    picture::MagImage image;
    image.x0 = 163;
    image.y0 = 7;
    image.width = 42;
    image.height = 20;
    std::mt19937 random(7);
    for (int i = 0; i < image.width * image.height; ++i) {
        // Rows 1, 5, 9 and so on repeat the row above, which gives the writer whole rows to copy;
        // every other row is noise of indices 0 to 15.
        const bool repeats = (i / image.width) % 4 == 1;
        image.pixels.push_back(repeats ? image.pixels[size_t(i - image.width)] : std::uint8_t(random() % 16));
    }
    image.paddingIndex = 14;
    image.comment = "comment";
    return image;
}

QByteArray writtenFile()
{
    return picture::writeMag(noisyImage()).bytes;
}

TEST(MagReader, OddStartKeepsThePaddingOfTheStrip)
{
    const picture::MagReadResult read = picture::readMag(writtenFile());
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    const picture::MagPicture &picture = *read.picture;
    // x1 is x0 + width − 1 = 163 + 41 = 204. The strip runs from 163 rounded down to 160 through
    // 207, the end of the 8-pixel block that holds 204, which makes 48 columns.
    EXPECT_EQ(picture.x0, 163);
    EXPECT_EQ(picture.x1, 204);
    EXPECT_EQ(picture.stripLeft(), 160);
    EXPECT_EQ(picture.stripWidth(), 48);
    EXPECT_EQ(picture.leftPadding(), 3);
    for (int row = 0; row < picture.height(); ++row) {
        // Columns 0–2 are the left padding and 45–47 the right padding, both in paddingIndex 14.
        for (int column : {0, 1, 2, 45, 46, 47})
            EXPECT_EQ(picture.stripPixel(column, row), 14) << column << ", " << row;
        // pixel() counts from x0, so the picture's column 0 is strip column 3.
        EXPECT_EQ(picture.pixel(0, row), noisyImage().pixels[size_t(row * 42)]);
    }
}

TEST(MagReader, EveryScreenModeIsDecodedAsSixteenColoursRowForRow)
{
    const QByteArray file = writtenFile();
    // The header starts at the file's first 0x00, so the screen mode byte is found by counting
    // from there.
    const qsizetype header = file.indexOf('\0');
    const picture::MagPicture plain = *picture::readMag(file).picture;
    EXPECT_TRUE(picture::magNotes(plain).isEmpty());
    struct Case {
        int mode;
        bool twoHundred;
        bool marked256;
    };
    // Bit 0x01 marks 200 lines and 0x80 marks 256 colours, while 0x02 and 0x04 add no note. Every
    // mode decodes to the same pixels and height, and magNotes gives one note per marked bit.
    for (const Case &c : {Case{0x01, true, false}, Case{0x02, false, false}, Case{0x04, false, false},
                          Case{0x80, false, true}, Case{0x81, true, true}}) {
        SCOPED_TRACE(c.mode);
        QByteArray changed = file;
        changed[header + kScreenModeField] = char(c.mode);
        const picture::MagReadResult read = picture::readMag(changed);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.picture->screenMode, c.mode);
        EXPECT_EQ(read.picture->pixels, plain.pixels);
        EXPECT_EQ(read.picture->height(), plain.height()) << "200-line pictures are not doubled";
        EXPECT_EQ(read.picture->isTwoHundredLines(), c.twoHundred);
        EXPECT_EQ(read.picture->isMarked256(), c.marked256);
        EXPECT_EQ(picture::magNotes(*read.picture).size(), int(c.twoHundred) + int(c.marked256));
    }
}

TEST(MagReader, A256ColourFileGivesItsFirstSixteenEntriesAndFourPixelsAUnit)
{
    // 8 × 2 pixels make 2 units and 1 flag byte a row, so flag A needs just two 0 bits and flag B
    // is empty.
    MagParts parts;
    parts.screenMode = 0x80;
    parts.x1 = 7;
    parts.y1 = 1;
    // The 768 bytes are 256 entries of G, R, B. Entry 15's bytes 20 30 40 give red 3, green 2,
    // blue 4.
    parts.palette = QByteArray(768, '\x11');
    parts.palette.replace(45, 3, bytes({0x20, 0x30, 0x40})); // entry 15
    parts.palette.replace(48, 3, bytes({0xF0, 0xF0, 0xF0})); // entry 16, not read
    parts.flagA = bits("0 0");
    parts.pixels = bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    const picture::MagReadResult read = picture::readMag(parts.file());
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.picture->palette[15], (picture::MagColour{3, 2, 4}));
    EXPECT_EQ(read.picture->palette[0], (picture::MagColour{1, 1, 1}));
    // The units still hold one pixel per nibble, four pixels a unit: the bytes 01 23 give 0, 1, 2,
    // 3.
    EXPECT_EQ(rowPixels(*read.picture, 0), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rowPixels(*read.picture, 1), (std::vector<std::uint8_t>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(MagReader, TheHeaderIsAtTheFirstZeroAndTheSignatureCheckedOnlyWhereThereIsRoom)
{
    struct Case {
        QByteArray text;
        bool read;
    };
    // A text of 8 bytes or fewer is not checked. From 9 bytes on, its first 8 must be MAKI02
    // followed by two spaces, in capitals, so MAKI03 and both MAKI01 forms are NotMag. A missing
    // 0x1A end mark is allowed.
    const Case cases[] = {
        {"", true},                               // nothing before the header
        {"ABCDEFGH", true},                       // 8 bytes: not checked
        {"ABCDEFGHI", false},                     // 9 bytes: checked
        {"MAKI02  X", true},
        {QByteArray("MAKI02  TEST") + QByteArray(20, ' ') + "no end mark", true},
        {"MAKI02 \x1A", true},                    // 8 bytes again
        {"maki02  TEST\x1A", false},
        {"MAKI03  TEST\x1A", false},
        {"MAKI01A TEST\x1A", false},
        {"MAKI01B TEST\x1A", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MagParts parts = handBuiltPicture();
        parts.text = c.text;
        const picture::MagReadResult read = picture::readMag(parts.file());
        EXPECT_EQ(read.ok(), c.read);
        EXPECT_EQ(read.damage, c.read ? picture::MagDamage::None : picture::MagDamage::NotMag);
    }
    MagParts maki01 = handBuiltPicture();
    maki01.text = "MAKI01A TEST\x1A";
    // When a MAKI01A file is refused, the message names that signature.
    EXPECT_TRUE(picture::readMag(maki01.file()).message.contains(QStringLiteral("MAKI01A")));
}

// A file and where it breaks.
struct DamageCase {
    const char *name;
    std::function<QByteArray()> file;
    picture::MagDamage damage;
};

// Writes the low `bytes` bytes of value, little-endian, over the field found at the header's 0x00
// plus field. A width of 2 suits the coordinate fields, and 4 suits the offsets and sizes.
QByteArray withField(qsizetype field, std::uint32_t value, int bytes = 4)
{
    QByteArray file = writtenFile();
    const qsizetype at = file.indexOf('\0') + field;
    file.replace(at, bytes, doubleWord(value).first(bytes));
    return file;
}

// Reads the 4-byte little-endian field at that place in the written file.
std::uint32_t fieldOf(qsizetype field)
{
    const QByteArray file = writtenFile();
    const qsizetype at = file.indexOf('\0') + field;
    return std::uint32_t(std::uint8_t(file[at])) | std::uint32_t(std::uint8_t(file[at + 1])) << 8
           | std::uint32_t(std::uint8_t(file[at + 2])) << 16 | std::uint32_t(std::uint8_t(file[at + 3])) << 24;
}

// Returns the written file cut to afterHeader bytes past the header's start, so 31 leaves the
// header one byte short.
QByteArray writtenUpTo(qsizetype afterHeader)
{
    const QByteArray file = writtenFile();
    return file.first(file.indexOf('\0') + afterHeader);
}

TEST(MagReader, EveryDamageIsNamedAndGivesNoPicture)
{
    using picture::MagDamage;
    // These read the written file's own offsets, so the cuts below land just past where flag B or
    // the pixel data begins.
    const auto flagB = [] { return qsizetype(fieldOf(kFlagBOffsetField)); };
    const auto pixels = [] { return qsizetype(fieldOf(kPixelOffsetField)); };
    // Each case breaks one rule. 32 + 47 leaves the 48-byte palette one byte short. Flag A runs up
    // to flag B, so flag B at 79 leaves it no room. x1 = 803 makes 641 pixels from 163, a strip
    // from 160 to 807. Flag B one byte after flag A gives 8 bits, but 20 rows of 6 flag bytes need
    // 120. Subtracting 2 from the pixel size removes one unit.
    const DamageCase cases[] = {
        {"no 0x00 at all", [] { return QByteArray("MAKI02  TEST comment\x1A"); }, MagDamage::NoHeader},
        {"empty file", [] { return QByteArray(); }, MagDamage::NoHeader},
        {"another signature", [] { return writtenFile().replace(0, 8, "MAKI03  "); }, MagDamage::NotMag},
        {"header cut", [] { return writtenUpTo(31); }, MagDamage::HeaderCutShort},
        {"header only", [] { return writtenUpTo(32); }, MagDamage::PaletteCutShort},
        {"palette cut", [] { return writtenUpTo(32 + 47); }, MagDamage::PaletteCutShort},
        {"flag A cut", [] { return writtenUpTo(32 + 48 + 1); }, MagDamage::FlagACutShort},
        {"flag B before flag A", [] { return withField(kFlagBOffsetField, 79); }, MagDamage::FlagACutShort},
        {"flag A offset past the end", [] { return withField(kFlagAOffsetField, 0xFFFFFFF0); },
         MagDamage::FlagACutShort},
        {"flag B cut", [&] { return writtenUpTo(flagB() + 1); }, MagDamage::FlagBCutShort},
        {"flag B size past the end", [] { return withField(kFlagBSizeField, 0xFFFFFFFF); }, MagDamage::FlagBCutShort},
        {"pixel data cut", [] { return writtenFile().chopped(1); }, MagDamage::PixelDataCutShort},
        {"pixel data past the end", [&] { return withField(kPixelOffsetField, std::uint32_t(pixels() + 1)); },
         MagDamage::PixelDataCutShort},
        {"right before left", [] { return withField(kX1Field, 162, 2); }, MagDamage::UpsideDown},
        {"bottom above top", [] { return withField(kY1Field, 6, 2); }, MagDamage::UpsideDown},
        {"641 pixels from an odd start", [] { return withField(kX1Field, 163 + 640, 2); }, MagDamage::TooWide},
        {"flag A of one byte", [] { return withField(kFlagBOffsetField, fieldOf(kFlagAOffsetField) + 1); },
         MagDamage::FlagARunsOut},
        {"two rows taller", [] { return withField(kY1Field, 7 + 21, 2); }, MagDamage::FlagARunsOut},
        {"no flag B", [] { return withField(kFlagBSizeField, 0); }, MagDamage::FlagBRunsOut},
        {"a unit short", [] { return withField(kPixelSizeField, fieldOf(kPixelSizeField) - 2); },
         MagDamage::PixelDataRunsOut},
        {"a copy left of the strip", [] { return copyFile(3, {{0, 1}}); }, MagDamage::CopyLeftOfStrip},
        {"a copy above the first row", [] { return copyFile(0, {{4, 4}}); }, MagDamage::CopyAboveFirstRow},
        {"0x00 in the comment",
         [] {
             // The first 0x00 then falls inside the comment text, ahead of the real header.
             QByteArray file = writtenFile();
             return file.replace(file.indexOf("comment") + 3, 1, QByteArray(1, '\0'));
         },
         MagDamage::ZeroInComment},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        const picture::MagReadResult read = picture::readMag(c.file());
        EXPECT_EQ(read.damage, c.damage);
        EXPECT_FALSE(read.ok());
        // A damaged file yields no picture at all, not a partial one.
        EXPECT_FALSE(read.picture.has_value());
        // Every message ends with the ideographic full stop, U+3002.
        EXPECT_TRUE(read.message.endsWith(u'。')) << read.message.toStdString();
    }
}

TEST(MagReader, AFileWithoutTheTextEndMarkReadsAsAnyOther)
{
    QByteArray file = writtenFile();
    const picture::MagReadResult whole = picture::readMag(file);
    // The first 0x1A, the text's end mark, is turned into a space; the picture read must then
    // equal the one from the untouched file.
    file[file.indexOf('\x1A')] = ' ';
    const picture::MagReadResult read = picture::readMag(file);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(*read.picture, *whole.picture);
}

void expectPictureOrDamage(const QByteArray &file)
{
    const picture::MagReadResult read = picture::readMag(file);
    // The three signs of success agree: ok, no damage and an empty message always go together.
    EXPECT_EQ(read.ok(), read.damage == picture::MagDamage::None);
    EXPECT_EQ(read.ok(), read.message.isEmpty());
    if (!read.ok())
        return;
    const picture::MagPicture &picture = *read.picture;
    // A picture that is read must hold exactly one index per strip pixel, in a strip of at most
    // 640 columns made of whole 8-pixel blocks, with only indices below 16.
    ASSERT_EQ(picture.pixels.size(), size_t(picture.stripWidth()) * size_t(picture.height()));
    EXPECT_LE(picture.stripWidth(), 640);
    EXPECT_EQ(picture.stripWidth() % 8, 0);
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint8_t p) { return p < 16; }));
}

TEST(MagReader, AnyBytesGiveAPictureOrADamage)
{
    // Every cut of a file, and files with a few bytes changed anywhere;
    // under AddressSanitizer this also shows that nothing outside is read.
    const QByteArray file = writtenFile();
    // Every prefix of the file, from the empty one to the whole file, must give either a picture
    // or a named damage.
    for (qsizetype size = 0; size <= file.size(); ++size)
        expectPictureOrDamage(file.first(size));
    std::mt19937 random(11);
    for (int trial = 0; trial < 2000; ++trial) {
        QByteArray changed = file;
        for (int change = 0; change < 3; ++change)
            changed[qsizetype(random() % std::uint32_t(changed.size()))] = char(random());
        expectPictureOrDamage(changed);
    }
}

} // namespace

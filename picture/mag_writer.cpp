/*
 * Checks a 16-colour picture and encodes it as MAG bytes. writeMag runs checkImage first, so the
 * later steps can pack nibbles and write 16-bit words without further checks. UnitGrid packs the
 * pixels, widened to the strip with the padding index, into 4-pixel units. For each row,
 * ActionChooser picks every unit's action from the previous row's actions. StreamWriter then
 * appends flag A bits, flag B bytes and the pixel data of units it could not copy. The header
 * needs the finished stream sizes, so it is built after the last row, and all parts are joined in
 * file order.
 */
#include "mag_writer.h"

#include "mag_format.h"
#include "picture_messages.h"

#include <algorithm>
#include <optional>

namespace picture {
namespace {

using namespace mag_format;

// The largest value a 16-bit header word can hold; appendWord keeps only 16 bits.
constexpr int kMaxCoordinate = 0xFFFF;
// fileText pads the user name with blanks to exactly this length, so checkImage must reject
// anything longer.
constexpr qsizetype kUserNameBytes = 20;
// Free text; a reader from the original description shows it as the
// saving machine.
constexpr QByteArrayView kMachineName("NRMO");
// The palette, flag A, flag B and pixel data follow the header in this
// order; flag A's offset is the first after the palette.
constexpr std::uint32_t kFlagAOffset = std::uint32_t(kHeaderBytes + kPaletteBytes);

// Builds a failed result whose bytes stay empty.
MagWriteResult problem(MagWriteProblem kind, const QString &message)
{
    MagWriteResult result;
    result.problem = kind;
    result.message = message;
    return result;
}

// Returns the first problem, in the order checked, or nullopt when the image can be written.
std::optional<MagWriteResult> checkImage(const MagImage &image)
{
    if (image.width <= 0 || image.height <= 0)
        return problem(MagWriteProblem::Empty, messages::kEmpty);
    // Computed in 64 bits so that two large ints cannot overflow before the comparison.
    const std::int64_t pixelCount = std::int64_t(image.width) * image.height;
    if (std::int64_t(image.pixels.size()) != pixelCount)
        return problem(MagWriteProblem::PixelCount, messages::kPixelCount.arg(image.pixels.size()).arg(pixelCount));
    // The last column and row are inclusive. For example, x0 = 65500 with width 100 reaches 65599
    // and is rejected.
    if (image.x0 < 0 || image.y0 < 0 || std::int64_t(image.x0) + image.width - 1 > kMaxCoordinate
        || std::int64_t(image.y0) + image.height - 1 > kMaxCoordinate)
        return problem(MagWriteProblem::OutsideCoordinates,
                       messages::kOutsideCoordinates.arg(image.x0).arg(image.y0).arg(image.width).arg(image.height));
    // The strip includes padding up to the next multiple of 8, so it can exceed 640 even when
    // width does not.
    const int stripWidth = magStripWidth(image.x0, image.x0 + image.width - 1);
    if (stripWidth > kMagMaxStripWidth)
        return problem(MagWriteProblem::TooWide, messages::kWriteTooWide.arg(stripWidth));
    // A value above 15 would spill into the neighbouring nibble when UnitGrid shifts by 4.
    const auto over15 = std::find_if(image.pixels.begin(), image.pixels.end(), [](std::uint8_t i) { return i > 15; });
    if (over15 != image.pixels.end())
        return problem(MagWriteProblem::IndexOver15, messages::kIndexOver15.arg(*over15));
    // The padding index is packed into units as well, so it needs the same limit.
    if (image.paddingIndex > 15)
        return problem(MagWriteProblem::IndexOver15, messages::kIndexOver15.arg(image.paddingIndex));
    // palette() stores each level times 0x11, and only 0 to 15 keep that product within one byte.
    for (const MagColour &colour : image.palette) {
        for (const std::uint8_t level : {colour.red, colour.green, colour.blue}) {
            if (level > 15)
                return problem(MagWriteProblem::LevelOver15, messages::kLevelOver15.arg(level));
        }
    }
    if (image.userName.size() > kUserNameBytes)
        return problem(MagWriteProblem::UserNameTooLong, messages::kUserNameTooLong.arg(image.userName.size()));
    // A zero byte, or the text terminator inside the text, would end the text early for a reader.
    for (const QByteArray *text : {&image.userName, &image.comment}) {
        if (text->contains('\0') || text->contains(kTextEnd))
            return problem(MagWriteProblem::BadTextByte, messages::kBadTextByte);
    }
    return std::nullopt;
}

// The picture widened to its strip, as units of 2 bytes (4 pixels), the
// first byte in the high half.
class UnitGrid {
public:
    // Each unit holds kUnitPixels pixels of 4 bits each, the first pixel in the highest nibble;
    // pixels 1, 2, 3, 4 give 0x1234.
    explicit UnitGrid(const MagImage &image)
        : m_stripLeft(magStripLeft(image.x0)),
          m_unitsPerRow(magStripWidth(image.x0, image.x0 + image.width - 1) / kUnitPixels),
          m_rows(image.height),
          m_units(std::size_t(m_unitsPerRow) * std::size_t(m_rows))
    {
        // If magStripLeft gives 8 for x0 = 10, leftPadding is 2, and the first two pixels of each
        // row's first unit take paddingIndex.
        const int leftPadding = image.x0 - m_stripLeft;
        for (int row = 0; row < m_rows; ++row) {
            for (int unit = 0; unit < m_unitsPerRow; ++unit) {
                std::uint16_t value = 0;
                for (int i = 0; i < kUnitPixels; ++i) {
                    // Column in picture coordinates: negative inside the left padding, and width
                    // or more inside the right padding.
                    const int column = unit * kUnitPixels + i - leftPadding;
                    const std::uint8_t pixel = column >= 0 && column < image.width
                                                   ? image.pixels[std::size_t(row) * std::size_t(image.width)
                                                                  + std::size_t(column)]
                                                   : image.paddingIndex;
                    // The OR assumes that pixel is at most 15, which checkImage ensures.
                    value = std::uint16_t(value << 4 | pixel);
                }
                m_units[index(unit, row)] = value;
            }
        }
    }

    int unitsPerRow() const { return m_unitsPerRow; }
    int rows() const { return m_rows; }
    std::uint16_t at(int unit, int row) const { return m_units[index(unit, row)]; }

private:
    std::size_t index(int unit, int row) const { return std::size_t(row) * std::size_t(m_unitsPerRow) + std::size_t(unit); }

    // The screen column of the strip's first pixel; the constructor uses it to derive leftPadding.
    int m_stripLeft;
    int m_unitsPerRow;
    int m_rows;
    std::vector<std::uint16_t> m_units;
};

// Chooses each unit's action. A copy saves the unit's 2 bytes of pixel
// data where a changed flag byte costs at most 1 byte of flag B, so every
// unit that can be copied is; among the copies that fit, the action the
// unit above had keeps its flag nibble unchanged, else the lowest.
class ActionChooser {
public:
    // Keeps a reference, so the grid must outlive the chooser, as the two locals in writeMag do.
    explicit ActionChooser(const UnitGrid &units) : m_units(units) {}

    // above must hold unitsPerRow actions; the first row passes all zeros. Action 0 means the
    // unit's bytes are written. If the unit above had a nonzero action that still copies, that
    // action is reused. Otherwise the lowest of 1 to 15 that copies is taken, and the action stays
    // 0 when none does.
    std::vector<std::uint8_t> rowActions(int row, const std::vector<std::uint8_t> &above) const
    {
        std::vector<std::uint8_t> actions(std::size_t(m_units.unitsPerRow()), 0);
        for (int unit = 0; unit < m_units.unitsPerRow(); ++unit) {
            const std::uint8_t previous = above[std::size_t(unit)];
            if (previous != 0 && copies(previous, unit, row)) {
                actions[std::size_t(unit)] = previous;
                continue;
            }
            for (std::uint8_t action = 1; action < 16; ++action) {
                if (copies(action, unit, row)) {
                    actions[std::size_t(unit)] = action;
                    break;
                }
            }
        }
        return actions;
    }

private:
    // False when the source would lie left of the strip or above the first row. Otherwise it
    // compares packed values, so all four pixels must be equal.
    bool copies(int action, int unit, int row) const
    {
        const int unitsLeft = kCopyUnitsLeft[std::size_t(action)];
        const int rowsUp = kCopyRowsUp[std::size_t(action)];
        return unitsLeft <= unit && rowsUp <= row
               && m_units.at(unit - unitsLeft, row - rowsUp) == m_units.at(unit, row);
    }

    const UnitGrid &m_units;
};

// Flag A, flag B and the pixel data, appended row after row.
class StreamWriter {
public:
    // Each pair of units makes one flag byte, with the first unit in the high nibble. Flag A gets
    // one bit per pair, set when the byte differs from the byte above, and flag B then gets their
    // XOR. For actions {0,3} under {0,1}, the bytes 0x03 and 0x01 differ, so the bit is set and
    // flag B gets 0x02.
    void addRow(const std::vector<std::uint8_t> &actions, const std::vector<std::uint8_t> &above,
                const UnitGrid &units, int row)
    {
        for (std::size_t pair = 0; pair * 2 < actions.size(); ++pair) {
            const auto flags = std::uint8_t(actions[pair * 2] << 4 | actions[pair * 2 + 1]);
            const auto flagsAbove = std::uint8_t(above[pair * 2] << 4 | above[pair * 2 + 1]);
            addFlagABit(flags != flagsAbove);
            if (flags != flagsAbove)
                m_flagB.append(char(flags ^ flagsAbove));
        }
        for (std::size_t unit = 0; unit < actions.size(); ++unit) {
            if (actions[unit] != 0)
                continue;
            const std::uint16_t value = units.at(int(unit), row);
            // High byte first, so the unit's first two pixels come first.
            m_pixelData.append(char(value >> 8));
            m_pixelData.append(char(value & 0xFF));
        }
    }

    // Savers round both flag parts up to an even size.
    QByteArray flagA() const { return evenSized(m_flagA); }
    // The header is built from these padded sizes, so its offsets match the parts as they are
    // joined.
    QByteArray flagB() const { return evenSized(m_flagB); }
    const QByteArray &pixelData() const { return m_pixelData; }

private:
    // Bits fill each byte from bit 7 down, and a new zero byte starts every 8 bits; the ninth bit
    // lands in bit 7 of the second byte.
    void addFlagABit(bool set)
    {
        if (m_flagABits % 8 == 0)
            m_flagA.append('\0');
        if (set)
            m_flagA.back() = char(m_flagA.back() | 0x80 >> (m_flagABits % 8));
        ++m_flagABits;
    }

    // Takes its argument by value, so the members stay unpadded while rows are still being added.
    static QByteArray evenSized(QByteArray part)
    {
        if (part.size() % 2 != 0)
            part.append('\0');
        return part;
    }

    QByteArray m_flagA;
    // Counts bits across all rows, so one row's bits can continue in the last byte of the previous
    // row.
    qsizetype m_flagABits = 0;
    QByteArray m_flagB;
    QByteArray m_pixelData;
};

// Little-endian 16 bits; anything higher is dropped, so 0x12345 gives 0x45, 0x23.
void appendWord(QByteArray &bytes, std::uint32_t value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8 & 0xFF));
}

// Low word first, so the result is little-endian 32 bits.
void appendDoubleWord(QByteArray &bytes, std::uint32_t value)
{
    appendWord(bytes, value & 0xFFFF);
    appendWord(bytes, value >> 16);
}

// The text before the header, ending with kTextEnd; header() starts right after it.
QByteArray fileText(const MagImage &image)
{
    QByteArray text = kSignature.toByteArray();
    text += kMachineName.toByteArray();
    text += image.userName;
    // Never negative, because checkImage caps the user name at 20 bytes.
    text += QByteArray(kUserNameBytes - image.userName.size(), ' ');
    text += image.comment;
    text += kTextEnd;
    return text;
}

// Flag A's offset counts only header and palette, so every offset here counts from the header's
// first byte, not from the file's start.
QByteArray header(const MagImage &image, const StreamWriter &streams)
{
    const auto flagASize = std::uint32_t(streams.flagA().size());
    const auto flagBSize = std::uint32_t(streams.flagB().size());
    QByteArray bytes;
    // The zero byte that opens the header.
    bytes.append('\0');
    bytes.append('\0'); // machine code: PC-98
    bytes.append('\0'); // machine flag
    bytes.append('\0'); // screen mode: 400 lines, 16 colours
    appendWord(bytes, std::uint32_t(image.x0));
    appendWord(bytes, std::uint32_t(image.y0));
    appendWord(bytes, std::uint32_t(image.x0 + image.width - 1));
    appendWord(bytes, std::uint32_t(image.y0 + image.height - 1));
    appendDoubleWord(bytes, kFlagAOffset);
    // Flag B's offset; with 10 bytes of flag A it is kFlagAOffset + 10.
    appendDoubleWord(bytes, kFlagAOffset + flagASize);
    appendDoubleWord(bytes, flagBSize);
    // Pixel data follows flag B; with 10 bytes of flag A and 4 of flag B it starts at kFlagAOffset
    // + 14.
    appendDoubleWord(bytes, kFlagAOffset + flagASize + flagBSize);
    appendDoubleWord(bytes, std::uint32_t(streams.pixelData().size()));
    return bytes;
}

// Stored as G, R, B, each level v as v * 0x11 so that a player that keeps
// the whole byte shows the same colour as one that keeps the top 4 bits.
QByteArray palette(const MagPalette &colours)
{
    QByteArray bytes;
    for (const MagColour &colour : colours) {
        // Level 10 becomes 0xAA.
        bytes.append(char(colour.green * 0x11));
        bytes.append(char(colour.red * 0x11));
        bytes.append(char(colour.blue * 0x11));
    }
    return bytes;
}

} // namespace

// Gives either the problem with empty bytes, or the file.
MagWriteResult writeMag(const MagImage &image)
{
    if (auto invalid = checkImage(image))
        return *invalid;
    const UnitGrid units(image);
    const ActionChooser chooser(units);
    StreamWriter streams;
    std::vector<std::uint8_t> above(std::size_t(units.unitsPerRow()), 0);
    for (int row = 0; row < units.rows(); ++row) {
        std::vector<std::uint8_t> actions = chooser.rowActions(row, above);
        streams.addRow(actions, above, units, row);
        // Moved only after addRow, which needs both the new actions and the ones above.
        above = std::move(actions);
    }
    MagWriteResult result;
    // This order must match the offsets that header() computes.
    result.bytes = fileText(image) + header(image, streams) + palette(image.palette) + streams.flagA()
                   + streams.flagB() + streams.pixelData();
    return result;
}

} // namespace picture

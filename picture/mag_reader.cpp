#include "mag_reader.h"

#include "mag_format.h"
#include "picture_messages.h"

#include <cstring>

namespace picture {
namespace {

using namespace mag_format;

std::uint16_t word(QByteArrayView bytes, qsizetype at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

std::uint32_t doubleWord(QByteArrayView bytes, qsizetype at)
{
    return std::uint32_t(word(bytes, at)) | std::uint32_t(word(bytes, at + 2)) << 16;
}

MagReadResult damaged(MagDamage damage, const QString &message)
{
    MagReadResult result;
    result.damage = damage;
    result.message = message;
    return result;
}

// The header's sizes, widened so that no sum of them can overflow.
struct MagLayout {
    qsizetype header = 0; // where its 0x00 is
    std::int64_t flagAOffset = 0;
    std::int64_t flagBOffset = 0;
    std::int64_t flagBSize = 0;
    std::int64_t pixelOffset = 0;
    std::int64_t pixelSize = 0;
    std::int64_t flagASize() const { return flagBOffset - flagAOffset; }
};

// One part of the file as the header places it, or a damage when the file
// ends inside it.
std::optional<MagReadResult> checkPart(QByteArrayView bytes, qsizetype header, std::int64_t offset,
                                       std::int64_t size, MagDamage damage, const QString &name)
{
    if (header + offset + size <= bytes.size())
        return std::nullopt;
    return damaged(damage, messages::kPartCut.arg(name).arg(header + offset).arg(size).arg(bytes.size())
                               + messages::kNotDrawn);
}

// Steps through flag A a bit at a time, through flag B and the pixel data
// a byte or a unit at a time; each says when its part is used up.
class PartReader {
public:
    explicit PartReader(QByteArrayView part) : m_part(part) {}
    bool has(qsizetype count) const { return count <= m_part.size() - m_pos; }
    const char *take(qsizetype count)
    {
        const char *data = m_part.data() + m_pos;
        m_pos += count;
        return data;
    }
    bool bit()
    {
        const bool set = (std::uint8_t(m_part[m_bit >> 3]) >> (7 - (m_bit & 7))) & 1;
        ++m_bit;
        return set;
    }
    qsizetype size() const { return m_part.size(); }

private:
    QByteArrayView m_part;
    qsizetype m_pos = 0;
    qsizetype m_bit = 0;
};

// Decodes the strip row by row as 16 colours. The picture's pixels are
// already sized; flag A is known to hold a bit for every flag byte.
class StripDecoder {
public:
    StripDecoder(const MagLayout &layout, QByteArrayView bytes, MagPicture &picture)
        : m_flagA(bytes.sliced(layout.header + layout.flagAOffset, layout.flagASize())),
          m_flagB(bytes.sliced(layout.header + layout.flagBOffset, layout.flagBSize)),
          m_pixelData(bytes.sliced(layout.header + layout.pixelOffset, layout.pixelSize)),
          m_picture(picture),
          m_stripWidth(picture.stripWidth()),
          m_units(m_stripWidth / kUnitPixels),
          m_flags(std::size_t(m_stripWidth / kFlagBytePixels), 0)
    {
    }

    std::optional<MagReadResult> decode()
    {
        for (int row = 0; row < m_picture.height(); ++row) {
            if (!updateFlags())
                return runsOut(MagDamage::FlagBRunsOut, messages::kFlagB, m_flagB.size(), row);
            for (int unit = 0; unit < m_units; ++unit) {
                const std::uint8_t flags = m_flags[std::size_t(unit / 2)];
                const int action = unit % 2 == 0 ? flags >> 4 : flags & 0x0F;
                std::uint8_t *target = pixelsAt(unit, row);
                if (action == 0) {
                    if (!m_pixelData.has(2))
                        return runsOut(MagDamage::PixelDataRunsOut, messages::kPixelData, m_pixelData.size(), row);
                    const char *unitBytes = m_pixelData.take(2);
                    target[0] = std::uint8_t(unitBytes[0]) >> 4;
                    target[1] = std::uint8_t(unitBytes[0]) & 0x0F;
                    target[2] = std::uint8_t(unitBytes[1]) >> 4;
                    target[3] = std::uint8_t(unitBytes[1]) & 0x0F;
                    continue;
                }
                const int unitsLeft = kCopyUnitsLeft[std::size_t(action)];
                const int rowsUp = kCopyRowsUp[std::size_t(action)];
                if (unitsLeft > unit)
                    return copyOutside(MagDamage::CopyLeftOfStrip, messages::kCopyLeftOfStrip, unit, row,
                                       unitsLeft * kUnitPixels);
                if (rowsUp > row)
                    return copyOutside(MagDamage::CopyAboveFirstRow, messages::kCopyAboveFirstRow, unit, row, rowsUp);
                std::memcpy(target, pixelsAt(unit - unitsLeft, row - rowsUp), kUnitPixels);
            }
        }
        return std::nullopt;
    }

private:
    std::uint8_t *pixelsAt(int unit, int row)
    {
        return m_picture.pixels.data() + std::size_t(row) * std::size_t(m_stripWidth)
               + std::size_t(unit) * kUnitPixels;
    }

    // A flag byte changes where its flag-A bit is set, by the next flag-B
    // byte; otherwise it stays as in the row above.
    bool updateFlags()
    {
        for (std::uint8_t &flags : m_flags) {
            if (!m_flagA.bit())
                continue;
            if (!m_flagB.has(1))
                return false;
            flags ^= std::uint8_t(*m_flagB.take(1));
        }
        return true;
    }

    MagReadResult runsOut(MagDamage damage, const QString &part, qsizetype size, int row) const
    {
        return damaged(damage, messages::kPartRunsOut.arg(part).arg(size).arg(m_picture.y0 + row)
                                   + messages::kOutsideMemory);
    }

    MagReadResult copyOutside(MagDamage damage, const QString &message, int unit, int row, int distance) const
    {
        return damaged(damage, message.arg(m_picture.y0 + row)
                                   .arg(m_picture.stripLeft() + unit * kUnitPixels)
                                   .arg(distance)
                               + messages::kOutsideMemory);
    }

    PartReader m_flagA;
    PartReader m_flagB;
    PartReader m_pixelData;
    MagPicture &m_picture;
    int m_stripWidth;
    int m_units;
    std::vector<std::uint8_t> m_flags;
};

class MagFileReader {
public:
    explicit MagFileReader(QByteArrayView bytes) : m_bytes(bytes) {}

    MagReadResult read()
    {
        m_layout.header = m_bytes.indexOf('\0');
        if (m_layout.header < 0)
            return damaged(MagDamage::NoHeader, messages::kNoHeader + messages::kNotDrawn);
        // The player checks the signature only where there is room for it
        // before the header.
        if (m_layout.header > kSignatureBytes && !m_bytes.startsWith(kSignature))
            return notMag();
        MagReadResult result = readFromHeader();
        if (!result.ok()) {
            if (const qsizetype meant = meantHeader(); meant >= 0)
                return damaged(MagDamage::ZeroInComment, messages::kZeroInComment.arg(m_layout.header).arg(meant));
        }
        return result;
    }

private:
    MagReadResult notMag() const
    {
        const QByteArrayView start = m_bytes.first(kSignatureBytes);
        if (start == "MAKI01A " || start == "MAKI01B ")
            return damaged(MagDamage::NotMag,
                           messages::kMaki01.arg(QString::fromLatin1(start.trimmed())) + messages::kNotDrawn);
        return damaged(MagDamage::NotMag, messages::kNotMag + messages::kNotDrawn);
    }

    // Where the header would have been when the one read was taken at a
    // 0x00 in the text: the text's end 0x1A, and a 0x00 right after it.
    qsizetype meantHeader() const
    {
        const qsizetype textEnd = m_bytes.indexOf(kTextEnd);
        if (textEnd < m_layout.header || textEnd + 1 >= m_bytes.size() || m_bytes[textEnd + 1] != '\0')
            return -1;
        return textEnd + 1;
    }

    MagReadResult readFromHeader()
    {
        const qsizetype header = m_layout.header;
        if (m_bytes.size() - header < kHeaderBytes)
            return damaged(MagDamage::HeaderCutShort, messages::kHeaderCut.arg(header).arg(m_bytes.size()));
        const qsizetype palette = header + kHeaderBytes;
        if (m_bytes.size() - palette < kPaletteBytes)
            return damaged(MagDamage::PaletteCutShort,
                           messages::kPaletteCut.arg(palette).arg(m_bytes.size()) + messages::kPlayerExits);
        m_layout.flagAOffset = doubleWord(m_bytes, header + kFlagAOffsetField);
        m_layout.flagBOffset = doubleWord(m_bytes, header + kFlagBOffsetField);
        m_layout.flagBSize = doubleWord(m_bytes, header + kFlagBSizeField);
        m_layout.pixelOffset = doubleWord(m_bytes, header + kPixelOffsetField);
        m_layout.pixelSize = doubleWord(m_bytes, header + kPixelSizeField);
        // The player takes flag A's size as the distance to flag B: read
        // unsigned, a negative one is more than any file holds.
        if (m_layout.flagASize() < 0)
            return damaged(MagDamage::FlagACutShort,
                           messages::kFlagsOutOfOrder.arg(m_layout.flagBOffset).arg(m_layout.flagAOffset)
                               + messages::kNotDrawn);
        if (auto cut = checkPart(m_bytes, header, m_layout.flagAOffset, m_layout.flagASize(), MagDamage::FlagACutShort,
                                 messages::kFlagA))
            return *cut;
        if (auto cut = checkPart(m_bytes, header, m_layout.flagBOffset, m_layout.flagBSize, MagDamage::FlagBCutShort,
                                 messages::kFlagB))
            return *cut;
        if (auto cut = checkPart(m_bytes, header, m_layout.pixelOffset, m_layout.pixelSize,
                                 MagDamage::PixelDataCutShort, messages::kPixelData))
            return *cut;

        MagPicture picture;
        picture.screenMode = std::uint8_t(m_bytes[header + kScreenModeField]);
        picture.x0 = word(m_bytes, header + kX0Field);
        picture.y0 = word(m_bytes, header + kY0Field);
        picture.x1 = word(m_bytes, header + kX1Field);
        picture.y1 = word(m_bytes, header + kY1Field);
        readPalette(palette, picture);
        if (picture.x1 < picture.x0)
            return damaged(MagDamage::UpsideDown,
                           messages::kColumnsReversed.arg(picture.x1).arg(picture.x0) + messages::kUndetermined);
        if (picture.y1 < picture.y0)
            return damaged(MagDamage::UpsideDown,
                           messages::kRowsReversed.arg(picture.y1).arg(picture.y0) + messages::kUndetermined);
        if (picture.stripWidth() > kMagMaxStripWidth)
            return damaged(MagDamage::TooWide, messages::kTooWide.arg(picture.stripWidth()));
        // Checked before the pixels are made, so that a few bytes of header
        // cannot ask for megabytes: the strip needs a flag-A bit for every
        // 8 pixels, at most 640 x 65,536 pixels for 655,360 bytes of flags.
        const std::int64_t bitsNeeded = std::int64_t(picture.stripWidth() / kFlagBytePixels) * picture.height();
        if (m_layout.flagASize() * 8 < bitsNeeded)
            return damaged(MagDamage::FlagARunsOut,
                           messages::kFlagARunsOut.arg(picture.height()).arg(bitsNeeded).arg(m_layout.flagASize() * 8)
                               + messages::kOutsideMemory);
        picture.pixels.assign(std::size_t(picture.stripWidth()) * std::size_t(picture.height()), 0);
        if (auto damage = StripDecoder(m_layout, m_bytes, picture).decode())
            return *damage;
        MagReadResult result;
        result.picture = std::move(picture);
        return result;
    }

    // Stored G, R, B; the first 16 entries only, whatever the screen mode.
    void readPalette(qsizetype at, MagPicture &picture) const
    {
        for (std::size_t entry = 0; entry < std::size_t(kMagPaletteSize); ++entry, at += 3) {
            const MagStoredColour stored{std::uint8_t(m_bytes[at + 1]), std::uint8_t(m_bytes[at]),
                                         std::uint8_t(m_bytes[at + 2])};
            picture.storedPalette[entry] = stored;
            picture.palette[entry] = {std::uint8_t(stored.red >> 4), std::uint8_t(stored.green >> 4),
                                      std::uint8_t(stored.blue >> 4)};
        }
    }

    QByteArrayView m_bytes;
    MagLayout m_layout;
};

} // namespace

MagReadResult readMag(QByteArrayView bytes)
{
    return MagFileReader(bytes).read();
}

QStringList magNotes(const MagPicture &picture)
{
    QStringList notes;
    if (picture.isMarked256())
        notes.append(messages::k256Colours);
    if (picture.isTwoHundredLines())
        notes.append(messages::k200Lines);
    return notes;
}

} // namespace picture

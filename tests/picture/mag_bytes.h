// MAG files put together by hand for tests, part by part as the format
// lays them out, so that the reader is checked against the format and not
// against the writer: text, a 32-byte header at the first 0x00 whose
// offsets count from that byte, a G,R,B palette, flag A, flag B, pixel data.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

namespace mag_bytes {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out += char(value);
    return out;
}

inline QByteArray word(std::uint32_t value)
{
    return bytes({int(value & 0xFF), int(value >> 8 & 0xFF)});
}

inline QByteArray doubleWord(std::uint32_t value)
{
    return word(value & 0xFFFF) + word(value >> 16);
}

inline void setDoubleWord(QByteArray &file, qsizetype at, std::uint32_t value)
{
    file.replace(at, 4, doubleWord(value));
}

// Flag A written as its bits: "0110 1100" gives 0x6C; blanks are for the
// eye, the last byte is filled with zero bits.
inline QByteArray bits(const char *text)
{
    QByteArray out;
    int count = 0;
    for (const char *c = text; *c; ++c) {
        if (*c == ' ')
            continue;
        if (count % 8 == 0)
            out += '\0';
        if (*c == '1')
            out.back() = char(out.back() | 0x80 >> (count % 8));
        ++count;
    }
    return out;
}

// Header fields, counted from the header's 0x00.
inline constexpr qsizetype kScreenModeField = 3;
inline constexpr qsizetype kX0Field = 4;
inline constexpr qsizetype kY0Field = 6;
inline constexpr qsizetype kX1Field = 8;
inline constexpr qsizetype kY1Field = 10;
inline constexpr qsizetype kFlagAOffsetField = 12;
inline constexpr qsizetype kFlagBOffsetField = 16;
inline constexpr qsizetype kFlagBSizeField = 20;
inline constexpr qsizetype kPixelOffsetField = 24;
inline constexpr qsizetype kPixelSizeField = 28;

struct MagParts {
    QByteArray text = QByteArray("MAKI02  TEST") + QByteArray(20, ' ') + "comment\x1A";
    int screenMode = 0;
    int x0 = 0;
    int y0 = 0;
    int x1 = 7;
    int y1 = 0;
    QByteArray palette = QByteArray(48, '\0'); // G, R, B per entry
    QByteArray flagA;
    QByteArray flagB;
    QByteArray pixels;
    // Lays the pixel data out before the flags: readers seek by offset.
    bool pixelsFirst = false;

    qsizetype headerAt() const { return text.size(); }

    QByteArray file() const
    {
        const std::uint32_t afterPalette = std::uint32_t(32 + palette.size());
        const std::uint32_t pixelOffset =
            pixelsFirst ? afterPalette : afterPalette + std::uint32_t(flagA.size() + flagB.size());
        const std::uint32_t flagAOffset = pixelsFirst ? afterPalette + std::uint32_t(pixels.size()) : afterPalette;
        const std::uint32_t flagBOffset = flagAOffset + std::uint32_t(flagA.size());
        QByteArray header = bytes({0, 0, 0, screenMode}) + word(x0) + word(y0) + word(x1) + word(y1);
        header += doubleWord(flagAOffset) + doubleWord(flagBOffset) + doubleWord(std::uint32_t(flagB.size()));
        header += doubleWord(pixelOffset) + doubleWord(std::uint32_t(pixels.size()));
        const QByteArray flags = flagA + flagB;
        return text + header + palette + (pixelsFirst ? pixels + flags : flags + pixels);
    }
};

} // namespace mag_bytes

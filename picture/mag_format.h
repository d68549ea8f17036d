// The MAKI02 layout that the reader and the writer share: the signature,
// the header's fields and the fifteen copy positions.
#pragma once

#include "mag_picture.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace picture::mag_format {

inline constexpr QByteArrayView kSignature("MAKI02  ");
inline constexpr qsizetype kSignatureBytes = 8;
inline constexpr qsizetype kHeaderBytes = 32;
inline constexpr qsizetype kPaletteBytes = kMagPaletteSize * 3;
inline constexpr char kTextEnd = 0x1A;

// Offsets in the header, counted from its 0x00.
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

// A unit is 2 bytes: 4 pixels of 16 colours. A flag byte holds the
// actions of two units, 8 pixels.
inline constexpr int kUnitPixels = 4;
inline constexpr int kFlagBytePixels = 8;

// Action n copies the unit kCopyUnitsLeft[n] units to the left and
// kCopyRowsUp[n] rows up; action 0 takes the next unit of pixel data.
inline constexpr std::array<int, 16> kCopyUnitsLeft{0, 1, 2, 4, 0, 1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
inline constexpr std::array<int, 16> kCopyRowsUp{0, 0, 0, 0, 1, 1, 2, 2, 2, 4, 4, 4, 8, 8, 8, 16};

} // namespace picture::mag_format

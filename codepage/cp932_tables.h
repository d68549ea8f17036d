// The code page 932 tables, generated into cp932_tables.cpp by
// tools/generate_tables.py. Internal to the codepage library.
#pragma once

#include <cstdint>

namespace cp932::detail {

// Lead bytes 81-9F and E0-FC, in that order, are the rows of kPair.
inline constexpr int kLeadCount = 60;
inline constexpr std::uint8_t kNoRow = 0xFF;

// Row of kPair for a lead byte, kNoRow for every other byte.
extern const std::uint8_t kLeadRow[256];

// The character of each byte that is no lead byte; the escape of each lead
// byte (for a lead byte that stands alone).
extern const char16_t kSingle[256];

// kPair[row * 256 + trail]: the character of a lead and trail byte, or one
// of these values (no pair decodes to a control character).
inline constexpr char16_t kPairNotTrail = 0; // escape the lead byte alone
inline constexpr char16_t kPairEscaped = 1;  // escape both bytes
inline constexpr char16_t kPairSecond = 2;   // a second spelling (below)
extern const char16_t kPair[kLeadCount * 256];

// The spellings of characters that the code page holds more than once,
// other than the one Windows writes: the character, the marker that
// follows it (kSpellingMarkerBase + 0 for its first other spelling in byte
// order, + 1 for the next) and its bytes (lead << 8 | trail). The same
// entries twice, sorted for looking up either way.
inline constexpr int kSpellingMarkerCount = 2;
inline constexpr int kSecondSpellingCount = 398;
struct SecondSpelling {
    char16_t character;
    char16_t marker;
    std::uint16_t bytes;
};
extern const SecondSpelling kSecondSpellingsByCharacter[kSecondSpellingCount];
extern const SecondSpelling kSecondSpellingsByBytes[kSecondSpellingCount];

// Encoding: kEncode[kEncodeBlock[ch >> 8] * 256 + (ch & 0xFF)] is
// kEncodeNone, kEncodeSingle | byte, or lead << 8 | trail. Escapes are in
// the table too (as kEncodeSingle | byte), and so are the JIS forms that
// are written as the bytes of their Windows forms; block 0 is all
// kEncodeNone.
inline constexpr int kEncodeBlockCount = 109;
inline constexpr std::uint16_t kEncodeNone = 0;
inline constexpr std::uint16_t kEncodeSingle = 0x100;
inline constexpr std::uint16_t kEncodeDoubleMin = 0x8100;
extern const std::uint8_t kEncodeBlock[256];
extern const std::uint16_t kEncode[kEncodeBlockCount * 256];

// The same for encode()'s hot loop, one look-up a unit: kEncodeBytes[ch] is
// the bytes as they are written (first byte in the low half, lead | trail
// << 8 for two, the byte for one, which is then at most FF), or
// kEncodeBytesNone.
inline constexpr std::uint16_t kEncodeBytesNone = 0xFFFF;
extern const std::uint16_t kEncodeBytes[0x10000];

inline std::uint16_t encodeValue(char16_t ch)
{
    return kEncode[kEncodeBlock[ch >> 8] * 256 + (ch & 0xFF)];
}

} // namespace cp932::detail

// Tests of codepage/: the lossless codec, checked against an independent
// reference (ICU through Qt), second spellings and JIS forms, and the
// byte-wise helpers.
#include "cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

// Makes gtest print a QByteArray as its bytes in hex, such as bytes[82 a0], so that a failure
// shows exactly which bytes differ.
void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << "bytes[" << bytes.toHex(' ').toStdString() << "]";
}

void PrintTo(const QString &text, std::ostream *os)
{
    *os << "u\"";
    for (QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
            *os << char(ch.unicode());
        else
            *os << "\\u" << QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toStdString();
    }
    *os << "\"";
}

namespace {

using namespace Qt::StringLiterals;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text); // blanks between the bytes are skipped
}

// Builds a text unit by unit, so lone surrogates, markers and escape units can be placed exactly
// where a test needs them.
QString chars(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

// The code unit the codec decodes a byte to when that byte stands for no character; for example, a
// lone lead byte 0x81 comes back as kEscapeBase + 0x81.
char16_t esc(unsigned char byte)
{
    return char16_t(cp932::kEscapeBase + byte);
}

// --- reference: ICU's windows-31j through Qt ----------------------------

// In Qt 6.4 the names "windows-31j", "Shift_JIS", "cp932" and "MS932" all
// open the same ICU converter (ibm-943_P15A-2003, Windows' code page 932).
constexpr const char *kReferenceName = "windows-31j";

// Single bytes where our table (Python's cp932, as Windows decodes them)
// and ICU differ. No pair differs.
struct KnownDifference {
    // The single byte, read alone.
    unsigned char byte;
    // What cp932::decode gives for it.
    char16_t ours;
    // What the reference decodes it to.
    char16_t icuDecodes;
    // The hex of the bytes the reference writes for our character.
    const char *icuEncodesOurs;
    // Shown through SCOPED_TRACE when a check on this byte fails.
    const char *why;
};

// Each entry is checked three ways: our decode of the byte, the reference's decode of it, and the
// reference's encoding of our character.
constexpr std::array kKnownDifferences = {
    KnownDifference{0x1A, 0x001A, 0x001C, "7f",
                    "ICU's IBM table rotates the controls 1A, 1C and 7F; Windows maps them to themselves"},
    KnownDifference{0x1C, 0x001C, 0x007F, "1a", "the same rotation"},
    KnownDifference{0x7F, 0x007F, 0x001A, "1c", "the same rotation"},
    KnownDifference{0x80, 0x0080, 0x001A, "fcfc",
                    "unassigned for ICU (its substitute, 7F, rotated to U+001A); Python keeps it as U+0080"},
    KnownDifference{0xA0, 0xF8F0, 0x001A, "fcfc",
                    "unassigned for ICU; Python maps it to the private-use U+F8F0 as Windows does"},
    KnownDifference{0xFD, 0xF8F1, 0x001A, "fcfc", "unassigned for ICU; Python: U+F8F1"},
    KnownDifference{0xFE, 0xF8F2, 0x001A, "fcfc", "unassigned for ICU; Python: U+F8F2"},
    KnownDifference{0xFF, 0xF8F3, 0x001A, "fcfc", "unassigned for ICU; Python: U+F8F3"},
};

// Returns null for a byte with no known difference, which sends it to the branch that expects full
// agreement.
const KnownDifference *knownDifference(unsigned char byte)
{
    for (const KnownDifference &difference : kKnownDifferences) {
        if (difference.byte == byte)
            return &difference;
    }
    return nullptr;
}

// Holds one reference decoder and one encoder, so each test builds its own pair.
class Reference
{
public:
    // Stateless makes each decode or encode call stand alone, so a lead byte left over from one
    // call cannot join the bytes of the next.
    Reference()
        : m_decoder(kReferenceName, QStringDecoder::Flag::Stateless)
        , m_encoder(kReferenceName, QStringEncoder::Flag::Stateless)
    {
    }
    // Both converters must open; every reference test asserts this before it compares anything.
    bool isValid() const { return m_decoder.isValid() && m_encoder.isValid(); }
    QString decode(const QByteArray &bytes) { return m_decoder.decode(bytes); }
    QByteArray encode(const QString &text) { return m_encoder.encode(text); }

private:
    QStringDecoder m_decoder;
    QStringEncoder m_encoder;
};

TEST(Cp932Reference, IcuWindows31jIsAvailable)
{
    // Fails on its own with a plain message when Qt has no converter of this name, instead of only
    // through the asserts of the other tests.
    EXPECT_TRUE(Reference().isValid()) << "Qt lacks ICU's " << kReferenceName;
}

TEST(Cp932Reference, EverySingleByteDecodesAsIcuSaysExceptTheKnownDifferences)
{
    Reference reference;
    ASSERT_TRUE(reference.isValid());
    // Goes through all 256 single bytes; each must decode to exactly one unit and encode back to
    // the same byte, whatever the reference says.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        const QByteArray bytes(1, char(byte));
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString ours = cp932::decode(bytes);
        // An ASSERT, because the checks below index ours[0].
        ASSERT_EQ(ours.size(), 1);
        EXPECT_EQ(cp932::encode(ours), bytes);
        if (cp932::isLeadByte(byte)) {
            // A lone lead byte: ICU keeps it back, waiting for a trail byte.
            EXPECT_EQ(ours[0].unicode(), esc(byte));
            EXPECT_EQ(reference.decode(bytes), QString());
        } else if (const KnownDifference *difference = knownDifference(byte)) {
            SCOPED_TRACE(difference->why);
            EXPECT_EQ(ours[0].unicode(), difference->ours);
            EXPECT_EQ(reference.decode(bytes), chars({difference->icuDecodes}));
            EXPECT_EQ(reference.encode(ours), hex(difference->icuEncodesOurs));
        } else {
            // Every other byte must decode to a real character and agree with the reference both
            // ways.
            EXPECT_FALSE(cp932::isEscape(ours[0].unicode()));
            EXPECT_EQ(reference.decode(bytes), ours);
            EXPECT_EQ(reference.encode(ours), bytes);
        }
    }
}

// Every pair of bytes: a character of ours is ICU's character, and ICU
// encodes it back to the same pair; a second spelling is ICU's character
// with a marker, and the character alone is written as both ICU and we
// write it; a pair that we escape is no character for ICU either.
TEST(Cp932Reference, EveryPairOfBytesAgreesWithIcu)
{
    Reference reference;
    ASSERT_TRUE(reference.isValid());
    // These counts pin how many pairs decode to one character and how many to a character and its
    // marker.
    int characters = 0;
    int secondSpellings = 0;
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            QByteArray bytes;
            bytes.append(char(lead)).append(char(trail));
            SCOPED_TRACE(bytes.toHex(' ').toStdString());
            const QString ours = cp932::decode(bytes);
            // Every one of the 65536 pairs must come back unchanged and count as two bytes,
            // whatever it decodes to.
            ASSERT_EQ(cp932::encode(ours), bytes);
            ASSERT_EQ(cp932::encodedLength(ours), 2);
            // A pair whose first byte is no lead byte is simply two single bytes, decoded one
            // after the other.
            if (!cp932::isLeadByte(static_cast<unsigned char>(lead))) {
                ASSERT_EQ(ours, cp932::decode(bytes.first(1)) + cp932::decode(bytes.sliced(1)));
                continue;
            }
            const QString icu = reference.decode(bytes);
            // One unit means the pair is a character of the code page, and the reference must
            // agree both ways.
            if (ours.size() == 1) {
                ++characters;
                ASSERT_FALSE(cp932::isEscape(ours[0].unicode()));
                ASSERT_EQ(icu, ours);
                ASSERT_EQ(reference.encode(ours), bytes);
            } else if (cp932::isSecondSpelling(ours[0].unicode(), ours[1].unicode())) {
                ++secondSpellings;
                const QString character = ours.first(1);
                ASSERT_EQ(icu, character);
                const QByteArray first = cp932::encode(character);
                ASSERT_NE(first, bytes);
                ASSERT_EQ(first.size(), 2);
                ASSERT_EQ(cp932::decode(first), character);
                ASSERT_EQ(reference.encode(character), first);
                // toEncodable leaves a character with its marker as it is, since that is already
                // what the bytes read back as.
                ASSERT_EQ(cp932::toEncodable(ours), ours);
            } else if (cp932::isEscape(ours[1].unicode())) {
                ASSERT_EQ(ours, chars({esc(lead), esc(trail)}));
                ASSERT_TRUE(icu.size() != 1 || icu[0] == u'\uFFFD' || icu[0] == u'\x1A') << "ICU: " << icu.toStdString();
            } else {
                // No trail byte: the lead byte alone is escaped.
                ASSERT_EQ(ours, chars({esc(lead)}) + cp932::decode(bytes.sliced(1)));
            }
        }
    }
    // Any change to the codec's tables shifts these totals.
    EXPECT_EQ(characters, 9206);
    EXPECT_EQ(secondSpellings, 398);
}

// --- the codec ------------------------------------------------------------

TEST(Cp932Codec, CharactersDecodeToThemselves)
{
    struct Case {
        const char *name;
        const char *bytes;
        QString text;
    };
    const Case cases[] = {
        {"ASCII", "41 5c 7c 7e", u"A\\|~"_s},
        {"hiragana", "82 a0 82 a2", u"あい"_s},
        {"kanji with trail 5C", "95 5c", u"表"_s},
        {"katakana with trail 5C", "83 5c", u"ソ"_s},
        {"katakana with trail 7C", "83 7c", u"ポ"_s},
        {"half-width katakana", "b1 dd", u"ｱﾝ"_s},
        {"first spelling of a duplicated character", "81 e0", u"≒"_s},
        {"IBM spelling, as Windows writes it", "fa 5c", u"纊"_s},
        {"NEC row 13", "87 54", u"Ⅰ"_s},
        {"user-defined area", "f0 40", chars({0xE000})},
        {"byte 80", "80", chars({0x0080})},
        {"byte A0", "a0", chars({0xF8F0})},
        {"bytes FD FE FF", "fd fe ff", chars({0xF8F1, 0xF8F2, 0xF8F3})},
        {"CR LF", "0d 0a", u"\r\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::decode(hex(c.bytes)), c.text);
        // replaced starts as true, so the test sees encode() clear it and not merely leave it
        // untouched.
        bool replaced = true;
        EXPECT_EQ(cp932::encode(c.text, &replaced), hex(c.bytes));
        EXPECT_FALSE(replaced);
    }
}

// A character held under several byte pairs shows as itself whichever
// spelling the script has; the marker after it keeps the spelling, and
// the character alone is written the Windows way.
TEST(Cp932Codec, SecondSpellingsDecodeToTheCharacterAndAMarker)
{
    struct Case {
        const char *name;
        const char *second;
        char16_t marker;
        const char *first;
        QString character;
    };
    // Each case gives a second spelling, the marker it decodes with, and the first spelling that
    // the character alone encodes to. A character with three spellings takes a different marker
    // for each extra one: ∵ as 87 9a gets FE00, as fa 5b it gets FE01, and 81 e6 is the plain
    // character.
    const Case cases[] = {
        {"NEC row 13 ≒", "87 90", 0xFE00, "81 e0", u"≒"_s},
        {"NEC row 13 ≡", "87 91", 0xFE00, "81 df", u"≡"_s},
        {"NEC row 13 ∪, the last of the row", "87 9c", 0xFE00, "81 be", u"∪"_s},
        {"NEC row 13 ∵", "87 9a", 0xFE00, "81 e6", u"∵"_s},
        {"IBM extension ∵, its third spelling", "fa 5b", 0xFE01, "81 e6", u"∵"_s},
        {"NEC-selected IBM extension 纊, the first", "ed 40", 0xFE00, "fa 5c", u"纊"_s},
        {"NEC-selected IBM extension 髙", "ee e0", 0xFE00, "fb fc", u"髙"_s},
        {"NEC-selected IBM extension ＂, the last", "ee fc", 0xFE00, "fa 57", u"＂"_s},
        {"NEC-selected IBM extension ⅰ", "ee ef", 0xFE00, "fa 40", u"ⅰ"_s},
        {"NEC-selected ￢", "ee f9", 0xFE00, "81 ca", u"￢"_s},
        {"IBM extension ￢, its third spelling", "fa 54", 0xFE01, "81 ca", u"￢"_s},
        {"IBM extension Ⅰ", "fa 4a", 0xFE00, "87 54", u"Ⅰ"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray second = hex(c.second);
        const QString decoded = cp932::decode(second);
        EXPECT_EQ(decoded, c.character + QChar(c.marker));
        EXPECT_TRUE(cp932::isSecondSpelling(decoded[0].unicode(), decoded[1].unicode()));
        EXPECT_EQ(cp932::encode(decoded), second);
        EXPECT_EQ(cp932::decode(hex(c.first)), c.character);
        EXPECT_EQ(cp932::encode(c.character), hex(c.first));
        // Among other text, before and after a line end and a lone lead byte.
        const QByteArray among = "a" + second + "\r\n" + second + hex(c.first) + second + hex("81");
        EXPECT_EQ(cp932::encode(cp932::decode(among)), among);
    }
}

// A marker counts only after a character that has that spelling: anything
// else is a variation selector from elsewhere, which the code page cannot
// hold.
TEST(Cp932Codec, MarkersThatStandForNoSpellingAreUnencodable)
{
    struct Case {
        const char *name;
        QString text;
        QByteArray bytes;
        QString stored;
    };
    // A marker that follows nothing it could mark becomes "?" in both encode() and toEncodable(),
    // so encodedLength counts it as one byte. With two markers after ≒, the first marks 87 90 and
    // the second becomes 3f.
    const Case cases[] = {
        {"marker alone", chars({0xFE00}), "?", u"?"_s},
        {"after ASCII", chars({u'a', 0xFE00}), "a?", u"a?"_s},
        {"after a character held once", chars({u'あ', 0xFE00}), hex("82 a0 3f"), u"あ?"_s},
        {"second marker of a character with one other spelling", chars({u'≒', 0xFE01}), hex("81 e0 3f"), u"≒?"_s},
        {"a selector that is never a marker", chars({u'∵', 0xFE02}), hex("81 e6 3f"), u"∵?"_s},
        {"after an escape", chars({esc(0x87), 0xFE00}), hex("87 3f"), chars({esc(0x87), u'?'})},
        {"after the JIS form of ￢", chars({0x00AC, 0xFE00}), hex("81 ca 3f"), u"￢?"_s},
        {"two markers", chars({u'≒', 0xFE00, 0xFE00}), hex("87 90 3f"), chars({u'≒', 0xFE00, u'?'})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // replaced starts as false, so the test sees encode() set it.
        bool replaced = false;
        EXPECT_EQ(cp932::encode(c.text, &replaced), c.bytes);
        EXPECT_TRUE(replaced);
        EXPECT_EQ(cp932::toEncodable(c.text), c.stored);
        EXPECT_EQ(cp932::encodedLength(c.text), c.bytes.size());
    }
}

// Input methods and Linux programs write these characters in their JIS
// forms; the code page holds them in their Windows forms only.
TEST(Cp932Codec, JisFormsAreWrittenAsTheirWindowsForms)
{
    struct Case {
        char16_t jis;
        char16_t windows;
        const char *bytes;
    };
    // Each JIS form encodes, without replacement, to the same bytes as its Windows form, while
    // decoding those bytes gives only the Windows form; a round trip therefore turns 〜 into ～.
    const Case cases[] = {
        {0x301C, 0xFF5E, "81 60"}, // 〜 ～
        {0x2016, 0x2225, "81 61"}, // ‖ ∥
        {0x2212, 0xFF0D, "81 7c"}, // − －
        {0x00A2, 0xFFE0, "81 91"}, // ¢ ￠
        {0x00A3, 0xFFE1, "81 92"}, // £ ￡
        {0x00AC, 0xFFE2, "81 ca"}, // ¬ ￢
        {0x2014, 0x2015, "81 5c"}, // — ―
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.jis));
        // ラ before and "a" after check that the converted character leaves its neighbours alone: ラ
        // is 83 89, so the length is 2 + 2 + 1 = 5.
        const QString text = u"ラ"_s + QChar(c.jis) + u"a"_s;
        bool replaced = true;
        EXPECT_EQ(cp932::encode(text, &replaced), hex("83 89") + hex(c.bytes) + "a");
        EXPECT_FALSE(replaced);
        EXPECT_TRUE(cp932::canEncode(c.jis));
        EXPECT_EQ(cp932::encodedLength(text), 5);
        const QString stored = u"ラ"_s + QChar(c.windows) + u"a"_s;
        EXPECT_EQ(cp932::toEncodable(text), stored);
        EXPECT_EQ(cp932::decode(hex(c.bytes)), chars({c.windows})) << "decoding stays as Windows decodes";
        EXPECT_EQ(cp932::encode(chars({c.windows})), hex(c.bytes));
    }
}

TEST(Cp932Codec, BytesThatAreNoCharacterDecodeToEscapes)
{
    struct Case {
        const char *name;
        const char *bytes;
        QString text;
    };
    // An unassigned pair escapes both of its bytes. A lead byte followed by a byte that cannot be
    // its trail escapes only the lead, and the next byte is read on its own, as the CR LF and 7F
    // cases show.
    const Case cases[] = {
        {"lone lead byte at the end", "41 81", chars({u'A', esc(0x81)})},
        {"only a lead byte", "e0", chars({esc(0xE0)})},
        {"character, then a lone lead byte", "82 a0 82", chars({u'あ', esc(0x82)})},
        {"lead byte before CR LF", "81 0d 0a", chars({esc(0x81), u'\r', u'\n'})},
        {"lead byte before 7F", "81 7f", chars({esc(0x81), 0x7F})},
        {"lead byte before a blank", "81 20 82 a0", chars({esc(0x81), u' ', u'あ'})},
        {"unassigned pair", "85 40", chars({esc(0x85), esc(0x40)})},
        {"unassigned pair with trail 5C", "85 5c 5c", chars({esc(0x85), esc(0x5C), u'\\'})},
        {"unassigned trail", "82 40", chars({esc(0x82), esc(0x40)})},
        {"half-width katakana, then a lone lead byte", "a9 fc", chars({0xFF69, esc(0xFC)})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::decode(hex(c.bytes)), c.text);
        // replaced starts as true, so the test sees encode() clear it.
        bool replaced = true;
        EXPECT_EQ(cp932::encode(c.text, &replaced), hex(c.bytes));
        EXPECT_FALSE(replaced);
    }
}

TEST(Cp932Codec, RandomByteStringsComeBackUnchanged)
{
    // Bytes drawn half from the whole range and half from the bytes that
    // matter most: lead bytes, the trails 5C and 7C, and the odd singles.
    static constexpr unsigned char kInteresting[] = {
        0x81, 0x82, 0x83, 0x87, 0x95, 0x9f, 0xe0, 0xed, 0xee, 0xef, 0xf0, 0xfa, 0xfc,
        0x40, 0x5c, 0x7c, 0x7f, 0x80, 0xa0, 0xa1, 0xdf, 0xfd, 0xff, 0x0d, 0x0a, 0x00};
    // A fixed seed makes every run draw the same bytes, so a failing round can be run again.
    std::mt19937 random(932);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> interesting(0, std::size(kInteresting) - 1);
    std::uniform_int_distribution<int> length(0, 200);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // Round 0 is 1 << 20 bytes, so the codec runs once over a long text; every other round is
        // 0 to 200 bytes long.
        const int size = round == 0 ? 1 << 20 : length(random);
        bytes.reserve(size);
        for (int i = 0; i < size; ++i) {
            // One random bit chooses between any byte and one from kInteresting.
            bytes.append(char(random() & 1 ? anyByte(random) : kInteresting[interesting(random)]));
        }
        const QString text = cp932::decode(bytes);
        bool replaced = true;
        ASSERT_EQ(cp932::encode(text, &replaced), bytes) << "round " << round;
        ASSERT_FALSE(replaced);
        ASSERT_EQ(cp932::encodedLength(text), bytes.size());
        ASSERT_EQ(cp932::toEncodable(text), text);
        // The cut may stop one byte short of the limit only where a double-byte character would
        // straddle it: with 10 bytes, a limit of 5 and a pair at bytes 4 and 5, the cut is 4
        // bytes.
        const qsizetype limit = size / 2;
        const QByteArray cut = cp932::encode(cp932::cutTextToFit(text, limit));
        ASSERT_TRUE(bytes.startsWith(cut));
        ASSERT_LE(cut.size(), limit);
        ASSERT_GE(cut.size(), limit - 1);
    }
}

// Texts as a user may paste them: what toEncodable() shows is what
// encode() writes and what reading the bytes back shows, and no cut parts a
// character from its marker.
TEST(Cp932Codec, RandomTextsShowWhatTheyStore)
{
    // Units chosen to reach each path: ASCII, a backslash and a CR, both widths of kana,
    // characters with second spellings, all three marker values, JIS forms, a character outside
    // the code page, and both halves of a surrogate pair, which can come out alone or in either
    // order.
    static constexpr char16_t kUnits[] = {
        u'a', u'\\', u'\r', u'あ', u'ｱ', 0x2252 /* ≒ */, 0x2235 /* ∵ */, 0xFFE2 /* ￢ */,
        0x9AD9 /* 髙 */, 0x7E8A /* 纊 */, 0x2160 /* Ⅰ */, 0xFE00, 0xFE01, 0xFE02, 0x301C /* 〜 */,
        0x00AC /* ¬ */, 0x2014 /* — */, 0x20AC /* € */, 0xD83D, 0xDE00};
    std::mt19937 random(932);
    std::uniform_int_distribution<int> unit(0, std::size(kUnits) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int i = length(random); i > 0; --i)
            text.append(QChar(kUnits[unit(random)]));
        SCOPED_TRACE(::testing::PrintToString(text));
        const QByteArray bytes = cp932::encode(text);
        const QString stored = cp932::toEncodable(text);
        // The shown text must be stable: encoding it gives the same bytes, cleaning it again
        // changes nothing, and decoding the bytes gives it back.
        ASSERT_EQ(cp932::encode(stored), bytes);
        ASSERT_EQ(cp932::toEncodable(stored), stored);
        ASSERT_EQ(cp932::decode(bytes), stored);
        ASSERT_EQ(cp932::encodedLength(text), bytes.size());
        const qsizetype limit = bytes.size() / 2;
        const QString cut = cp932::cutTextToFit(stored, limit);
        ASSERT_TRUE(stored.startsWith(cut));
        // A cut that ends before the end of the text must not part a character from the marker
        // that follows it.
        ASSERT_TRUE(cut.isEmpty() || cut.size() == stored.size()
                    || !cp932::isSecondSpelling(cut.back().unicode(), stored[cut.size()].unicode()));
        const QByteArray cutBytes = cp932::encode(cut);
        ASSERT_TRUE(bytes.startsWith(cutBytes));
        ASSERT_LE(cutBytes.size(), limit);
        ASSERT_GE(cutBytes.size(), limit - 1);
    }
}

// The codec reads ASCII, and mixed text, in blocks of several bytes or
// units: every kind of character, at every place of a block and across
// its end, behind a run of ASCII and before one, comes back unchanged.
TEST(Cp932Codec, EveryKindOfCharacterAtEveryPlaceOfABlockComesBackUnchanged)
{
    struct BytesCase {
        const char *name;
        const char *bytes; // hex
    };
    // Each sample is placed after 0 to 40 "a" and before 0 to 20 "b", so it falls at every offset
    // within those lengths, including across the end of any block the codec reads at a time.
    const BytesCase byteCases[] = {
        {"double-byte character", "82a0"},
        {"second spelling", "8790"},
        {"second spelling of an IBM extension", "ed40"},
        {"half-width katakana", "b1"},
        {"odd single byte", "ff"},
        {"pair that is no character", "85 40"},
        {"lead byte before no trail", "81 0d 0a"},
        {"lead byte whose trail is a lead byte", "81 81"},
        {"trail byte 5C", "95 5c"},
    };
    for (const BytesCase &c : byteCases) {
        SCOPED_TRACE(c.name);
        for (int before = 0; before <= 40; ++before) {
            for (int after = 0; after <= 20; ++after) {
                const QByteArray bytes = QByteArray(before, 'a') + hex(c.bytes) + QByteArray(after, 'b');
                const QString text = cp932::decode(bytes);
                bool replaced = true;
                ASSERT_EQ(cp932::encode(text, &replaced), bytes) << before << " " << after;
                ASSERT_FALSE(replaced);
                ASSERT_EQ(cp932::encodedLength(text), bytes.size());
            }
            // A lead byte as the very last byte.
            const QByteArray bytes = QByteArray(before, 'a') + hex(c.bytes) + hex("81");
            ASSERT_EQ(cp932::encode(cp932::decode(bytes)), bytes) << before;
        }
    }

    struct TextCase {
        const char *name;
        QString text;
        QByteArray bytes;
    };
    // Each text states its bytes outright: a surrogate pair, a lone surrogate or a marker alone
    // becomes one "?", and an escape becomes its own byte.
    const TextCase textCases[] = {
        {"double-byte character", u"あ"_s, hex("82a0")},
        {"character and marker", chars({u'≒', 0xFE00}), hex("8790")},
        {"marker alone", chars({0xFE01}), "?"},
        {"surrogate pair", u"😀"_s, "?"},
        {"lone high surrogate", chars({0xD83D}), "?"},
        {"unencodable", u"€"_s, "?"},
        {"escape", chars({esc(0xFF)}), hex("ff")},
        {"JIS form", u"〜"_s, hex("8160")},
        {"half-width katakana", u"ｱ"_s, hex("b1")},
    };
    for (const TextCase &c : textCases) {
        SCOPED_TRACE(c.name);
        for (int before = 0; before <= 40; ++before) {
            for (int after = 0; after <= 20; ++after) {
                const QString text = QString(before, u'a') + c.text + QString(after, u'b');
                const QByteArray bytes = QByteArray(before, 'a') + c.bytes + QByteArray(after, 'b');
                ASSERT_EQ(cp932::encode(text), bytes) << before << " " << after;
                ASSERT_EQ(cp932::encodedLength(text), bytes.size());
            }
        }
    }
}

// A text with its lines held apart by U+2029, as a text document holds it,
// is written with the given line end for each, one for all or one each,
// whatever stands around it.
TEST(Cp932Codec, EncodeLinesWritesEachSeparatorAsItsLineEnd)
{
    const QString pieces[] = {u"a"_s,  u"@wait(1,0) "_s, u"|さく|_ら_"_s, chars({u'髙', 0xFE00}),
                              u"😀"_s, u"€"_s,           chars({esc(0x81)}), u"ｶﾀｶﾅ"_s,
                              QString(17, u'x')};
    std::mt19937 random(2029);
    std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 24);
    // Each round joins random pieces with U+2029, about one draw in three being a separator, then
    // checks encodeLines against encode() run on the same text with the line ends written in by
    // hand.
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int i = count(random); i > 0; --i) {
            text += random() % 3 == 0 ? QString(QChar::ParagraphSeparator) : pieces[piece(random)];
        }
        SCOPED_TRACE(::testing::PrintToString(text));
        // First, the same line end for every separator, once each for CR LF, LF and CR.
        for (const char *lineEnd : {"\r\n", "\n", "\r"}) {
            QString withLineEnds = text;
            withLineEnds.replace(QChar::ParagraphSeparator, QString::fromLatin1(lineEnd));
            bool replaced = false;
            bool expectReplaced = false;
            const QByteArray expected = cp932::encode(withLineEnds, &expectReplaced);
            ASSERT_EQ(cp932::encodeLines(text, QChar::ParagraphSeparator, lineEnd, &replaced),
                      expected);
            // The replaced flag must match as well, so a line end neither hides a replacement nor
            // causes one.
            ASSERT_EQ(replaced, expectReplaced);
        }
        // A line end of its own for each line.
        std::vector<QByteArrayView> lineEnds;
        QString withLineEnds;
        for (QChar ch : std::as_const(text)) {
            if (ch != QChar::ParagraphSeparator) {
                withLineEnds += ch;
                continue;
            }
            // Each separator takes a random line end, kept in order in lineEnds for the overload
            // that takes one line end per separator.
            const char *lineEnd = std::array{"\r\n", "\n", "\r"}[random() % 3];
            lineEnds.push_back(lineEnd);
            withLineEnds += QString::fromLatin1(lineEnd);
        }
        bool replaced = false;
        bool expectReplaced = false;
        const QByteArray expected = cp932::encode(withLineEnds, &expectReplaced);
        ASSERT_EQ(cp932::encodeLines(text, QChar::ParagraphSeparator, lineEnds, &replaced), expected);
        ASSERT_EQ(replaced, expectReplaced);
    }
}

TEST(Cp932Codec, EveryEncodableCodeUnitHasOneSpelling)
{
    int characters = 0;
    int jisForms = 0;
    // Every UTF-16 code unit on its own: replaced must be set exactly when canEncode says no, and
    // the byte count must match encodedLength.
    for (int unit = 0; unit < 0x10000; ++unit) {
        const auto ch = char16_t(unit);
        SCOPED_TRACE(unit);
        const QString text = chars({ch});
        bool replaced = false;
        const QByteArray bytes = cp932::encode(text, &replaced);
        ASSERT_EQ(replaced, !cp932::canEncode(ch));
        ASSERT_EQ(cp932::encodedLength(text), bytes.size());
        // An escape unit is encodable, writes back its own byte and stays unchanged in
        // toEncodable; kEscapeBase + 0x41, for example, writes 41.
        if (cp932::isEscape(ch)) {
            ASSERT_TRUE(cp932::canEncode(ch));
            ASSERT_EQ(bytes, QByteArray(1, char(unit - cp932::kEscapeBase)));
            ASSERT_EQ(cp932::toEncodable(text), text);
        } else if (cp932::canEncode(ch)) {
            // An encodable unit takes one or two bytes.
            ASSERT_TRUE(bytes.size() == 1 || bytes.size() == 2);
            // What is shown is what the bytes read back as: the character
            // itself, or the Windows form of a JIS form.
            const QString stored = cp932::toEncodable(text);
            ASSERT_EQ(cp932::decode(bytes), stored);
            if (stored == text)
                ++characters;
            else
                ++jisForms;
        } else {
            // Everything else becomes one question mark, both in the bytes and in the shown text.
            ASSERT_EQ(bytes, "?");
            ASSERT_EQ(cp932::toEncodable(text), u"?"_s);
        }
    }
    EXPECT_EQ(characters, 9206 + 196);
    EXPECT_EQ(jisForms, 7);
    EXPECT_FALSE(cp932::canEncode(0xD83D)) << "a surrogate is never encodable";
    EXPECT_FALSE(cp932::canEncode(cp932::kSpellingMarkerBase)) << "nor is a marker alone";
}

TEST(Cp932Codec, UnencodableCharactersBecomeOneQuestionMarkEach)
{
    struct Case {
        const char *name;
        QString text;
        QByteArray bytes;
        bool replaced;
    };
    const Case cases[] = {
        {"euro sign", u"€"_s, "?", true},
        {"emoji (a surrogate pair) is one character", u"😀"_s, "?", true},
        {"hangul", u"한"_s, "?", true},
        {"among encodable text", u"a€b😀c한"_s, "a?b?c?", true},
        {"two emoji", u"😀😀"_s, "??", true},
        {"lone high surrogate", chars({0xD83D, u'x'}), "?x", true},
        {"lone low surrogate", chars({0xDE00}), "?", true},
        {"high surrogate at the end", chars({u'x', 0xD83D}), "x?", true},
        {"high surrogate before a high surrogate", chars({0xD83D, 0xD83D, 0xDE00}), "??", true},
        {"plain text", u"abc"_s, "abc", false},
        {"empty", QString(), "", false},
        {"Japanese", u"表示"_s, hex("95 5c 8e a6"), false},
        {"escape", chars({esc(0x41), esc(0x81)}), hex("41 81"), false},
        {"question mark itself", u"?"_s, "?", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // replaced starts at the opposite of the expected value, so a flag left untouched fails
        // the check.
        bool replaced = !c.replaced;
        EXPECT_EQ(cp932::encode(c.text, &replaced), c.bytes);
        EXPECT_EQ(replaced, c.replaced);
        // Called again without the flag pointer, which must give the same bytes.
        EXPECT_EQ(cp932::encode(c.text), c.bytes) << "the flag is optional";
        EXPECT_EQ(cp932::encodedLength(c.text), c.bytes.size());
        // Encoding toEncodable's text must give the same bytes, so its "?" and the "?" written for
        // a replaced character agree.
        EXPECT_EQ(cp932::encode(cp932::toEncodable(c.text)), c.bytes);
    }
}

TEST(Cp932Codec, ToEncodableReplacesWhatTheCodePageCannotHold)
{
    struct Case {
        const char *name;
        QString text;
        QString encodable;
    };
    // Escapes and second spellings are left as they are, since they already encode exactly; only
    // JIS forms and what the code page cannot hold are changed.
    const Case cases[] = {
        {"mixed", u"a€b😀c한d表"_s, u"a?b?c?d表"_s},
        {"all encodable", u"@gline( 10)ｱ表"_s, u"@gline( 10)ｱ表"_s},
        {"escapes stay", chars({esc(0x87), esc(0x90)}), chars({esc(0x87), esc(0x90)})},
        {"second spellings stay", chars({u'髙', 0xFE00, u'∵', 0xFE01}), chars({u'髙', 0xFE00, u'∵', 0xFE01})},
        {"JIS forms become Windows forms", u"〜‖−¢£¬—"_s, u"～∥－￠￡￢―"_s},
        {"lone surrogates", chars({0xDE00, 0xD83D}), u"??"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::toEncodable(c.text), c.encodable);
    }
}

TEST(Cp932Codec, CanEncodeTellsWhichCharactersTheCodePageHolds)
{
    struct Case {
        char16_t ch;
        bool encodable;
    };
    // Escapes at both ends of the byte range are encodable, as are U+0080, U+F8F0 and U+E000,
    // which single bytes and pairs decode to; surrogates and a marker alone are not.
    const Case cases[] = {
        {u'A', true},     {0x0000, true},  {u'表', true},   {0xFF71, true} /* ｱ */,
        {0x0080, true},   {0xF8F0, true},  {0xE000, true},  {esc(0x00), true},
        {esc(0xFF), true}, {0x20AC, false} /* € */, {0xD55C, false} /* 한 */,
        {0xD83D, false},  {0xDE00, false}, {0xF6FF, false}, {0xF800, false},
        {0x00A5, false} /* ¥: Windows writes 5C, but 5C is "\" */,
        {0x301C, true} /* 〜, written as ～ */, {0xFE00, false} /* a marker alone */,
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.ch));
        EXPECT_EQ(cp932::canEncode(c.ch), c.encodable);
    }
}

TEST(Cp932Codec, EncodedLengthCountsBytes)
{
    struct Case {
        const char *name;
        QString text;
        qsizetype length;
    };
    // Each unencodable character counts as one byte, its "?", a surrogate pair included, so "€😀한"
    // is 3; a character with its marker counts as the two bytes of its pair.
    const Case cases[] = {
        {"empty", QString(), 0},
        {"ASCII", u"@wait(1) "_s, 9},
        {"double-byte", u"あa"_s, 3},
        {"half-width katakana", u"ｱｲ"_s, 2},
        {"escapes", chars({esc(0x87), esc(0x90)}), 2},
        {"second spelling", chars({u'≒', 0xFE00, u'a'}), 3},
        {"JIS form", u"ラ〜"_s, 4},
        {"unencodable", u"€😀한"_s, 3},
        {"CR LF", u"表\r\n"_s, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::encodedLength(c.text), c.length);
    }
}

TEST(Cp932Codec, CutTextToFitNeverSplitsACharacter)
{
    struct Case {
        const char *name;
        QString text;
        qsizetype maxBytes;
        QString cut;
    };
    // A limit at or below zero gives nothing, and a surrogate pair fits in one byte as its "?". A
    // character with its marker is cut as one piece: with a limit of 2, "a髙" plus marker keeps
    // only "a", because 髙 with its marker needs bytes 2 and 3.
    const Case cases[] = {
        {"room for all", u"aあ"_s, 3, u"aあ"_s},
        {"more room than needed", u"aあ"_s, 100, u"aあ"_s},
        {"one byte short of a double-byte character", u"aあ"_s, 2, u"a"_s},
        {"double-byte characters, odd limit", u"あいう"_s, 5, u"あい"_s},
        {"nothing fits", u"あ"_s, 1, QString()},
        {"zero", u"abc"_s, 0, QString()},
        {"negative", u"abc"_s, -1, QString()},
        {"surrogate pair is one byte of ?", u"😀a"_s, 1, u"😀"_s},
        {"surrogate pair is not split", u"a😀"_s, 1, u"a"_s},
        {"escapes are one byte each", chars({esc(0x87), esc(0x90), u'x'}), 1, chars({esc(0x87)})},
        {"a marker stays with its character", chars({u'a', u'髙', 0xFE00, u'x'}), 2, u"a"_s},
        {"a character and its marker are two bytes", chars({u'a', u'髙', 0xFE00, u'x'}), 3,
         chars({u'a', u'髙', 0xFE00})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::cutTextToFit(c.text, c.maxBytes), c.cut);
    }
}

// --- byte-wise helpers -----------------------------------------------------

TEST(Cp932Helpers, NextCharPosStepsOverWholeCharacters)
{
    struct Case {
        const char *name;
        const char *bytes;
        qsizetype pos;
        qsizetype next;
    };
    // A lead byte takes whatever byte follows as its trail, even a CR, so the position moves on by
    // two; half-width kana, 80 and FD move it by one.
    const Case cases[] = {
        {"ASCII", "41 42", 0, 1},
        {"double-byte character", "95 5c 41", 0, 2},
        {"after a double-byte character", "95 5c 41", 2, 3},
        {"lone lead byte at the end", "41 81", 1, 2},
        {"lead byte takes any next byte", "81 0d", 0, 2},
        {"half-width katakana", "b1 7c", 0, 1},
        {"byte 80", "80 40", 0, 1},
        {"byte FD", "fd 40", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::nextCharPos(hex(c.bytes), c.pos), c.next);
    }
}

TEST(Cp932Helpers, CountCharsCountsWholeCharacters)
{
    struct Case {
        const char *name;
        const char *bytes;
        qsizetype count;
    };
    // A lone lead byte at the end counts as a character of its own, and a second spelling, being
    // one pair of bytes, counts as one.
    const Case cases[] = {
        {"empty", "", 0},
        {"ASCII", "41 42 43", 3},
        {"double-byte characters with trails 5C and 7C", "95 5c 83 5c 83 7c", 3},
        {"lone lead byte at the end counts as one", "41 81", 2},
        {"half-width katakana", "b1 b2", 2},
        {"second spelling", "87 90", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::countChars(hex(c.bytes)), c.count);
    }
}

TEST(Cp932Helpers, LastBackslashIsFoundOnlyAtACharacterBoundary)
{
    struct Case {
        const char *name;
        const char *bytes;
        qsizetype pos;
    };
    // A 5C byte counts only where a character starts, so the trail of 表 (95 5c) or of a lead 81 is
    // passed over: in 43 3a 5c 95 5c the answer is 2, not 4.
    const Case cases[] = {
        {"empty", "", -1},
        {"no backslash", "61 62", -1},
        {"path", "43 3a 5c 61 5c 62", 4},
        {"表 = 95 5C is no backslash", "95 5c", -1},
        {"ソ = 83 5C is no backslash", "83 5c", -1},
        {"C:\\表", "43 3a 5c 95 5c", 2},
        {"dir\\ソ\\", "64 5c 83 5c 5c", 4},
        {"表\\", "95 5c 5c", 2},
        {"half-width katakana before a backslash", "b1 5c", 1},
        {"a lead byte takes the backslash", "81 5c", -1},
        {"second spelling with trail 5C", "fa 5c 5c", 2},
        {"lone lead byte at the end", "5c 81", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::lastBackslash(hex(c.bytes)), c.pos);
    }
}

TEST(Cp932Helpers, NextBarIsFoundOnlyAtACharacterBoundary)
{
    struct Case {
        const char *name;
        const char *bytes;
        qsizetype from;
        qsizetype pos;
    };
    // Searches forward from `from` for a 7C that starts a character, skipping any 7C that trails a
    // lead byte. Starting at 1 in 7c 83 7c 7c gives 3, since 83 7c is one character, and a `from`
    // at or past the end finds nothing.
    const Case cases[] = {
        {"empty", "", 0, -1},
        {"bar first", "7c 61", 0, 0},
        {"ポ = 83 7C is no bar", "83 7c", 0, -1},
        {"ポ|", "83 7c 7c 78", 0, 2},
        {"|ポ| from 1", "7c 83 7c 7c", 1, 3},
        {"|ポ| from 0", "7c 83 7c 7c", 0, 0},
        {"－ = 81 7C is no bar", "81 7c 61 7c", 0, 3},
        {"half-width katakana before a bar", "b1 7c", 0, 1},
        {"from the end", "7c", 1, -1},
        {"from past the end", "7c", 5, -1},
        {"no bar after from", "7c 61", 1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::nextBar(hex(c.bytes), c.from), c.pos);
    }
    EXPECT_EQ(cp932::nextBar(hex("61 7c")), 1) << "from defaults to 0";
}

TEST(Cp932Helpers, FitLengthNeverEndsInsideADoubleByteCharacter)
{
    struct Case {
        const char *name;
        const char *bytes;
        qsizetype maxBytes;
        qsizetype length;
    };
    // The length of the longest run of whole characters that fits in maxBytes: in 95 5c 5c with a
    // limit of 1 it is 0, since the first character takes two bytes, while a lone lead byte at the
    // end is a single byte that fits.
    const Case cases[] = {
        {"room for all", "61 82 a0", 3, 3},
        {"more room than bytes", "61 82 a0", 100, 3},
        {"limit inside a double-byte character", "61 82 a0", 2, 1},
        {"limit at its start", "61 82 a0", 1, 1},
        {"zero", "61 82 a0", 0, 0},
        {"negative", "61", -3, 0},
        {"double-byte characters, odd limit", "82 a0 82 a2 82 a4", 5, 4},
        {"trail 5C is not cut off", "95 5c 5c", 1, 0},
        {"half-width katakana are single bytes", "b1 b2 b3", 2, 2},
        {"lone lead byte at the end fits", "61 81", 2, 2},
        {"empty", "", 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::fitLength(hex(c.bytes), c.maxBytes), c.length);
        // cutToFit must give exactly the first fitLength bytes.
        EXPECT_EQ(cp932::cutToFit(hex(c.bytes), c.maxBytes), hex(c.bytes).first(c.length));
    }
}

} // namespace

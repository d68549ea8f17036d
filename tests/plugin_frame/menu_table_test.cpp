// MenuName and MenuFnc over a menu table, and the Chr twins.
#include "chr_twin.h"
#include "cp932.h"
#include "menu_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Only two of the four records are set; indices 2 and 3 are the unused records the tests below
// expect to read as empty.
constexpr std::array<frame::MenuEntry, 4> kTable{{
    {u"最初", "FirstChr"},
    {u"二番目", "SecondChr"},
}};

// The result is copied into a std::string before the 64-byte buffer goes out of scope.
std::string name(int index)
{
    char buffer[64];
    return frame::menuName(kTable, index, buffer);
}

std::string fnc(int index)
{
    char buffer[64];
    return frame::menuFnc(kTable, index, buffer);
}

std::string sjis(const char16_t *text)
{
    // Encodes the expected caption the same way menuName must, so the comparison is byte for byte.
    return cp932::encode(QStringView(text)).toStdString();
}

TEST(MenuTable, GivesCaptionsInCodePage932AndNamesByIndex)
{
    EXPECT_EQ(name(0), sjis(u"最初"));
    EXPECT_EQ(name(1), sjis(u"二番目"));
    EXPECT_EQ(fnc(0), "FirstChr");
    EXPECT_EQ(fnc(1), "SecondChr");
}

TEST(MenuTable, EmptyForUnusedRecordsAndIndicesOutsideTheTable)
{
    // 2 and 3 are unused records, 4 and 100 lie past the end, and the negatives lie before the
    // start.
    for (int index : {2, 3, 4, 100, -1, -100}) {
        EXPECT_EQ(name(index), "") << index;
        EXPECT_EQ(fnc(index), "") << index;
    }
}

TEST(MenuTable, ANameAfterAGapIsNotListed)
{
    constexpr std::array<frame::MenuEntry, 3> gapped{{{u"一", "OneChr"}, {nullptr, nullptr}, {u"三", "ThreeChr"}}};
    char buffer[64];
    // Names are listed only up to the first empty record, so the caption after the gap reads as
    // empty, while menuFnc still finds "ThreeChr" by its index.
    EXPECT_STREQ(frame::menuName(gapped, 2, buffer), "");
    EXPECT_STREQ(frame::menuFnc(gapped, 2, buffer), "ThreeChr");
}

TEST(MenuTable, RecordsAreCutToTheirFieldWidthsOnCharacterBoundaries)
{
    // 40 double-byte characters: 80 bytes, more than the 63 a caption holds.
    std::u16string longCaption(40, u'漢');
    const frame::MenuEntry entry{longCaption.c_str(), "AVeryLongEntryPointNameChr"};
    const contract::MenuItem item = frame::toMenuItem(entry);
    // 63 bytes would end halfway through the 32nd double-byte character, so 31 whole characters,
    // 62 bytes, are kept.
    EXPECT_EQ(std::strlen(item.caption), 62u);
    // The 26-byte single-byte name is cut to 19 bytes.
    EXPECT_EQ(std::strlen(item.fnc), 19u);
}

// A stand-in Set that records what it saw and writes a fixed answer.
std::string g_seenArgument;
int recordingSet(char *buf, int size)
{
    g_seenArgument = buf;
    // Writes at most size bytes, so the text shows the buffer size chrTwin passed in; the 7
    // returned is not checked.
    std::snprintf(buf, size_t(size), "@x(%d) ", size);
    return 7;
}

TEST(ChrTwin, RunsSetOnItsOwnBufferAndReturnsIt)
{
    const char *result = frame::chrTwin<recordingSet, 256>("arg");
    EXPECT_EQ(g_seenArgument, "arg");
    EXPECT_STREQ(result, "@x(256) ");
    // A null argument reaches Set as an empty string.
    const char *again = frame::chrTwin<recordingSet, 256>(nullptr);
    EXPECT_EQ(again, result); // the same buffer every call
    EXPECT_EQ(g_seenArgument, "");
}

TEST(ChrTwin, CutsAnOverlongArgumentOnACharacterBoundary)
{
    // 8 bytes hold 7 characters and their zero.
    char buffer[8];
    struct Case {
        QByteArray argument;
        QByteArray expected;
    };
    const Case cases[] = {
        {"1234567", "1234567"},                    // exactly fits with its zero
        {"12345678", "1234567"},                   // one byte too long
        {"123456\x95\x5c", "123456"},              // would split 表 (95 5C)
        {"12345\x95\x5c", "12345\x95\x5c"},        // 表 fits whole
    };
    for (const Case &c : cases) {
        // Refilled each time so no earlier case's bytes can make a later one pass.
        std::memset(buffer, '#', sizeof buffer);
        frame::copyArgument(c.argument.constData(), buffer, sizeof buffer);
        EXPECT_EQ(QByteArray(buffer), c.expected) << c.argument.toStdString();
    }
}

} // namespace

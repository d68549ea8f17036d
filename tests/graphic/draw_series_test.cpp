// The rules that the line and circle commands share: reading typed numbers,
// stepping a series, writing and measuring its commands.
#include "draw_series.h"
#include "gcircle_command.h"
#include "gline_command.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace pixmor;

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();
// Capacity for the buffer cases: with its terminating zero a 2048-byte buffer takes at most 2047
// characters, so 60 lines of 34 bytes (2040) fit and 64 circles of 32 bytes (2048) do not.
constexpr int kExchangeBuffer = 2048;

// Lists seriesValue for every index from 0 to count − 1, so a case can spell out the whole series
// at once.
std::vector<int> stepped(SeriesRange range, int count)
{
    std::vector<int> values;
    for (int index = 0; index < count; ++index)
        values.push_back(seriesValue(range, index, count));
    return values;
}

// Gives the largest int as the capacity, so every series composed here, all far shorter than that,
// comes back written out.
std::string composed(const DrawSeries &series, int count)
{
    return composeSeries(series, count, kMaxInt).text.toStdString();
}

// Both ends of every range are equal, so the series holds the same line whatever its count; by
// default it is drawn in colour 0, mode 0 and style 0, with a semicolon.
DrawSeries oneLine(int startX, int startY, int endX, int endY, int colour = 0, int mode = 0,
                   int style = 0, bool semicolon = true)
{
    return glineSeries({{startX, startX}, {startY, startY}, {endX, endX}, {endY, endY}}, colour,
                       mode, style, semicolon);
}

// Lines across the whole width at a stepped Y; each command takes 34 bytes while Y keeps three
// digits or fewer.
DrawSeries horizontalLines(SeriesRange y)
{
    return glineSeries({{0, 0}, y, {639, 639}, y}, 0, kGlineLine, 0, true);
}

// Circles about the origin with a stepped radius; each command takes 32 bytes while the radius
// keeps three digits or fewer.
DrawSeries circles(SeriesRange radius)
{
    return gcircleSeries({{0, 0}, {0, 0}, radius}, 0, kGcircleOutline, 0, true);
}

} // namespace

TEST(TypedNumbers, ReadAsAtoiReadsThemButHeldAtTheLimitsOfInt)
{
    // Leading blanks and a sign are read, reading stops at the first non-digit, and text without
    // digits gives 0; a value past either limit stays at that limit instead of wrapping as atoi
    // does.
    const std::pair<const char *, int> cases[] = {
        {"", 0},
        {"abc", 0},
        {"007", 7},
        {" \t12x", 12},
        {"-5", -5},
        {"+5", 5},
        {"2147483647", kMaxInt},
        {"2147483648", kMaxInt},
        {"4294967297", kMaxInt}, // atoi wraps this to 1
        {"99999999999999999999999999", kMaxInt},
        {"-2147483648", kMinInt},
        {" -99999999999", kMinInt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(readSaturated(text), expected) << text;
}

TEST(SeriesValues, StepEvenlyAndTruncateTowardZero)
{
    struct Case {
        SeriesRange range;
        int count;
        std::vector<int> expected;
    };
    // The offset from the first value, (second − first) × index / (count − 1), is what truncates
    // toward zero: for 100 down to 0 in four, index 1 gives −100 / 3 → −33, hence 67. A count of 1
    // gives the first value alone.
    const Case cases[] = {
        {{0, 399}, 3, {0, 199, 399}},
        {{0, 639}, 8, {0, 91, 182, 273, 365, 456, 547, 639}},
        {{100, 0}, 4, {100, 67, 34, 0}}, // not 100, 66, 33, 0
        {{10, 100}, 4, {10, 40, 70, 100}},
        {{5, 7}, 1, {5}},
        {{5, 5}, 3, {5, 5, 5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stepped(c.range, c.count), c.expected)
            << c.range.first << " to " << c.range.second;
}

TEST(SeriesValues, NeverOverflowAtTheLimitsOfInt)
{
    // The span from the smallest to the largest int, 2^32 − 1, does not fit in an int; at index 1
    // of kMaxInt values it gives (2^32 − 1) / (2^31 − 2) → 2, hence kMinInt + 2.
    const SeriesRange widest{kMinInt, kMaxInt};
    EXPECT_EQ(seriesValue(widest, 0, kMaxInt), kMinInt);
    EXPECT_EQ(seriesValue(widest, 1, kMaxInt), kMinInt + 2);
    EXPECT_EQ(seriesValue(widest, kMaxInt - 2, kMaxInt), kMaxInt - 3);
    EXPECT_EQ(seriesValue(widest, kMaxInt - 1, kMaxInt), kMaxInt);
    EXPECT_EQ(seriesValue({kMaxInt, kMinInt}, 1, 2), kMinInt);
    // Falling over three values, the middle offset is −(2^32 − 1) / 2 → −2147483647 toward zero,
    // which brings kMaxInt to 0.
    EXPECT_EQ(seriesValue({kMaxInt, kMinInt}, 1, 3), 0);
}

TEST(DrawCommands, AreWrittenAtTheirMinimumWidths)
{
    // Coordinates take at least three characters and colour and style at least two, space-padded
    // on the left; a wider value such as 1000 or −2147483648 widens its field rather than being
    // cut. Without the semicolon the command still ends in CR LF.
    const std::pair<DrawSeries, const char *> cases[] = {
        {oneLine(0, 0, 0, 0), "@gline(  0,  0,  0,  0, 0,0, 0);\r\n"},
        {oneLine(0, 0, 0, 0, 0, 0, 0, false), "@gline(  0,  0,  0,  0, 0,0, 0)\r\n"},
        {oneLine(10, 20, 300, 200, 3, kGlineRectangle, 5), "@gline( 10, 20,300,200, 3,1, 5);\r\n"},
        {oneLine(0, 0, 0, 0, 7, kGlineFilledRectangle, 7), "@gline(  0,  0,  0,  0, 7,2, 7);\r\n"},
        {oneLine(1000, 0, 0, 0), "@gline(1000,  0,  0,  0, 0,0, 0);\r\n"},
        {oneLine(kMaxInt, 0, kMinInt, 0),
         "@gline(2147483647,  0,-2147483648,  0, 0,0, 0);\r\n"},
        {gcircleSeries({{0, 0}, {0, 0}, {0, 0}}, 0, kGcircleOutline, 0, true),
         "@gcircle(  0,  0,  0, 0,0, 0);\r\n"},
        // The circle's mode goes out doubled; the line's unchanged.
        {gcircleSeries({{320, 320}, {200, 200}, {100, 100}}, 15, kGcircleFilled, 15, true),
         "@gcircle(320,200,100,15,2,15);\r\n"},
        {gcircleSeries({{0, 0}, {0, 0}, {1000, 1000}}, 0, kGcircleOutline, 3, false),
         "@gcircle(  0,  0,1000, 0,0, 3)\r\n"},
    };
    for (const auto &[series, expected] : cases)
        EXPECT_EQ(composed(series, 1), expected);
}

TEST(DrawCommands, ASeriesDiffersOnlyInItsSteppedValues)
{
    EXPECT_EQ(composed(horizontalLines({0, 399}), 3),
              "@gline(  0,  0,639,  0, 0,0, 0);\r\n"
              "@gline(  0,199,639,199, 0,0, 0);\r\n"
              "@gline(  0,399,639,399, 0,0, 0);\r\n");
    EXPECT_EQ(composed(circles({10, 100}), 4),
              "@gcircle(  0,  0, 10, 0,0, 0);\r\n"
              "@gcircle(  0,  0, 40, 0,0, 0);\r\n"
              "@gcircle(  0,  0, 70, 0,0, 0);\r\n"
              "@gcircle(  0,  0,100, 0,0, 0);\r\n");
}

// The length is worked out without writing the text; it must agree with the
// text wherever the values change their width on the way.
TEST(SeriesLength, AgreesWithTheWrittenText)
{
    // Each series here changes width on the way: radii growing from two to five digits or falling
    // back, 999 crossing to 1000, and coordinates and colours that carry a minus sign.
    const std::pair<DrawSeries, int> cases[] = {
        {horizontalLines({0, 399}), 3},
        {horizontalLines({0, 399}), 61},
        {oneLine(0, 0, 0, 0, 15, 2, 15, false), 1},
        {circles({10, 32767}), 50},
        {circles({32767, 0}), 333},
        {circles({999, 1000}), 7},
        {glineSeries({{-1000, 1000}, {5, 15}, {99, -101}, {0, 100000}}, 10, 1, 12, true), 37},
        {glineSeries({{kMinInt, kMaxInt}, {kMaxInt, kMinInt}, {-9, 9}, {1, 1}}, -3, -1, 100, false),
         101},
    };
    for (const auto &[series, count] : cases) {
        const ComposedSeries whole = composeSeries(series, count, kMaxInt);
        // The composed length must be the size of the text itself, and seriesLength, which writes
        // nothing, must give the same number.
        EXPECT_EQ(whole.length, whole.text.size()) << whole.text.left(40).toStdString();
        EXPECT_EQ(seriesLength(series, count), whole.length);
    }
}

TEST(SeriesLength, IsHeldAtTheLargestIntAndNothingIsWrittenThatCannotFit)
{
    // Two billion lines of 34 bytes would be 68 billion bytes; the length stops at the largest int
    // instead of wrapping, and no text comes back for a 2048-byte buffer.
    const ComposedSeries huge =
        composeSeries(horizontalLines({0, 399}), 2'000'000'000, kExchangeBuffer);
    EXPECT_EQ(huge.length, kMaxInt);
    EXPECT_TRUE(huge.text.isEmpty());

    const ComposedSeries wide = composeSeries(circles({kMinInt, kMaxInt}), kMaxInt, kMaxInt);
    EXPECT_EQ(wide.length, kMaxInt);
    EXPECT_TRUE(wide.text.isEmpty());
}

TEST(SeriesInABuffer, FitsOnlyWithRoomForTheTerminatingZero)
{
    struct Case {
        DrawSeries series;
        int count;
        int length;
        bool fits;
    };
    // Sixty-four circles make exactly 2048 bytes, yet they do not fit: the terminating zero would
    // need a 2049th byte.
    const Case cases[] = {
        {horizontalLines({0, 399}), 60, 2040, true},
        {horizontalLines({0, 399}), 61, 2074, false},
        {circles({10, 100}), 63, 2016, true},
        {circles({10, 100}), 64, 2048, false},
    };
    for (const Case &c : cases) {
        const ComposedSeries result = composeSeries(c.series, c.count, kExchangeBuffer);
        EXPECT_EQ(result.length, c.length);
        EXPECT_EQ(result.text.size(), c.fits ? c.length : 0);
    }
}

TEST(SeriesInABuffer, TheLargestCountThatFitsIsMeasuredForThatCount)
{
    struct Case {
        DrawSeries series;
        int count;
        int capacity;
        int fitting;
    };
    // The answer never passes the count asked for, and is 0 when even the first command and its
    // zero do not fit: one line needs 34 + 1 bytes.
    const Case cases[] = {
        {horizontalLines({0, 399}), 61, kExchangeBuffer, 60},
        {horizontalLines({0, 399}), 2'000'000'000, kExchangeBuffer, 60},
        {horizontalLines({0, 399}), 60, kExchangeBuffer, 60},
        {horizontalLines({0, 399}), 10, kExchangeBuffer, 10},
        {circles({10, 100}), 64, kExchangeBuffer, 63},
        // Radii of four digits make every command a byte longer.
        {circles({1000, 9999}), 64, kExchangeBuffer, 62},
        // Only the last of 62 circles reaches four digits: 62 * 32 + 1 = 1985.
        {circles({10, 1000}), 100, 1986, 62},
        {circles({10, 1000}), 100, 1985, 61},
        {horizontalLines({0, 399}), 2, 34, 0},
        {horizontalLines({0, 399}), 2, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(largestCountThatFits(c.series, c.count, c.capacity), c.fitting)
            << c.count << " in " << c.capacity;
}

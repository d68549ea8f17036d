/*
 * Table-driven checks of two free functions on a GmoveArea: sourceAndDestinationOverlap, the
 * condition for asking before a move or copy, and composeGmoveCommand, which writes the area as
 * command text. Going by the composed output, the braces list source start X and Y, end X and Y,
 * destination X and Y, source page, destination page and mode; omitted fields are
 * value-initialised and print as 0. Each suite's name lambda turns the case name into the test
 * name, so names must stay distinct.
 */
#include "gmove_command.h"

#include <gtest/gtest.h>

namespace {

using pixmor::GmoveArea;
using pixmor::kBackPage;
using pixmor::kFrontPage;

struct OverlapCase {
    const char *name;
    GmoveArea area;
    bool overlap;
};

class GmoveOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(GmoveOverlap, AsksOnlyWhenTheAreasShareAPixelOnOnePage)
{
    EXPECT_EQ(pixmor::sourceAndDestinationOverlap(GetParam().area), GetParam().overlap);
}

// The touching rows show that the overlap test treats the source end as exclusive: a destination
// at X 63 beside a source ending at 63 does not overlap, while one at 62,30 does. A zero-height
// source, or one whose end comes before its start, never overlaps.
INSTANTIATE_TEST_SUITE_P(
    Cases, GmoveOverlap,
    testing::Values(
        OverlapCase{"AllZeroIsEmpty", {}, false},
        OverlapCase{"HalfwayInside", {0, 0, 63, 31, 32, 16}, true},
        OverlapCase{"OnTheOtherPage", {0, 0, 63, 31, 32, 16, kFrontPage, kBackPage}, false},
        OverlapCase{"BothOnTheBackPage", {0, 0, 63, 31, 32, 16, kBackPage, kBackPage}, true},
        OverlapCase{"TouchingAtX", {0, 0, 63, 31, 63, 0}, false},
        OverlapCase{"TouchingAtY", {0, 0, 63, 31, 0, 31}, false},
        OverlapCase{"OnePixelIn", {0, 0, 63, 31, 62, 30}, true},
        OverlapCase{"SamePlace", {8, 8, 16, 16, 8, 8}, true},
        OverlapCase{"DestinationAboveLeft", {32, 16, 95, 47, 0, 0}, true},
        OverlapCase{"FlatSource", {0, 10, 63, 10, 0, 10}, false},
        OverlapCase{"EndBeforeStart", {100, 0, 50, 31, 100, 0}, false},
        OverlapCase{"FarApart", {0, 0, 63, 31, 320, 200}, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct ComposeCase {
    const char *name;
    GmoveArea area;
    const char *expected;
};

class GmoveCompose : public testing::TestWithParam<ComposeCase> {};

TEST_P(GmoveCompose, WritesCoordinatesThreeWide)
{
    EXPECT_EQ(pixmor::composeGmoveCommand(GetParam().area).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmoveCompose,
    testing::Values(
        ComposeCase{"AllZero", {}, "@gmove(  0,  0,  0,  0,  0,  0,0,0,0) "},
        ComposeCase{"CopyOnOnePage", {0, 0, 63, 31, 32, 16}, "@gmove(  0,  0, 63, 31, 32, 16,0,0,0) "},
        ComposeCase{"MoveToTheBack",
                    {0, 0, 63, 31, 32, 16, kFrontPage, kBackPage, pixmor::kMove},
                    "@gmove(  0,  0, 63, 31, 32, 16,0,1,1) "},
        ComposeCase{"Largest", {640, 399, 640, 399, 640, 399, kBackPage, kFrontPage},
                    "@gmove(640,399,640,399,640,399,1,0,0) "},
        ComposeCase{"EndBeforeStartAsEntered", {100, 0, 50, 0, 0, 0},
                    "@gmove(100,  0, 50,  0,  0,  0,0,0,0) "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks the arithmetic behind the window's first position and its scaling, and the way a title is
 * made from the program's path. The tests hand over plain values and compare the results, so no
 * window is opened.
 */
#include "Application.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* Label;
    QSize Desktop;
    QSize Outer;
    QPoint Expected;
};

class FirstPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FirstPlacement, CentresOnTheVirtualDesktop)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(CentredWindowOrigin(c.Desktop, c.Outer), c.Expected);
}

// Each way the origin is half of what the desktop has left over: (1920 - 1022) / 2 is 449, and
// (1080 - 581) / 2 is 249.5, cut to 249.
INSTANTIATE_TEST_SUITE_P(Desktops, FirstPlacement,
    ::testing::Values(PlacementCase{"FullHd", {1920, 1080}, {1022, 581}, {449, 249}},
        // Odd differences truncate.
        PlacementCase{"OddDifference", {1921, 1081}, {1016, 552}, {452, 264}},
        // Narrower or lower than the window: pinned to 0, never negative.
        PlacementCase{"NarrowScreen", {800, 600}, {1022, 581}, {0, 9}},
        PlacementCase{"LowScreen", {1280, 500}, {1022, 581}, {129, 0}},
        // Two monitors side by side: centred on the pair, across the seam.
        PlacementCase{"TwoMonitors", {3840, 1080}, {1022, 581}, {1409, 249}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(Scaling, TextHeightFollowsThePixelsPerInch)
{
    EXPECT_EQ(WindowTextHeight(96, 13, 96), 13);
    EXPECT_EQ(WindowTextHeight(120, 13, 96), 16);
    EXPECT_EQ(WindowTextHeight(144, 13, 96), 20);
    EXPECT_EQ(WindowTextHeight(72, 13, 96), 10);
}

// An edge is multiplied by the new text height and divided by the old, so equal heights leave it
// as it was.
TEST(Scaling, EdgesRoundToTheNearestPixelWithHalvesAway)
{
    EXPECT_EQ(ScaledEdge(1016, 13, 13), 1016);
    EXPECT_EQ(ScaledEdge(1016, 16, 13), 1250); // 1250.46
    EXPECT_EQ(ScaledEdge(24, 16, 13), 30); // 29.54
    EXPECT_EQ(ScaledEdge(89, 16, 13), 110); // 109.54
    EXPECT_EQ(ScaledEdge(13, 16, 13), 16);
    EXPECT_EQ(ScaledEdge(0, 16, 13), 0);
}

struct TitleCase {
    const char* Path;
    const char* Title;
};

class ApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitle, ComesFromTheExecutablesName)
{
    EXPECT_EQ(TApplication::TitleFromExecutable(QString::fromUtf8(GetParam().Path)).toStdString(), GetParam().Title);
}

// The title is the file name up to its first dot, with a capital first and small letters after.
// Dots in folder names do not count, and ".hidden" has nothing before its dot, so its title is
// empty.
INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitle,
    ::testing::Values(TitleCase{"/usr/local/bin/tansywick", "Tansywick"}, TitleCase{"tansywick", "Tansywick"},
        TitleCase{"C:/Tools/TANSYWICK.EXE", "Tansywick"}, TitleCase{"/opt/key.chain.bin", "Key"},
        TitleCase{"/home/ann/.hidden", ""}, TitleCase{"/home/ann/tansy.d/run", "Run"},
        TitleCase{"/usr/bin/éclair", "Éclair"}, TitleCase{"", ""}));

} // namespace

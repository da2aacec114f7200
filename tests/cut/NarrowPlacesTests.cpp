#include "NarrowPlaces.h"

#include "ErrorMessage.h"

#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QPolygonF Box(double left, double top, double width, double height)
{
    return QPolygonF(QRectF(left, top, width, height)).mid(0, 4);
}

QPolygonF Reversed(QPolygonF polygon)
{
    std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

enum Label { Wood = 1, LeftCut = 2, RightCut = 3 };

// Wood 100 x 60 with two rectangular cuts Gap apart: the wall between
// them is as thin as the gap, whichever way round the outlines run.
TEST(NarrowPlaces, AWallBetweenTwoCutsIsFoundAtItsMiddleWhicheverWayTheOutlinesRun)
{
    for (bool reversed : {false, true}) {
        const auto turn = [&](QPolygonF p) { return reversed ? Reversed(p) : p; };
        const std::vector<TBoundary> boundaries{{turn(Box(0, 0, 100, 60)), true, Wood, {}},
            {turn(Box(20, 20, 28, 20)), false, LeftCut, {}}, {turn(Box(51, 20, 28, 20)), false, RightCut, {}}};
        const std::vector<TNarrowPlace> thin = NarrowPlaces(boundaries, 4.5);
        ASSERT_EQ(thin.size(), 1u) << "reversed " << reversed;
        EXPECT_NEAR(thin[0].Where.x(), 49.5, 0.01);
        EXPECT_GT(thin[0].Where.y(), 20);
        EXPECT_LT(thin[0].Where.y(), 40);
        EXPECT_NEAR(thin[0].Width, 3, 1e-9);
        EXPECT_EQ(std::min(thin[0].LabelA, thin[0].LabelB), LeftCut);
        EXPECT_EQ(std::max(thin[0].LabelA, thin[0].LabelB), RightCut);

        // A wall of the limit's width is wide enough.
        EXPECT_TRUE(NarrowPlaces(boundaries, 3).empty());
    }
}

TEST(NarrowPlaces, TheRimIsToldByTheLabelOfItsEdges)
{
    // A cut 2 from the wood's right edge: a thin wall to that edge only.
    TBoundary wood{Box(0, 0, 100, 60), true, Wood, {}};
    wood.EdgeLabels = {Wood, RightCut, Wood, Wood}; // top, right, bottom, left
    const std::vector<TNarrowPlace> thin = NarrowPlaces({wood, {Box(40, 20, 58, 20), false, LeftCut, {}}}, 4.5);
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_NEAR(thin[0].Where.x(), 99, 0.01);
    EXPECT_NEAR(thin[0].Width, 2, 1e-9);
    EXPECT_TRUE((thin[0].LabelA == RightCut && thin[0].LabelB == LeftCut)
        || (thin[0].LabelA == LeftCut && thin[0].LabelB == RightCut));
}

// Material between the sides of a wedge grows thin towards its point; a
// point is no wall unless the wedge is so sharp it runs on thin for long.
TEST(NarrowPlaces, TheSidesOfAWedgeMakeAWallOnlyWhenItIsVerySharp)
{
    const auto wedge = [](double degrees) {
        const double half = degrees / 2 * M_PI / 180;
        const double length = 100;
        return QPolygonF{QPointF(0, 0), QPointF(length * std::cos(half), -length * std::sin(half)),
            QPointF(length * std::cos(half), length * std::sin(half))};
    };
    EXPECT_TRUE(NarrowPlaces({{wedge(30), true, Wood, {}}}, 4.5).empty()) << "a V of 30 degrees";
    EXPECT_TRUE(NarrowPlaces({{wedge(12), true, Wood, {}}}, 4.5).empty()) << "a V of 12 degrees";
    EXPECT_EQ(NarrowPlaces({{wedge(3), true, Wood, {}}}, 4.5).size(), 1u) << "a splinter";
}

// A row of small cuts close together: each wall between two of them is a
// wall of its own, told at its own middle, however near the next one is.
TEST(NarrowPlaces, EachWallInARowOfCutsIsToldAtItsOwnPlace)
{
    const double gaps[] = {2.0, 3.0, 2.5};
    std::vector<TBoundary> boundaries{{Box(0, 0, 60, 30), true, Wood, {}}};
    std::vector<double> middles;
    double left = 10;
    // Dots narrower than the walls: the walls' middles lie closer together
    // than the width asked.
    constexpr double dot = 1.5;
    boundaries.push_back({Box(left, 10, dot, 6), false, LeftCut, {}});
    for (double gap : gaps) {
        left += dot + gap;
        middles.push_back(left - gap / 2);
        boundaries.push_back({Box(left, 10, dot, 6), false, RightCut, {}});
    }

    const std::vector<TNarrowPlace> thin = NarrowPlaces(boundaries, 4.5);

    ASSERT_EQ(thin.size(), std::size(gaps));
    for (size_t i = 0; i < thin.size(); ++i) {
        EXPECT_NEAR(thin[i].Where.x(), middles[i], 0.01);
        EXPECT_NEAR(thin[i].Width, gaps[i], 1e-9);
    }
}

// A long thin strip is one narrow stretch, told once at its narrowest.
// A narrow slot between two thick arms of material is no wall: across it
// lies no material.
TEST(NarrowPlaces, AThinStripIsToldOnceAndANarrowSlotNotAtAll)
{
    const QPolygonF strip{QPointF(0, 0), QPointF(100, 0), QPointF(100, 3), QPointF(50, 2.5), QPointF(0, 3)};
    const std::vector<TNarrowPlace> thin = NarrowPlaces({{strip, true, Wood, {}}}, 4.5);
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_NEAR(thin[0].Width, 2.5, 0.05);
    EXPECT_NEAR(thin[0].Where.x(), 50, 2);

    const QPolygonF u{QPointF(0, 0), QPointF(10, 0), QPointF(10, 100), QPointF(13, 100), QPointF(13, 0),
        QPointF(23, 0), QPointF(23, 110), QPointF(0, 110)};
    EXPECT_TRUE(NarrowPlaces({{u, true, Wood, {}}}, 4.5).empty());
}

// A circle about (100, 100) that starts on the right, its radius Bulge
// within Arc degrees of its start, Radius elsewhere.
QPolygonF Circle(double radius, int sides, double bulge = 0, double arc = 0)
{
    QPolygonF circle;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * M_PI * i / sides;
        const double r = std::min(angle, 2 * M_PI - angle) < arc * M_PI / 180 ? bulge : radius;
        circle << QPointF(100, 100) + r * QPointF(std::cos(angle), std::sin(angle));
    }
    return circle;
}

// A ring of wood thinner than the width all round is one wall, told once,
// however long; so is a short stretch of one that runs on past where its
// outlines start. Two such rings side by side are two walls.
TEST(NarrowPlaces, AThinRingIsOneWallAllRoundAndPastItsStart)
{
    const TBoundary rim{Circle(80, 400), true, Wood, {}}, cut{Circle(78, 400), false, LeftCut, {}};
    const std::vector<TNarrowPlace> ring = NarrowPlaces({rim, cut}, 4.5);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_NEAR(ring[0].Width, 2, 0.01);

    const TBoundary bulge{Circle(60, 400, 78, 15), false, LeftCut, {}};
    const std::vector<TNarrowPlace> stretch = NarrowPlaces({rim, bulge}, 4.5);
    ASSERT_EQ(stretch.size(), 1u);
    EXPECT_GT(stretch[0].Where.x(), 170);

    const TBoundary inner{Circle(60, 300), true, Wood, {}}, innerCut{Circle(57, 300), false, RightCut, {}};
    const std::vector<TNarrowPlace> two = NarrowPlaces({rim, cut, inner, innerCut}, 4.5);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(std::min(two[0].Width, two[1].Width), 2, 0.01);
    EXPECT_NEAR(std::max(two[0].Width, two[1].Width), 3, 0.01);
}

// A slot shorter than a dozen of its widths is still too narrow for a
// blade wider than it along its whole length; the blunt end of a stroke
// that tapers is not.
TEST(NarrowPlaces, AShortSlotIsNarrowAndATaperingStrokesEndIsNot)
{
    const std::vector<TBoundary> slot{{Box(0, 0, 10, 60), true, Wood, {}}};
    const std::vector<TNarrowPlace> thin = NarrowPlaces(slot, 10.5);
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_NEAR(thin[0].Width, 10, 1e-9);
    EXPECT_TRUE(NarrowPlaces(slot, 9.5).empty());

    // Sides 6 degrees apart, 3 wide at its end: only its last sliver is
    // narrower than 3.3.
    const QPolygonF taper{QPointF(0, -6.74), QPointF(100, -1.5), QPointF(100, 1.5), QPointF(0, 6.74)};
    EXPECT_TRUE(NarrowPlaces({{taper, true, Wood, {}}}, 3.3).empty());
}

// Outlines are looked at every half width along them: a wood's outline
// of four thousand pixels is looked at eight million times at a width of
// a thousandth, more than the check will do; at a hundredth it is checked.
TEST(NarrowPlaces, AnOutlineTooLongForTheWidthIsRefusedAndOneWithinItChecked)
{
    const std::vector<TBoundary> wood{{Box(0, 0, 1000, 1000), true, Wood, {}}};
    EXPECT_EQ(ErrorOf([&] { NarrowPlaces(wood, 0.001); }),
        "the letters' outlines are too long to check for places this narrow: "
        "choose fewer letters, a plainer face, or a wider wall and blade");
    EXPECT_TRUE(NarrowPlaces(wood, 0.01).empty());
    // A strip a hundredth wide along it is found.
    const std::vector<TBoundary> strip{{Box(0, 0, 1000, 0.005), true, Wood, {}}};
    EXPECT_EQ(NarrowPlaces(strip, 0.01).size(), 1u);
}

} // namespace

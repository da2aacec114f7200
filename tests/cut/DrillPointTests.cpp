#include "Bridges.h"
#include "ClipperPaths.h"
#include "DrillPoints.h"

#include <QPolygonF>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

// Where the blade's hole is drilled: the point of a cut farthest from its
// outline, on shapes whose answer is known by hand.

namespace {

namespace cl = ClipperLib;

constexpr double precision = 0.01;

QPolygonF Box(double left, double top, double width, double height)
{
    return QPolygonF({QPointF(left, top), QPointF(left + width, top), QPointF(left + width, top + height),
        QPointF(left, top + height)});
}

// A circle of Points corners, running the other way round when Backwards.
QPolygonF Circle(QPointF centre, double radius, int points = 360, bool backwards = false)
{
    QPolygonF circle;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points * (backwards ? -1 : 1);
        circle << centre + radius * QPointF(std::cos(angle), std::sin(angle));
    }
    return circle;
}

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

struct ShapeCase {
    std::string Name;
    std::vector<QPolygonF> Area;
    QPointF Expected;
    double Room;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.Name; }

class FarthestPoint : public testing::TestWithParam<ShapeCase> {};

TEST_P(FarthestPoint, IsWhereTheLargestCircleInsideIsCentred)
{
    const ShapeCase& c = GetParam();
    const TDrillPoint found = FarthestFromOutline(c.Area, precision);
    EXPECT_NEAR(found.Room, c.Room, 2 * precision);
    EXPECT_LT(Distance(found.Where, c.Expected), 0.1) << found.Where.x() << ", " << found.Where.y();
}

// An L of two arms 10 wide: the largest circle touches both outer sides and
// the inner corner, r = 10 (2 - sqrt 2), far from the box's middle, which
// lies outside the L.
const QPolygonF ell({QPointF(0, 0), QPointF(10, 0), QPointF(10, 40), QPointF(50, 40), QPointF(50, 50),
    QPointF(0, 50)});
constexpr double ellRoom = 10 * (2 - std::numbers::sqrt2);

INSTANTIATE_TEST_SUITE_P(Shapes, FarthestPoint,
    // A long rectangle is as wide all along its middle: a square has one centre.
    testing::Values(ShapeCase{"SquareAtItsCentre", {Box(10, 20, 30, 30)}, {25, 35}, 15},
        ShapeCase{"LShapeInItsCorner", {ell}, {ellRoom, 50 - ellRoom}, ellRoom}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.Name; });

// A ring that a bridge parts: the piece left is a C of the ring's width,
// and every point of its middle circle away from the bridge is as good.
TEST(FarthestPoint, OfARingPartedByABridgeIsOnTheRingsMiddle)
{
    const QPointF centre(100, 100);
    const cl::Paths ring = Boolean(cl::ctDifference, {ToClipperPath(Circle(centre, 50))},
        {ToClipperPath(Circle(centre, 30))});
    const cl::Paths piece = Boolean(cl::ctDifference, ring, {ToClipperPath(Box(125, 95, 30, 10))});
    ASSERT_EQ(piece.size(), 1u) << "the bridge parts the ring: one outline";

    const TDrillPoint found = FarthestFromOutline({ToPolygon(piece.front())}, precision);
    EXPECT_NEAR(found.Room, 10, 0.05);
    EXPECT_NEAR(Distance(found.Where, centre), 40, 0.1);
    EXPECT_GT(Distance(found.Where, QPointF(140, 100)), 10) << "clear of the bridge";
}

// The drill points of a pattern built by hand: an oval-like box of wood,
// the letters' cuts and the key-ring hole cut in it.
TBridging Cuts(const std::vector<QPolygonF>& letterCuts, const std::vector<QPolygonF>& hole = {})
{
    TBridging cuts;
    cuts.Oval = {ToClipperPath(Box(0, 0, 400, 200))};
    for (const QPolygonF& cut : hole)
        cuts.Hole.push_back(ToClipperPath(cut));
    for (const QPolygonF& cut : letterCuts)
        cuts.LetterCuts.push_back(ToClipperPath(cut));
    cuts.LetterCuts = Boolean(cl::ctUnion, cuts.LetterCuts, {});
    cuts.Letters = cuts.LetterCuts;
    FindWood(cuts);
    return cuts;
}

TEST(DrillPoints, OneForEveryCutInsideTheWoodFromLeftToRight)
{
    // An I, an O left unbridged and the key-ring hole.
    const QPointF o(200, 100);
    const TBridging cuts = Cuts({Box(100, 50, 20, 100), Circle(o, 50), Circle(o, 30, 360, true)},
        {Circle(QPointF(30, 100), 15)});
    const std::vector<TDrillPoint> points = DrillPoints(cuts);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_LT(Distance(points[0].Where, QPointF(30, 100)), 0.2) << "the hole's centre";
    EXPECT_NEAR(points[0].Room, 15, 0.2);
    // Anywhere down the I's middle is as far from its sides.
    EXPECT_NEAR(points[1].Where.x(), 110, 0.2) << "the I's middle";
    EXPECT_NEAR(points[1].Room, 10, 0.2);
    // The O's cut is its ring: the island it closes is no place for a drill.
    EXPECT_NEAR(Distance(points[2].Where, o), 40, 0.2);
    EXPECT_NEAR(points[2].Room, 10, 0.2);
}

TEST(DrillPoints, NoneForACutThatReachesTheRim)
{
    // A letter run off the wood's edge is started from the edge.
    const TBridging cuts = Cuts({Box(-10, 50, 40, 20), Box(100, 50, 20, 100)});
    const std::vector<TDrillPoint> points = DrillPoints(cuts);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].Where.x(), 110, 0.2);
    EXPECT_NEAR(points[0].Room, 10, 0.2);
}

TEST(DrillPoints, ACutInsideAnIslandGetsItsOwn)
{
    // An unbridged O whose island has a cut of its own, a dot in the middle.
    const QPointF o(200, 100);
    const TBridging cuts = Cuts({Circle(o, 60), Circle(o, 40, 360, true), Circle(o, 8)});
    const std::vector<TDrillPoint> points = DrillPoints(cuts);
    ASSERT_EQ(points.size(), 2u);
    std::vector<double> rooms{points[0].Room, points[1].Room};
    std::sort(rooms.begin(), rooms.end());
    EXPECT_NEAR(rooms[0], 8, 0.2) << "the dot";
    EXPECT_NEAR(rooms[1], 10, 0.2) << "the ring, the island not counted as cut";
}

} // namespace

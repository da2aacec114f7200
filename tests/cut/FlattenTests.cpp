#include "Flatten.h"

#include "Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Distance from P to the segment AB.
double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = QPointF::dotProduct(d, d);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0.0;
    const QPointF e = a + t * d - p;
    return std::hypot(e.x(), e.y());
}

double DistanceToPolygon(QPointF p, const QPolygonF& polygon)
{
    double best = INFINITY;
    for (qsizetype i = 0; i < polygon.size(); ++i)
        best = std::min(best, SegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

struct CircleCase {
    const char* Name;
    double Radius;
    double Tolerance;
};

class FlattenCircle : public ::testing::TestWithParam<CircleCase> {};

// The polygon stays within the tolerance of the curve Qt draws, measured
// at a thousand points along it, and its vertices lie on that curve.
TEST_P(FlattenCircle, StaysWithinTheToleranceOfTheCurveEverywhere)
{
    const CircleCase c = GetParam();
    QPainterPath circle;
    circle.addEllipse(QPointF(500, 400), c.Radius, c.Radius);

    const std::vector<QPolygonF> polygons = FlattenPath(circle, c.Tolerance);

    ASSERT_EQ(polygons.size(), 1u);
    const QPolygonF& polygon = polygons[0];
    double worst = 0;
    for (int i = 0; i < 1000; ++i)
        worst = std::max(worst, DistanceToPolygon(circle.pointAtPercent(i / 1000.0), polygon));
    EXPECT_LE(worst, c.Tolerance);
    // Not finer than it needs to be by much: the chords use the tolerance.
    EXPECT_GE(worst, c.Tolerance / 8);
    // Qt's Bezier circle keeps within 0.03 % of the radius of a true one.
    for (const QPointF& p : polygon)
        EXPECT_NEAR(std::hypot(p.x() - 500, p.y() - 400), c.Radius, c.Radius * 3e-4);
}

INSTANTIATE_TEST_SUITE_P(Circles, FlattenCircle,
    ::testing::Values(CircleCase{"KeyRingHole", 28, 0.1}, CircleCase{"LongOvalEnd", 480, 0.1},
        CircleCase{"Fine", 300, 0.01}, CircleCase{"PrinterDot", 1000, 0.32}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FlattenPath, KeepsEverySubpathAndItsStraightCorners)
{
    QPainterPath path;
    path.addRect(0, 0, 10, 20);
    path.addEllipse(QRectF(2, 2, 4, 4));
    path.moveTo(50, 50);
    path.lineTo(60, 50); // a lone segment encloses nothing

    const std::vector<QPolygonF> polygons = FlattenPath(path);

    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], QPolygonF({{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_GT(polygons[1].size(), 8);
}

TEST(FlattenPath, RefusesAToleranceThatCannotBeMet)
{
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 10, 10));
    EXPECT_THROW(FlattenPath(circle, 0), Exception);
    EXPECT_THROW(FlattenPath(circle, -1), Exception);
}

} // namespace

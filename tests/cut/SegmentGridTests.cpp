#include "SegmentGrid.h"

#include <QLineF>
#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

// The same numbers on every machine, unlike the standard distributions.
class Numbers {
public:
    double Next(double low, double high)
    {
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * double(FState >> 11) / double(1ULL << 53);
    }

private:
    std::uint64_t FState = 20240601;
};

// Many short segments crowded in one corner, as a letter of fine rings is,
// a few long ones across the whole, and some no longer than a point.
std::vector<QLineF> Segments()
{
    Numbers numbers;
    std::vector<QLineF> segments;
    for (int i = 0; i < 600; ++i) {
        const QPointF a(numbers.Next(0, 40), numbers.Next(0, 40));
        segments.emplace_back(a, a + QPointF(numbers.Next(-2, 2), numbers.Next(-2, 2)));
    }
    for (int i = 0; i < 30; ++i)
        segments.emplace_back(numbers.Next(0, 500), numbers.Next(0, 300), numbers.Next(0, 500), numbers.Next(0, 300));
    for (int i = 0; i < 10; ++i) {
        const QPointF a(numbers.Next(0, 500), numbers.Next(0, 300));
        segments.emplace_back(a, a);
    }
    return segments;
}

double Distance(QPointF p, const QLineF& s)
{
    const QPointF d = s.p2() - s.p1();
    const double length = QPointF::dotProduct(d, d);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / length, 0.0, 1.0) : 0;
    const QPointF e = s.p1() + t * d - p;
    return std::hypot(e.x(), e.y());
}

// Whether S comes within Box: an end inside, or crossing one of its sides.
bool Meets(const QLineF& s, const QRectF& box)
{
    if (box.contains(s.p1()) || box.contains(s.p2()))
        return true;
    const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (s.intersects(QLineF(corners[i], corners[(i + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

TEST(SegmentGrid, ABoxFindsEverySegmentThatMeetsItOnce)
{
    const std::vector<QLineF> segments = Segments();
    for (double largest : {std::numeric_limits<double>::infinity(), 6.0}) {
        const TSegmentGrid grid(segments, largest);
        Numbers numbers;
        for (int query = 0; query < 300; ++query) {
            const QRectF box(numbers.Next(-20, 520), numbers.Next(-20, 320), numbers.Next(0, 30), numbers.Next(0, 30));
            std::multiset<int> visited;
            grid.InBox(box, [&](int i) { visited.insert(i); });
            for (int i = 0; i < int(segments.size()); ++i) {
                if (Meets(segments[size_t(i)], box))
                    EXPECT_EQ(visited.count(i), 1u) << "segment " << i << " in box " << query;
                else
                    EXPECT_LE(visited.count(i), 1u) << "segment " << i << " in box " << query;
            }
        }
    }
}

// Walked outwards with the reach shrinking to the nearest segment found,
// the walk finds the nearest of all; a box looked in during the walk, as
// the narrow places' check does for every way across, hides nothing from it.
TEST(SegmentGrid, WalkingOutwardsFindsTheNearestSegmentWhateverIsLookedAtOnTheWay)
{
    const std::vector<QLineF> segments = Segments();
    for (double largest : {std::numeric_limits<double>::infinity(), 6.0})
        for (bool lookingInBoxes : {false, true}) {
            const TSegmentGrid grid(segments, largest);
            Numbers numbers;
            for (int query = 0; query < 300; ++query) {
                const QPointF p(numbers.Next(-10, 510), numbers.Next(-10, 310));
                const double reach = numbers.Next(1, 80);
                double expected = reach;
                for (const QLineF& s : segments)
                    expected = std::min(expected, Distance(p, s));
                double nearest = reach;
                grid.Outward(p, [&] { return nearest; }, [&](int i) {
                    const double d = Distance(p, segments[size_t(i)]);
                    if (lookingInBoxes)
                        grid.InBox(QRectF(p, segments[size_t(i)].p1()).normalized(), [](int) {});
                    nearest = std::min(nearest, d);
                });
                EXPECT_EQ(nearest, expected) << "from " << p.x() << ", " << p.y() << " within " << reach;
            }
        }
}

} // namespace

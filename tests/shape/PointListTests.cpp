/*
 * Checks a point list that keeps each coordinate as 16 unsigned bits, so values outside 0..65535
 * wrap instead of being rejected. The tests add, set or offset points and read them back, mostly
 * as a whole list, to catch changes to neighbouring entries, order or count. Indexes outside the
 * list must have no effect, and an offset must be undone exactly by its opposite.
 */
#include "KcPointList.h"

#include <gtest/gtest.h>

#include <vector>

// Readable failure messages; internal linkage, found by argument lookup.
static void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

// Returns the points as Point() reports them, so expected lists must hold wrapped values: 65535
// where -1 was stored.
std::vector<TPoint> AllPoints(const TKcPointList& list)
{
    std::vector<TPoint> points;
    for (int i = 0; i < list.Count(); ++i)
        points.push_back(list.Point(i));
    return points;
}

struct PackingCase {
    int x, y;
    TPoint readBack;
};

class PointListPacking : public ::testing::TestWithParam<PackingCase> {};

} // namespace

// Each coordinate is read back as its own low 16 bits, unsigned; a
// negative x must not spill into y.
TEST_P(PointListPacking, ReadsBackLow16BitsUnsigned)
{
    const PackingCase& c = GetParam();
    TKcPointList list;
    list.AddPoint(7, 9);
    list.AddPoint(c.x, c.y);

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Point(1), c.readBack);
    EXPECT_EQ(list.Point(0), (TPoint{7, 9})) << "neighbouring entry disturbed";
}

// The expected value is the input modulo 65536: 70000 - 65536 = 4464, and -300 + 65536 = 65236.
INSTANTIATE_TEST_SUITE_P(Coordinates, PointListPacking,
    ::testing::Values(PackingCase{0, 0, {0, 0}}, PackingCase{624, 281, {624, 281}},
        PackingCase{65535, 65535, {65535, 65535}}, PackingCase{65536, 65537, {0, 1}},
        PackingCase{70000, 3, {4464, 3}}, PackingCase{-1, 0, {65535, 0}}, PackingCase{0, -1, {0, 65535}},
        PackingCase{-2, -300, {65534, 65236}}));

TEST(PointList, SetPointOverwritesOnlyItsEntryAndPacksLikeAddPoint)
{
    TKcPointList list;
    list.AddPoint(1, 2);
    list.AddPoint(3, 4);
    list.AddPoint(5, 6);

    // Both coordinates wrap: -1 becomes 65535 and 65544 becomes 8.
    list.SetPoint(1, {-1, 65536 + 8});

    EXPECT_EQ(AllPoints(list), (std::vector<TPoint>{{1, 2}, {65535, 8}, {5, 6}}));
}

TEST(PointList, GetPointOutsideTheListLeavesCallersPointUnchanged)
{
    TKcPointList list;
    TPoint point{123, 456};
    list.GetPoint(0, point);
    EXPECT_EQ(point, (TPoint{123, 456})) << "empty list";

    list.AddPoint(10, 20);
    list.AddPoint(30, 40);
    // 2 is the first index past the end; -1 covers the other side.
    for (int index : {2, 3, 1000, -1}) {
        TPoint untouched{123, 456};
        list.GetPoint(index, untouched);
        EXPECT_EQ(untouched, (TPoint{123, 456})) << "index " << index;
    }

    // Reuses the point that the empty list left alone, so the new value can only come from this
    // call.
    list.GetPoint(1, point);
    EXPECT_EQ(point, (TPoint{30, 40}));
}

TEST(PointList, SetPointOutsideTheListChangesNothing)
{
    TKcPointList list;
    list.AddPoint(10, 20);
    list.AddPoint(30, 40);
    const TKcPointList before = list;

    for (int index : {2, 5, -1})
        list.SetPoint(index, {99, 99});

    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list == before);
    EXPECT_EQ(AllPoints(list), (std::vector<TPoint>{{10, 20}, {30, 40}}));
}

TEST(PointList, OffsetPointsMovesEveryPointInOrder)
{
    TKcPointList list;
    list.AddPoint(0, 0);
    list.AddPoint(624, 281);
    list.AddPoint(1, 1);

    list.OffsetPoints(30, -1);

    // Wrapping works per coordinate: y goes from 0 to 65535 in the first point, while its x simply
    // becomes 30.
    EXPECT_EQ(AllPoints(list), (std::vector<TPoint>{{30, 65535}, {654, 280}, {31, 0}}));
}

struct OffsetCase {
    int dx, dy;
};

class PointListOffsetReversal : public ::testing::TestWithParam<OffsetCase> {};

// Moving out of 0..65535 wraps, and the opposite move has to bring every
// point back bit for bit (the drawing code relies on it to restore lists).
TEST_P(PointListOffsetReversal, OppositeOffsetRestoresEveryPointExactly)
{
    const OffsetCase& c = GetParam();
    TKcPointList list;
    list.AddPoint(0, 0);
    list.AddPoint(65535, 65535);
    list.AddPoint(6, 6);
    list.AddPoint(624, 281);
    const TKcPointList before = list;

    // For an offset of 30, 65535 becomes 65565 and is kept as 29; taking 30 off gives -1, which is
    // 65535 again. Clamping at the ends would lose the original value.
    list.OffsetPoints(c.dx, c.dy);
    list.OffsetPoints(-c.dx, -c.dy);

    EXPECT_EQ(AllPoints(list), AllPoints(before));
}

// Offsets beyond 16 bits belong here too: 65536 is a full turn and changes nothing, 70000 moves a
// point like 4464.
INSTANTIATE_TEST_SUITE_P(Offsets, PointListOffsetReversal,
    ::testing::Values(OffsetCase{30, 40}, OffsetCase{-6, -6}, OffsetCase{-700, 1}, OffsetCase{70000, -70000},
        OffsetCase{65536, 65535}));

TEST(PointList, OffsetWrapsAroundBothEnds)
{
    TKcPointList list;
    list.AddPoint(5, 65530);

    // 5 - 10 = -5 wraps to 65531, and 65530 + 10 = 65540 wraps to 4.
    list.OffsetPoints(-10, 10);

    EXPECT_EQ(list.Point(0), (TPoint{65531, 4}));
}

TEST(PointList, FreeOffsetPointsIgnoresAbsentListAndMovesAGivenOne)
{
    // Passes if it returns: the free function must accept a null list, so callers need no check of
    // their own.
    OffsetPoints(nullptr, 5, 5);

    TKcPointList list;
    list.AddPoint(1, 2);
    OffsetPoints(&list, 5, -2);
    EXPECT_EQ(list.Point(0), (TPoint{6, 0}));
}

TEST(PointList, ClearRemovesAllPointsAndAddPointAppends)
{
    TKcPointList list;
    list.AddPoint(1, 1);
    list.AddPoint(2, 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    list.AddPoint(3, 4);
    EXPECT_EQ(AllPoints(list), (std::vector<TPoint>{{3, 4}}));
}

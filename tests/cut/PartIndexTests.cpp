#include "ClipperPaths.h"
#include "PartIndex.h"

#include <QPolygonF>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace cl = ClipperLib;

cl::Path Square(double left, double top, double size)
{
    return ToClipperPath(QPolygonF(QRectF(left, top, size, size)).mid(0, 4));
}

cl::Path Circle(QPointF centre, double radius, int sides)
{
    QPolygonF polygon;
    for (int i = 0; i < sides; ++i)
        polygon << centre + radius * QPointF(std::cos(2 * M_PI * i / sides), std::sin(2 * M_PI * i / sides));
    return ToClipperPath(polygon);
}

// Rings one inside the next: each a part in the hole of the one around it.
cl::Paths Concentric()
{
    cl::Paths paths;
    for (int i = 0; i < 8; ++i) {
        paths.push_back(Circle({50, 50}, 48 - 6 * i, 40));
        paths.push_back(Circle({50, 50}, 45 - 6 * i, 40));
        cl::ReversePath(paths.back());
    }
    return paths;
}

// One part with a grid of square holes, a part in some of the holes, and
// squares that meet at a corner or along an edge.
cl::Paths Lattice()
{
    cl::Paths paths{Square(0, 0, 100)};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            paths.push_back(Square(4 + 16 * column, 4 + 16 * row, 12));
            cl::ReversePath(paths.back());
            if ((row + column) % 3 == 0)
                paths.push_back(Square(7 + 16 * column, 7 + 16 * row, 6));
        }
    for (int i = 0; i < 4; ++i)
        paths.push_back(Square(110 + 10 * i, 10 * (i % 2), 10));
    return paths;
}

// Small round rings side by side, some overlapping into one part.
cl::Paths Rings()
{
    cl::Paths paths;
    for (int i = 0; i < 30; ++i) {
        const QPointF centre(10 + 17 * (i % 6) + (i / 6 == 2 ? 8 : 0), 10 + 17 * (i / 6));
        paths.push_back(Circle(centre, 8, 17));
        paths.push_back(Circle(centre, 4, 13));
        cl::ReversePath(paths.back());
    }
    return paths;
}

// Places to ask about: every vertex and the middle of every edge, where
// the answer is the outline's own; a unit off each vertex every way; and a
// lattice over the whole, on rows through vertices too.
std::vector<cl::IntPoint> Places(const std::vector<cl::Paths>& parts)
{
    std::vector<cl::IntPoint> places;
    cl::cInt left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const cl::Paths& part : parts)
        for (const cl::Path& contour : part)
            for (size_t i = 0; i < contour.size(); ++i) {
                const cl::IntPoint a = contour[i], b = contour[(i + 1) % contour.size()];
                places.push_back(a);
                places.push_back({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    places.push_back({a.X + dx, a.Y + dy});
                left = first ? a.X : std::min(left, a.X);
                right = first ? a.X : std::max(right, a.X);
                top = first ? a.Y : std::min(top, a.Y);
                bottom = first ? a.Y : std::max(bottom, a.Y);
                first = false;
            }
    const cl::cInt step = std::max<cl::cInt>(1, (right - left) / 60);
    for (cl::cInt y = top - step; y <= bottom + step; y += step)
        for (cl::cInt x = left - step; x <= right + step; x += step)
            places.push_back({x, y});
    return places;
}

struct PartsCase {
    const char* Name;
    cl::Paths (*Paths)();
};

class PartIndexCase : public ::testing::TestWithParam<PartsCase> {};

// The index answers as testing every part in turn does, on every kind of
// place: inside, in a hole, on an outline, just off one, between parts.
TEST_P(PartIndexCase, AnswersAsEveryPartTestedInTurn)
{
    const std::vector<cl::Paths> parts = ConnectedParts(GetParam().Paths());
    ASSERT_GT(parts.size(), 1u);
    const TPartIndex index(parts);
    int inside = 0, onOutline = 0;
    for (const cl::IntPoint& place : Places(parts)) {
        std::optional<size_t> first;
        for (size_t part = 0; part < parts.size(); ++part) {
            const bool contains = PartContains(parts[part], place);
            ASSERT_EQ(index.Contains(part, place), contains)
                << "part " << part << " at " << place.X << ", " << place.Y;
            if (contains && !first)
                first = part;
            onOutline += contains && cl::PointInPolygon(place, parts[part].front()) == -1;
        }
        ASSERT_EQ(index.PartAt(place), first) << "at " << place.X << ", " << place.Y;
        inside += first.has_value();
    }
    EXPECT_GT(inside, 100) << "places inside parts were asked about";
    EXPECT_GT(onOutline, 100) << "places on outlines were asked about";
}

INSTANTIATE_TEST_SUITE_P(Parts, PartIndexCase,
    ::testing::Values(PartsCase{"RingsOneInsideTheNext", Concentric}, PartsCase{"HolesWithPartsInThem", Lattice},
        PartsCase{"SmallRingsSideBySide", Rings}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

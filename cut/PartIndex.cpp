#include "PartIndex.h"

#include "ClipperPaths.h"
#include "SegmentGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cl = ClipperLib;

namespace {

// Far below a Clipper unit (a thousandth of a pattern pixel), far above
// the rounding of a crossing worked out in doubles.
constexpr double near = 1e-6;

std::vector<QLineF> Segments(const std::vector<cl::Paths>& parts)
{
    std::vector<QLineF> segments;
    for (const cl::Paths& part : parts)
        for (const cl::Path& contour : part)
            for (size_t i = 0; i < contour.size(); ++i)
                segments.emplace_back(ToPoint(contour[i]), ToPoint(contour[(i + 1) % contour.size()]));
    return segments;
}

} // namespace

TPartIndex::TPartIndex(const std::vector<cl::Paths>& parts)
    : FParts(parts)
    , FSegments(Segments(parts))
    , FGrid(FSegments)
{
    for (size_t p = 0; p < parts.size(); ++p)
        for (size_t c = 0; c < parts[p].size(); ++c)
            FOwners.insert(FOwners.end(), parts[p][c].size(), Contour{int(p), int(c)});
}

TPartIndex::Around TPartIndex::Look(const cl::IntPoint& point) const
{
    const QPointF p = ToPoint(point);
    Around around;
    std::vector<std::pair<double, Contour>> crossings;
    double first = std::numeric_limits<double>::max();
    const auto look = [&](int i) {
        const Contour owner = FOwners[size_t(i)];
        const QLineF& s = FSegments[size_t(i)];
        if (DistanceToSegment(p, s) <= near)
            around.Through.push_back(owner);
        // Counted as PointInPolygon counts them: one end below, one not.
        if ((s.y1() < p.y()) == (s.y2() < p.y()))
            return;
        const double x = s.x1() + (p.y() - s.y1()) * (s.x2() - s.x1()) / (s.y2() - s.y1());
        if (x < p.x() - near)
            return;
        crossings.emplace_back(x, owner);
        first = std::min(first, x);
    };
    // Column by column to the right, until a crossing lies well within
    // those looked at: any that ties with it is among them.
    const QRectF bounds = FGrid.Bounds();
    for (double left = p.x() - near; left <= bounds.right(); left = FGrid.ColumnRight(left) + near) {
        const double right = FGrid.ColumnRight(left);
        FGrid.InBox(QRectF(QPointF(left, p.y() - near), QPointF(right, p.y() + near)), look);
        if (first + near < right)
            break;
    }
    for (const auto& [x, owner] : crossings)
        if (x <= first + near)
            around.First.push_back(owner);
    return around;
}

// Parts do not overlap: a ray from inside one meets that one's outline
// before any other's; from inside one of its holes, it meets nothing of
// the part before that hole's outline. A point on an outline lies on it.
bool TPartIndex::Contains(size_t part, const cl::IntPoint& point, const Around& around) const
{
    const auto of = [&](const Contour& c) { return c.Part == int(part); };
    const cl::Paths& contours = FParts[part];
    if (std::any_of(around.First.begin(), around.First.end(), of))
        return cl::PointInPolygon(point, contours.front()) != 0
            && std::none_of(around.First.begin(), around.First.end(), [&](const Contour& c) {
                   return of(c) && c.Index > 0 && cl::PointInPolygon(point, contours[size_t(c.Index)]) == 1;
               });
    // Only on its outline can the part still hold the point.
    return std::any_of(around.Through.begin(), around.Through.end(), of) && PartContains(contours, point);
}

bool TPartIndex::Contains(size_t part, const cl::IntPoint& point) const
{
    return Contains(part, point, Look(point));
}

std::optional<size_t> TPartIndex::PartAt(const cl::IntPoint& point) const
{
    const Around around = Look(point);
    std::vector<int> candidates;
    for (const std::vector<Contour>* contours : {&around.First, &around.Through})
        for (const Contour& c : *contours)
            candidates.push_back(c.Part);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int part : candidates)
        if (Contains(size_t(part), point, around))
            return size_t(part);
    return std::nullopt;
}

#include "CuttingProblems.h"

#include "ClipperPaths.h"
#include "Flatten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace cl = ClipperLib;

namespace {

// Less than this (square pattern pixels) is two outlines meeting, not a
// piece of anything.
constexpr double noticeableArea = 0.01;

// A round of a wall's or a blade's width swept along the outlines needs
// no finer arcs than this (pattern pixels) to find what it cannot reach.
constexpr double sweepTolerance = 0.25;

QPointF CentreOf(const cl::Paths& paths) { return BoundsOf(paths).center(); }

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

QPointF NearestOnEdge(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = QPointF::dotProduct(d, d);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0;
    return a + t * d;
}



QPointF Clamped(QPointF p, const QRectF& box)
{
    return {std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom())};
}


// Letters beyond an edge (outside the rim, inside the hole) cross it, at
// the places where they meet it (Edge, a band along it).
void CheckCrossings(std::vector<TCuttingProblem>& problems, const cl::Paths& beyond, const cl::Paths& edge,
    TCuttingProblemKind crossing)
{
    for (const cl::Paths& part : ConnectedParts(beyond)) {
        if (AreaOf(part) <= noticeableArea)
            continue;
        const cl::Paths meeting = Boolean(cl::ctIntersection, part, edge);
        const std::vector<cl::Paths> places = ConnectedParts(meeting);
        // A letter wholly beyond the rim is told at the oval's edge nearest to it.
        if (places.empty())
            problems.push_back({crossing, Clamped(CentreOf(part), BoundsOf(edge))});
        for (const cl::Paths& place : places)
            problems.push_back({crossing, CentreOf(place)});
    }
}

double DistanceTo(const cl::Paths& outline, QPointF p)
{
    double least = std::numeric_limits<double>::max();
    for (const cl::Path& contour : outline)
        for (size_t i = 0; i < contour.size(); ++i)
            least = std::min(least, Length(NearestOnEdge(p, ToPoint(contour[i]), ToPoint(contour[(i + 1) % contour.size()])) - p));
    return least;
}

// The wood's edges near Box.
std::vector<std::pair<QPointF, QPointF>> EdgesNear(const cl::Paths& outline, const QRectF& box)
{
    std::vector<std::pair<QPointF, QPointF>> edges;
    for (const cl::Path& contour : outline)
        for (size_t i = 0; i < contour.size(); ++i) {
            const QPointF a = ToPoint(contour[i]), b = ToPoint(contour[(i + 1) % contour.size()]);
            if (QRectF(a, b).normalized().adjusted(-1, -1, 1, 1).intersects(box))
                edges.emplace_back(a, b);
        }
    return edges;
}

// How many separate stretches of Part's outline leave the wood's edges
// (Edges): they are where Part meets the wood a round sweeps.
int StretchesAwayFrom(const cl::Path& outline, const std::vector<std::pair<QPointF, QPointF>>& edges)
{
    std::vector<bool> away;
    for (const cl::IntPoint& vertex : outline) {
        const QPointF p = ToPoint(vertex);
        double least = std::numeric_limits<double>::max();
        for (const auto& [a, b] : edges)
            least = std::min(least, Length(NearestOnEdge(p, a, b) - p));
        away.push_back(least > 0.05);
    }
    int stretches = 0;
    for (size_t i = 0; i < away.size(); ++i)
        if (away[i] && !away[(i + away.size() - 1) % away.size()])
            ++stretches;
    return stretches == 0 && !away.empty() && away.front() ? 1 : stretches;
}

// Wood thinner than a wall is what a round of the wall's width cannot
// sweep. Such wood that meets the swept wood on two sides is a wall that
// breaks; where it meets it on one side only, it is the point of a wedge,
// unless it runs on long.
void CheckThinWalls(std::vector<TCuttingProblem>& problems, const cl::Paths& wood, const cl::Paths& oval,
    const cl::Paths& hole, double wall)
{
    const cl::Paths swept = Grown(Grown(wood, -wall / 2, sweepTolerance), wall / 2, sweepTolerance);
    for (const cl::Paths& part : ConnectedParts(Boolean(cl::ctDifference, wood, swept))) {
        const double area = AreaOf(part);
        if (area < noticeableArea)
            continue;
        const QRectF box = BoundsOf(part);
        if (area < 2 * wall * wall && StretchesAwayFrom(part.front(), EdgesNear(wood, box)) < 2)
            continue;
        const QPointF where = box.center();
        TCuttingProblemKind kind = TCuttingProblemKind::ThinWallBetweenCuts;
        if (!hole.empty() && DistanceTo(hole, where) < wall)
            kind = TCuttingProblemKind::ThinWallToHole;
        else if (DistanceTo(oval, where) < wall)
            kind = TCuttingProblemKind::ThinWallToRim;
        problems.push_back({kind, where});
    }
}

// Where the cuts are narrower than the blade: what of them a blade's
// width cannot sweep. The sliver a sharp corner leaves is not a cut.
void CheckNarrowCuts(std::vector<TCuttingProblem>& problems, const cl::Paths& cuts, double blade)
{
    const cl::Paths swept = Grown(Grown(cuts, -blade / 2, sweepTolerance), blade / 2, sweepTolerance);
    for (const cl::Paths& part : ConnectedParts(Boolean(cl::ctDifference, cuts, swept)))
        if (AreaOf(part) >= blade * blade)
            problems.push_back({TCuttingProblemKind::NarrowCut, CentreOf(part)});
}

void CheckIslands(std::vector<TCuttingProblem>& problems, const cl::Paths& wood)
{
    const std::vector<cl::Paths> pieces = ConnectedParts(wood);
    if (pieces.size() < 2)
        return;
    std::vector<double> areas;
    for (const cl::Paths& piece : pieces)
        areas.push_back(AreaOf(piece));
    const size_t body = size_t(std::max_element(areas.begin(), areas.end()) - areas.begin());
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i != body && areas[i] > noticeableArea)
            problems.push_back({TCuttingProblemKind::IslandLeft, CentreOf(pieces[i])});
}

// One problem for one place: the same kind again within Distance is the same place.
std::vector<TCuttingProblem> Distinct(std::vector<TCuttingProblem> problems, double distance)
{
    std::stable_sort(problems.begin(), problems.end(),
        [](const TCuttingProblem& a, const TCuttingProblem& b) { return a.Where.x() < b.Where.x(); });
    std::vector<TCuttingProblem> distinct;
    for (const TCuttingProblem& problem : problems)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const TCuttingProblem& seen) {
                return seen.Kind == problem.Kind && Length(seen.Where - problem.Where) < distance;
            }))
            distinct.push_back(problem);
    return distinct;
}

std::string Millimetres(double pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g mm", pixels / PatternPixelsPerInch * MillimetresPerInch);
    return text;
}

} // namespace

std::vector<TCuttingProblem> FindCuttingProblems(const TBridging& cuts, const TCuttingSettings& settings)
{
    const cl::Paths& oval = cuts.Oval;
    const cl::Paths& hole = cuts.Hole;
    const cl::Paths& letters = cuts.Letters;
    const cl::Paths wood = Boolean(cl::ctDifference, oval, Boolean(cl::ctUnion, cuts.LetterCuts, hole));

    std::vector<TCuttingProblem> problems;
    CheckIslands(problems, wood);
    const double band = settings.MinimumWall;
    CheckCrossings(problems, Boolean(cl::ctDifference, letters, oval), Boolean(cl::ctDifference, Grown(oval, band), oval),
        TCuttingProblemKind::CrossesRim);
    if (!hole.empty())
        CheckCrossings(problems, Boolean(cl::ctIntersection, letters, hole),
            Boolean(cl::ctDifference, hole, Grown(hole, -band)), TCuttingProblemKind::CrossesHole);
    CheckThinWalls(problems, wood, oval, hole, settings.MinimumWall);
    CheckNarrowCuts(problems, cuts.LetterCuts, settings.Blade);
    return Distinct(std::move(problems), std::max(settings.MinimumWall, settings.BridgeWidth));
}

std::string DescribeProblem(TCuttingProblemKind kind, const TCuttingSettings& settings)
{
    const std::string wall = "wall thinner than " + Millimetres(settings.MinimumWall);
    switch (kind) {
    case TCuttingProblemKind::IslandLeft: return "island left: this piece falls out when sawn";
    case TCuttingProblemKind::ThinWallBetweenCuts: return wall + " between two cuts";
    case TCuttingProblemKind::ThinWallToRim: return wall + " between a letter and the rim";
    case TCuttingProblemKind::ThinWallToHole: return wall + " between a letter and the key-ring hole";
    case TCuttingProblemKind::CrossesRim: return "letter runs over the rim";
    case TCuttingProblemKind::CrossesHole: return "letter runs into the key-ring hole";
    case TCuttingProblemKind::NarrowCut: return "cut narrower than the " + Millimetres(settings.Blade) + " blade";
    }
    return {};
}

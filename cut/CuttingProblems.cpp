#include "CuttingProblems.h"

#include "ClipperPaths.h"
#include "NarrowPlaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cl = ClipperLib;

namespace {

// Less than this (square pattern pixels) is two outlines meeting, not a
// piece of anything.
constexpr double noticeableArea = 0.01;

QPointF CentreOf(const cl::Paths& paths) { return BoundsOf(paths).center(); }

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

// Letters that cross an edge (the rim, the hole's edge) have a part in the
// band just beyond it: each part is a place where they cross.
void CheckCrossings(std::vector<TCuttingProblem>& problems, const cl::Paths& letters, const cl::Paths& band,
    TCuttingProblemKind crossing)
{
    if (!BoundsOf(letters).intersects(BoundsOf(band)))
        return;
    for (const cl::Paths& place : BooleanParts(cl::ctIntersection, letters, band))
        if (AreaOf(place) > noticeableArea)
            problems.push_back({crossing, CentreOf(place)});
}

// What an outline of the wood is cut by, told from an oval's equation:
// points on an oval's outline lie there within a rounding.
enum Edge { Letter, Rim, Hole };

bool OnOval(QPointF p, const QRectF& box)
{
    if (box.isEmpty())
        return false;
    const double x = (p.x() - box.center().x()) / (box.width() / 2);
    const double y = (p.y() - box.center().y()) / (box.height() / 2);
    return std::abs(x * x + y * y - 1) < 0.01;
}

std::vector<TBoundary> WoodBoundaries(const cl::Paths& wood, const QRectF& oval, const QRectF& hole)
{
    std::vector<TBoundary> boundaries;
    for (const cl::Path& path : wood) {
        const QPolygonF outline = ToPolygon(path);
        // The wood's outer outlines come first in Clipper's orientation.
        TBoundary boundary{outline, cl::Orientation(path), Letter, {}};
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF middle = (outline[i] + outline[(i + 1) % outline.size()]) / 2;
            boundary.EdgeLabels.push_back(OnOval(middle, hole) ? Hole : OnOval(middle, oval) ? Rim : Letter);
        }
        boundaries.push_back(std::move(boundary));
    }
    return boundaries;
}

// Whether any point of Letters lies outside the oval in Box shrunk by Band.
bool OutsideInnerOval(const cl::Paths& letters, const QRectF& box, double band)
{
    const double a = box.width() / 2 - band, b = box.height() / 2 - band;
    if (a <= 0 || b <= 0)
        return true;
    for (const cl::Path& path : letters)
        for (const cl::IntPoint& vertex : path) {
            const QPointF p = ToPoint(vertex) - box.center();
            if ((p.x() / a) * (p.x() / a) + (p.y() / b) * (p.y() / b) > 1)
                return true;
        }
    return false;
}

TCuttingProblemKind WallKind(const TNarrowPlace& place)
{
    const auto between = [&](int a, int b) {
        return (place.LabelA == a && place.LabelB == b) || (place.LabelA == b && place.LabelB == a);
    };
    if (between(Hole, Letter) || between(Hole, Rim))
        return TCuttingProblemKind::ThinWallToHole;
    if (between(Rim, Letter) || between(Rim, Rim))
        return TCuttingProblemKind::ThinWallToRim;
    return TCuttingProblemKind::ThinWallBetweenCuts;
}

void CheckThinWalls(std::vector<TCuttingProblem>& problems, const cl::Paths& wood, const QRectF& oval,
    const QRectF& hole, double wall)
{
    for (const TNarrowPlace& place : NarrowPlaces(WoodBoundaries(wood, oval, hole), wall))
        problems.push_back({WallKind(place), place.Where});
}

void CheckNarrowCuts(std::vector<TCuttingProblem>& problems, const cl::Paths& cuts, double blade)
{
    std::vector<TBoundary> boundaries;
    for (const cl::Path& path : cuts)
        boundaries.push_back({ToPolygon(path), cl::Orientation(path), Letter, {}});
    for (const TNarrowPlace& place : NarrowPlaces(boundaries, blade))
        problems.push_back({TCuttingProblemKind::NarrowCut, place.Where});
}

void CheckIslands(std::vector<TCuttingProblem>& problems, const std::vector<cl::Paths>& pieces)
{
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

} // namespace

std::vector<TCuttingProblem> FindCuttingProblems(const TBridging& cuts, const TCuttingSettings& settings)
{
    const cl::Paths& oval = cuts.Oval;
    const cl::Paths& hole = cuts.Hole;
    const cl::Paths& wood = cuts.Wood;

    std::vector<TCuttingProblem> problems;
    CheckIslands(problems, cuts.WoodPieces);
    const double band = settings.MinimumWall;
    // Letters well inside the oval cross nothing; the bands are worked
    // out only for letters that come near an edge.
    const QRectF ovalBox = BoundsOf(oval);
    if (!ovalBox.adjusted(band, band, -band, -band).contains(BoundsOf(cuts.Letters))
        || OutsideInnerOval(cuts.Letters, ovalBox, band))
        CheckCrossings(problems, cuts.Letters, Boolean(cl::ctDifference, Grown(oval, band), oval),
            TCuttingProblemKind::CrossesRim);
    if (!hole.empty())
        CheckCrossings(problems, cuts.Letters, Boolean(cl::ctDifference, hole, Grown(hole, -band)),
            TCuttingProblemKind::CrossesHole);
    CheckThinWalls(problems, wood, BoundsOf(oval), BoundsOf(hole), settings.MinimumWall);
    CheckNarrowCuts(problems, cuts.LetterCuts, settings.Blade);
    return Distinct(std::move(problems), std::max(settings.MinimumWall, settings.BridgeWidth));
}

std::string DescribeProblem(TCuttingProblemKind kind, const TCuttingSettings& settings, TLengthUnit unit)
{
    // Two figures: a woodworker's limits are round numbers.
    const std::string wall = "wall thinner than " + LengthText(settings.MinimumWall, unit, 2);
    switch (kind) {
    case TCuttingProblemKind::IslandLeft: return "island left: this piece falls out when sawn";
    case TCuttingProblemKind::ThinWallBetweenCuts: return wall + " between two cuts";
    case TCuttingProblemKind::ThinWallToRim: return wall + " between a letter and the rim";
    case TCuttingProblemKind::ThinWallToHole: return wall + " between a letter and the key-ring hole";
    case TCuttingProblemKind::CrossesRim: return "letter runs over the rim";
    case TCuttingProblemKind::CrossesHole: return "letter runs into the key-ring hole";
    case TCuttingProblemKind::NarrowCut: return "cut narrower than the " + LengthText(settings.Blade, unit, 2) + " blade";
    }
    return {};
}

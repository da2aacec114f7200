#include "CuttingProblems.h"

#include "ClipperPaths.h"
#include "NarrowPlaces.h"
#include "WoodPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace cl = ClipperLib;

namespace {

// Less than this (square pattern pixels) is two outlines meeting, not a
// piece of anything.
constexpr double noticeableArea = 0.01;

// Letters that cross an edge (the rim, the hole's edge) have parts beyond
// it: each part is one place where they cross.
void CheckCrossings(std::vector<TCuttingProblem>& problems, const std::vector<cl::Paths>& beyond,
    TCuttingProblemKind crossing)
{
    for (const cl::Paths& place : beyond)
        if (AreaOf(place) > noticeableArea)
            problems.push_back({crossing, PointInside(place)});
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
    for (const TNarrowPlace& place : NarrowPlaces(WoodBoundaries(wood, oval, hole), wall)) {
        // The rim or the hole and a letter on one outline: the letter runs
        // over it, and that is told as such.
        const TCuttingProblemKind kind = WallKind(place);
        if (place.OneBoundary && kind != TCuttingProblemKind::ThinWallBetweenCuts)
            continue;
        problems.push_back({kind, place.Where});
    }
}

void CheckNarrowCuts(std::vector<TCuttingProblem>& problems, const cl::Paths& cuts, double blade)
{
    std::vector<TBoundary> boundaries;
    for (const cl::Path& path : cuts)
        boundaries.push_back({ToPolygon(path), cl::Orientation(path), Letter, {}});
    for (const TNarrowPlace& place : NarrowPlaces(boundaries, blade))
        problems.push_back({TCuttingProblemKind::NarrowCut, place.Where});
}

// Letter cuts nearer an edge than its clearance: one problem a place,
// unless the letter reaches the edge there (Beyond: what lies past it) or
// what is there is told already as worse (a crossing, a wall too thin) by
// one of Worse.
void CheckClearance(std::vector<TCuttingProblem>& problems, const std::vector<cl::Paths>& near,
    const cl::Paths& beyond, double clearance, TCuttingProblemKind kind,
    std::initializer_list<TCuttingProblemKind> worse)
{
    const std::size_t toldBefore = problems.size();
    for (const cl::Paths& place : near) {
        if (AreaOf(place) <= noticeableArea || AreaOf(Boolean(cl::ctIntersection, place, beyond)) > noticeableArea)
            continue;
        const QRectF around = BoundsOf(place).adjusted(-clearance, -clearance, clearance, clearance);
        const bool told = std::any_of(problems.begin(), problems.begin() + std::ptrdiff_t(toldBefore),
            [&](const TCuttingProblem& problem) {
                return std::find(worse.begin(), worse.end(), problem.Kind) != worse.end()
                    && around.contains(problem.Where);
            });
        if (!told)
            problems.push_back({kind, PointInside(place)});
    }
}

void CheckIslands(std::vector<TCuttingProblem>& problems, const std::vector<cl::Paths>& pieces,
    const std::vector<TPieceRole>& roles)
{
    for (size_t i = 0; i < pieces.size(); ++i)
        if (roles[i] == TPieceRole::Island && AreaOf(pieces[i]) > noticeableArea)
            problems.push_back({TCuttingProblemKind::IslandLeft, PointInside(pieces[i])});
}

// The wood whose walls must stand: the key chain's. What falls away is
// told as an island or a crossing, never by its walls.
const cl::Paths& WoodThatStays(const TBridging& cuts, const std::vector<TPieceRole>& roles)
{
    const auto body = std::find(roles.begin(), roles.end(), TPieceRole::Body);
    return body == roles.end() ? cuts.Wood : cuts.WoodPieces[size_t(body - roles.begin())];
}

} // namespace

std::vector<TCuttingProblem> FindCuttingProblems(const TBridging& cuts, const TCuttingSettings& settings)
{
    const cl::Paths& oval = cuts.Oval;
    const cl::Paths& hole = cuts.Hole;
    const std::vector<TPieceRole>& roles = cuts.WoodPieceRoles;

    std::vector<TCuttingProblem> problems;
    CheckIslands(problems, cuts.WoodPieces, roles);
    const double band = settings.MinimumWall;
    // Letters well inside the oval cross nothing; what lies beyond the rim
    // is worked out only for letters that come near it.
    const QRectF ovalBox = BoundsOf(oval);
    if (!ovalBox.adjusted(band, band, -band, -band).contains(BoundsOf(cuts.Letters))
        || OutsideInnerOval(cuts.Letters, ovalBox, band))
        CheckCrossings(problems, BooleanParts(cl::ctDifference, cuts.Letters, oval), TCuttingProblemKind::CrossesRim);
    if (!hole.empty() && BoundsOf(cuts.Letters).intersects(BoundsOf(hole)))
        CheckCrossings(problems, BooleanParts(cl::ctIntersection, cuts.Letters, hole), TCuttingProblemKind::CrossesHole);
    CheckThinWalls(problems, WoodThatStays(cuts, roles), ovalBox, BoundsOf(hole), settings.MinimumWall);
    if (settings.RimClearance > 0 && !ovalBox.adjusted(settings.RimClearance, settings.RimClearance,
                                         -settings.RimClearance, -settings.RimClearance)
                                         .contains(BoundsOf(cuts.LetterCuts)))
        // The cuts lie inside the oval: one that reaches the rim reaches
        // its outermost pixel.
        CheckClearance(problems, BooleanParts(cl::ctDifference, cuts.LetterCuts, Grown(oval, -settings.RimClearance)),
            Boolean(cl::ctDifference, oval, Grown(oval, -1)), settings.RimClearance,
            TCuttingProblemKind::RimClearance, {TCuttingProblemKind::CrossesRim, TCuttingProblemKind::ThinWallToRim});
    if (!hole.empty() && settings.HoleClearance > 0)
        CheckClearance(problems,
            BooleanParts(cl::ctIntersection, cuts.LetterCuts, Grown(hole, settings.HoleClearance)), hole,
            settings.HoleClearance, TCuttingProblemKind::HoleClearance,
            {TCuttingProblemKind::CrossesHole, TCuttingProblemKind::ThinWallToHole});
    CheckNarrowCuts(problems, cuts.LetterCuts, settings.Blade);
    std::stable_sort(problems.begin(), problems.end(),
        [](const TCuttingProblem& a, const TCuttingProblem& b) { return a.Where.x() < b.Where.x(); });
    return problems;
}

bool AddTooNarrowToDrill(std::vector<TCuttingProblem>& problems, const std::vector<TDrillPoint>& points, double drill)
{
    bool any = false;
    for (const TDrillPoint& point : points)
        if (point.Room < drill / 2) {
            problems.push_back({TCuttingProblemKind::TooNarrowToDrill, point.Where});
            any = true;
        }
    return any;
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
    case TCuttingProblemKind::HoleClearance:
        return "less than " + LengthText(settings.HoleClearance, unit, 2)
            + " of wood between a letter and the key-ring hole (hole clearance)";
    case TCuttingProblemKind::RimClearance:
        return "less than " + LengthText(settings.RimClearance, unit, 2)
            + " of wood between a letter and the rim (rim clearance)";
    case TCuttingProblemKind::NarrowCut: return "cut narrower than the " + LengthText(settings.Blade, unit, 2) + " blade";
    case TCuttingProblemKind::TooNarrowToDrill:
        return "cut too narrow to drill a blade hole (" + LengthText(settings.Drill, unit, 2) + " drill)";
    }
    return {};
}

std::string ProblemRemedy(TCuttingProblemKind kind, const TCuttingSettings& settings)
{
    switch (kind) {
    case TCuttingProblemKind::IslandLeft:
        return settings.BridgeIslands ? "a larger Text Size, or another font" : "turn on Bridge Islands Automatically";
    case TCuttingProblemKind::ThinWallBetweenCuts: return "more Letter Spacing, or Fit Text to Oval";
    case TCuttingProblemKind::ThinWallToHole:
    case TCuttingProblemKind::CrossesHole:
    case TCuttingProblemKind::HoleClearance: return "Fit Text to Oval, or move the text right";
    case TCuttingProblemKind::ThinWallToRim:
    case TCuttingProblemKind::CrossesRim:
    case TCuttingProblemKind::RimClearance: return "Fit Text to Oval, or a smaller Text Size";
    case TCuttingProblemKind::NarrowCut: return "a larger Text Size, or another font";
    case TCuttingProblemKind::TooNarrowToDrill: return "a smaller drill in Cutting Settings, or a larger Text Size";
    }
    return {};
}

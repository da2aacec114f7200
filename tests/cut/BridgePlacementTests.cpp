#include "Bridges.h"
#include "ClipperPaths.h"
#include "CuttingProblems.h"
#include "CuttingSettings.h"
#include "PatternCutting.h"
#include "PatternOutlines.h"

#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"
#include "PatternUnits.h"

#include "Object.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>

// Where a woodworker's stencil puts its bridges, measured on the polygons
// that bridging makes of a table of names, faces and scripts.

namespace {

namespace cl = ClipperLib;

constexpr double millimetre = PatternPixelsPerInch / MillimetresPerInch;
// What a bridge may take from anything but the stroke it crosses.
constexpr double mostBite = 0.1 * millimetre;
constexpr double mostSlant = 15; // degrees

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

double Perimeter(const cl::Path& path)
{
    double length = 0;
    for (size_t i = 0; i < path.size(); ++i)
        length += Length(ToPoint(path[(i + 1) % path.size()]) - ToPoint(path[i]));
    return length;
}

struct NearestEdge {
    double Distance = std::numeric_limits<double>::max();
    QPointF From, To;
};

// The edge of Paths nearest P.
NearestEdge Nearest(QPointF p, const cl::Paths& paths)
{
    NearestEdge nearest;
    for (const cl::Path& path : paths)
        for (size_t i = 0; i < path.size(); ++i) {
            const QPointF a = ToPoint(path[i]), b = ToPoint(path[(i + 1) % path.size()]);
            const QPointF d = b - a;
            const double squared = QPointF::dotProduct(d, d);
            const double t = squared > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / squared, 0.0, 1.0) : 0;
            const double distance = Length(a + t * d - p);
            if (distance < nearest.Distance)
                nearest = {distance, a, b};
        }
    return nearest;
}

// How far, in degrees, a bridge running along Across is from square to Edge.
double Slant(QLineF across, const NearestEdge& edge)
{
    const QPointF e = edge.To - edge.From, u = across.p2() - across.p1();
    const double cosine = std::abs(QPointF::dotProduct(e, u)) / (Length(e) * Length(u));
    return std::asin(std::min(1.0, cosine)) * 180 / std::numbers::pi;
}

// The wood piece whose outline passes nearest P.
size_t PieceAt(QPointF p, const std::vector<cl::Paths>& pieces, std::optional<size_t> not_ = {})
{
    size_t best = 0;
    double least = std::numeric_limits<double>::max();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (not_ && i == *not_)
            continue;
        const double distance = Nearest(p, pieces[i]).Distance;
        if (distance < least) {
            least = distance;
            best = i;
        }
    }
    return best;
}

// Where a line from P along U meets the outline of Paths, as distances
// along it, in order.
std::vector<double> Meetings(QPointF p, QPointF u, const cl::Paths& paths)
{
    std::vector<double> meetings;
    for (const cl::Path& path : paths)
        for (size_t i = 0; i < path.size(); ++i) {
            const QPointF a = ToPoint(path[i]), s = ToPoint(path[(i + 1) % path.size()]) - a;
            const double denominator = u.x() * s.y() - u.y() * s.x();
            if (std::abs(denominator) < 1e-12)
                continue;
            const QPointF w = a - p;
            const double t = (w.x() * s.y() - w.y() * s.x()) / denominator;
            const double along = (w.x() * u.y() - w.y() * u.x()) / denominator;
            if (along >= 0 && along < 1)
                meetings.push_back(t);
        }
    std::sort(meetings.begin(), meetings.end());
    return meetings;
}

// How thick the stroke is along the line Offset aside of the bridge's way
// across: from the island's edge nearest the bridge's start to the wood
// beyond; the way across's own length where the line does not cross so.
double ThicknessBeside(QLineF across, double offset, double width, const cl::Paths& island, const cl::Paths& beyond)
{
    const QPointF u = (across.p2() - across.p1()) / across.length();
    const QPointF q = across.p1() + QPointF(-u.y(), u.x()) * offset;
    double start = std::numeric_limits<double>::max();
    for (double t : Meetings(q, u, island))
        if (std::abs(t) <= width && std::abs(t) < std::abs(start))
            start = t;
    if (start == std::numeric_limits<double>::max())
        return across.length();
    for (double t : Meetings(q, u, beyond))
        if (t > start)
            return t - start;
    return across.length();
}

// How deep a bridge bites beyond the stroke it crosses. Every point of a
// stroke between the island and the wood beyond lies on a way across it
// no longer than the stroke is thick there; a point the bridge takes from
// a neighbouring stroke, a join or another letter lies further from one of
// the two. The stroke may thicken across the bridge's width by as much as
// sides slanted by the most a square bridge may be.
double Bite(const TBridge& bridge, double width, const cl::Paths& cutsBefore, const cl::Paths& island,
    const cl::Paths& beyond)
{
    cl::Paths area;
    for (const QPolygonF& polygon : bridge.Area)
        area.push_back(ToClipperPath(polygon));
    const std::vector<cl::Paths> taken = ConnectedParts(Boolean(cl::ctIntersection, area, cutsBefore));
    const QLineF across = bridge.Across;
    const double thickness = across.length();
    const double most = thickness + width * std::tan(mostSlant * std::numbers::pi / 180);
    const double left = std::clamp(ThicknessBeside(across, -width / 2, width, island, beyond), thickness, most);
    const double right = std::clamp(ThicknessBeside(across, width / 2, width, island, beyond), thickness, most);
    const QPointF u = (across.p2() - across.p1()) / thickness, n(-u.y(), u.x());
    double deepest = 0;
    constexpr double step = 0.25;
    for (const cl::Paths& part : taken) {
        const QRectF box = BoundsOf(part);
        for (double y = box.top() + step / 2; y < box.bottom(); y += step)
            for (double x = box.left() + step / 2; x < box.right(); x += step) {
                const QPointF p(x, y);
                if (!PartContains(part, ToClipperPoint(p)))
                    continue;
                const double aside = std::min(1.0, std::abs(QPointF::dotProduct(p - across.p1(), n)) / (width / 2));
                const double there = thickness + aside * ((QPointF::dotProduct(p - across.p1(), n) < 0 ? left : right) - thickness);
                deepest = std::max(deepest, Nearest(p, island).Distance + Nearest(p, beyond).Distance - there);
            }
    }
    return deepest;
}

struct PlacementCase {
    const char* Name;
    const char* Text;
    const char* Face;
    int Size;
};

class BridgePlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    TPatternOutlines Outlines(const PlacementCase& c)
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = c.Text;
        settings.FontFamily = c.Face;
        settings.TextSize = c.Size;
        settings.OvalLength = 960;
        ApplyPatternSettings(shape, settings);
        return ReadPatternOutlines(shape);
    }

    void ExpectNoProblemFromBridging()
    {
        const auto problems = [&](bool bridging) {
            TCuttingSettings settings;
            settings.BridgeIslands = bridging;
            // A drill fine enough for these small strokes: a bridge parts a
            // cut in two, and each piece is drilled on its own.
            settings.Drill = 1;
            std::vector<std::pair<TCuttingProblemKind, QPoint>> found;
            for (const TCuttingProblem& problem : CutShape(shape, PrintedHole, settings).Problems)
                if (problem.Kind != TCuttingProblemKind::IslandLeft)
                    found.emplace_back(problem.Kind, problem.Where.toPoint());
            return found;
        };
        const auto unbridged = problems(false);
        const auto bridged = problems(true);
        EXPECT_EQ(bridged.size(), unbridged.size());
        for (const auto& [kind, where] : bridged)
            EXPECT_NE(std::find(unbridged.begin(), unbridged.end(), std::pair{kind, where}), unbridged.end())
                << "problem at " << where.x() << ", " << where.y();
    }

    QWidget window;
    TKcShapeControl shape{&window};
};

TEST_P(BridgePlacement, AsAStencilCutterDrawsThem)
{
    const PlacementCase& c = GetParam();
    const TPatternOutlines outlines = Outlines(c);
    const TCuttingSettings settings;
    const double width = std::max(settings.BridgeWidth, settings.MinimumWall);
    const TBridging before = Unbridged(outlines, PrintedHole);
    const TBridging after = BridgeIslands(outlines, PrintedHole, width);

    std::vector<size_t> islands;
    for (size_t i = 0; i < before.WoodPieces.size(); ++i)
        if (before.WoodPieceRoles[i] == TPieceRole::Island)
            islands.push_back(i);
    ASSERT_FALSE(islands.empty()) << "the name closes middles";
    EXPECT_EQ(std::count(after.WoodPieceRoles.begin(), after.WoodPieceRoles.end(), TPieceRole::Island), 0)
        << "no island is left";

    // The ways out of each island of the bridges that hold it: its own, and
    // those of other islands that reach it.
    std::vector<std::vector<QPointF>> holds(before.WoodPieces.size());
    std::ostringstream report;
    for (const TBridge& bridge : after.Bridges) {
        const size_t island = PieceAt(bridge.Across.p1(), before.WoodPieces);
        const size_t beyond = PieceAt(bridge.Across.p2(), before.WoodPieces, island);
        const QPointF out = (bridge.Across.p2() - bridge.Across.p1()) / bridge.Across.length();
        holds[island].push_back(out);
        if (before.WoodPieceRoles[beyond] == TPieceRole::Island)
            holds[beyond].push_back(-out);
        const double slant = std::max(Slant(bridge.Across, Nearest(bridge.Across.p1(), before.WoodPieces[island])),
            Slant(bridge.Across, Nearest(bridge.Across.p2(), before.WoodPieces[beyond])));
        const double bite = Bite(bridge, width, before.LetterCuts, before.WoodPieces[island], before.WoodPieces[beyond]);
        report << "bridge at " << bridge.Across.center().x() << ", " << bridge.Across.center().y() << ": slant "
               << slant << " degrees, bite " << bite / millimetre << " mm\n";
        EXPECT_LE(slant, mostSlant) << "bridge at " << bridge.Across.center().x() << ", " << bridge.Across.center().y();
        EXPECT_LE(bite, mostBite) << "bridge at " << bridge.Across.center().x() << ", " << bridge.Across.center().y();
    }
    for (size_t island : islands) {
        const double perimeter = Perimeter(before.WoodPieces[island].front());
        const QRectF box = BoundsOf({before.WoodPieces[island].front()});
        report << "island at " << box.center().x() << ", " << box.center().y() << " perimeter " << perimeter
               << ": held by " << holds[island].size() << " bridges\n";
        if (perimeter >= 6 * width) {
            EXPECT_GE(holds[island].size(), 2u) << "island at " << box.center().x() << ", " << box.center().y();
        }
        // Two bridges hold a middle from opposite sides.
        if (holds[island].size() == 2) {
            EXPECT_LT(QPointF::dotProduct(holds[island][0], holds[island][1]), 0)
                << "island at " << box.center().x() << ", " << box.center().y();
        }
    }
    // No bridge parts off a piece of cut too small to saw: what is that
    // small was so before, as the dot of an i.
    const auto smallParts = [&](const cl::Paths& cuts) {
        const std::vector<cl::Paths> parts = ConnectedParts(cuts);
        return std::count_if(parts.begin(), parts.end(), [&](const cl::Paths& part) { return AreaOf(part) < width * width; });
    };
    EXPECT_EQ(smallParts(after.LetterCuts), smallParts(before.LetterCuts));
    if (HasFailure())
        std::cout << report.str();
}

// What bridging leaves is no new problem: no wall too thin, no cut too
// narrow for the blade beside a bridge; only the islands go.
TEST_P(BridgePlacement, AddNoProblemOfTheirOwn)
{
    Outlines(GetParam());
    ExpectNoProblemFromBridging();
}

class SmallLetters : public BridgePlacement {};

// Where a second bridge would have to bite (near the apex of a small A),
// the middle hangs on one rather than on one that parts a sliver.
TEST_P(SmallLetters, AreBridgedWithoutAProblemOfTheirOwn)
{
    Outlines(GetParam());
    ExpectNoProblemFromBridging();
}

INSTANTIATE_TEST_SUITE_P(Names, SmallLetters,
    ::testing::Values(PlacementCase{"SmallA", "Jo Ann", "DejaVu Sans", 58},
        PlacementCase{"SmallSerifA", "Anna", "DejaVu Serif", 60}, PlacementCase{"SmallEight", "B8ag", "DejaVu Sans", 70}),
    [](const auto& info) { return std::string(info.param.Name); });

class LevelBridges : public BridgePlacement {};

// Where it costs nothing, neighbouring letters' bridges line up: those
// across the bowls and stems of b, d, p and q sit at one height, where the
// thinnest mid-stroke places of letters of one height lie.
TEST_P(LevelBridges, LineUpAcrossLetters)
{
    const TBridging bridging = BridgeIslands(Outlines(GetParam()), PrintedHole, TCuttingSettings{}.BridgeWidth);
    std::vector<double> heights;
    for (const TBridge& bridge : bridging.Bridges)
        if (std::abs(bridge.Across.dx()) > std::abs(bridge.Across.dy()))
            heights.push_back(bridge.Across.center().y());
    ASSERT_GE(heights.size(), 4u) << "bridges across stems and bowls";
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_LT(*highest - *lowest, TCuttingSettings{}.BridgeWidth / 2);
}

INSTANTIATE_TEST_SUITE_P(Names, LevelBridges,
    ::testing::Values(PlacementCase{"Sans", "dbqp", "DejaVu Sans", 150}, PlacementCase{"Serif", "bdpq", "DejaVu Serif", 150},
        PlacementCase{"SansRound", "abdgopq", "DejaVu Sans", 130}, PlacementCase{"SerifRound", "bdapqy", "DejaVu Serif", 150},
        PlacementCase{"Liberation", "dbqpag", "Liberation Sans", 150}, PlacementCase{"Cyrillic", "Фёдор Юля", "DejaVu Sans", 110}),
    [](const auto& info) { return std::string(info.param.Name); });

class RoundMiddle : public BridgePlacement {};

// A woodworker holds an o from the top and the bottom, where its stroke
// is thinnest, each bridge square to it.
TEST_P(RoundMiddle, IsHeldAtTheTopAndTheBottom)
{
    const TPatternOutlines outlines = Outlines(GetParam());
    const TBridging before = Unbridged(outlines, PrintedHole);
    const auto island = std::find(before.WoodPieceRoles.begin(), before.WoodPieceRoles.end(), TPieceRole::Island);
    ASSERT_NE(island, before.WoodPieceRoles.end());
    const QRectF counter = BoundsOf({before.WoodPieces[size_t(island - before.WoodPieceRoles.begin())].front()});
    const TBridging after = BridgeIslands(outlines, PrintedHole, TCuttingSettings{}.BridgeWidth);
    ASSERT_EQ(after.Bridges.size(), 2u);
    int up = 0, down = 0;
    for (const TBridge& bridge : after.Bridges) {
        const QLineF& across = bridge.Across;
        EXPECT_LT(std::abs(across.center().x() - counter.center().x()), counter.width() / 4);
        EXPECT_LT(std::abs(across.dx()) / across.length(), std::sin(mostSlant * std::numbers::pi / 180)) << "upright";
        up += across.dy() < 0 && across.p1().y() < counter.center().y() ? 1 : 0;
        down += across.dy() > 0 && across.p1().y() > counter.center().y() ? 1 : 0;
    }
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
}

INSTANTIATE_TEST_SUITE_P(Faces, RoundMiddle,
    ::testing::Values(PlacementCase{"Sans", "o", "DejaVu Sans", 200}, PlacementCase{"Serif", "o", "DejaVu Serif", 200},
        PlacementCase{"SansSmall", "o", "DejaVu Sans", 80}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Names, BridgePlacement,
    ::testing::Values(PlacementCase{"SansWithAnAmpersand", "Bob & Ada", "DejaVu Sans", 125},
        PlacementCase{"SerifBowlsAndStems", "bdapqy", "DejaVu Serif", 150},
        PlacementCase{"SerifCapitals", "ABDOPR", "DejaVu Serif", 150},
        PlacementCase{"SansSmallE", "eee", "DejaVu Sans", 200},
        PlacementCase{"Cyrillic", "Фёдор Юля", "DejaVu Sans", 110},
        PlacementCase{"Greek", "Θεόφιλος", "DejaVu Serif", 110},
        PlacementCase{"Chinese", "田中回", "WenQuanYi Micro Hei", 150},
        PlacementCase{"LobsterScript", "Bobbie", "Lobster Two", 150},
        PlacementCase{"ChanceryScript", "Adele", "Z003", 170},
        PlacementCase{"LiberationFigures", "8096", "Liberation Sans", 150}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

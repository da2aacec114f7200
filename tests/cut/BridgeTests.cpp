#include "Bridges.h"
#include "ClipperPaths.h"
#include "CutPattern.h"
#include "CuttingProblems.h"
#include "ImageAssertions.h"
#include "PatternCutting.h"

#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"
#include "PatternUnits.h"

#include "Bitmap.h"
#include "Object.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>
#include <queue>

namespace {

namespace cl = ClipperLib;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    // The window's pattern with its stored settings, then the changes given.
    TKcShapeControl& Pattern(const std::string& text, const std::string& face = {}, std::optional<int> size = {},
        std::optional<int> length = {})
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = text;
        settings.FontFamily = face;
        settings.TextSize = size.value_or(settings.TextSize);
        settings.OvalLength = length.value_or(settings.OvalLength);
        ApplyPatternSettings(shape, settings);
        return shape;
    }

    QImage Painted()
    {
        TBitmap bitmap;
        shape.PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }

    QWidget window;
    TKcShapeControl shape{&window};
};

TCuttingSettings Bridging(bool on)
{
    TCuttingSettings settings;
    settings.BridgeIslands = on;
    return settings;
}

int Count(const std::vector<TCuttingProblem>& problems, TCuttingProblemKind kind)
{
    return int(std::count_if(
        problems.begin(), problems.end(), [kind](const TCuttingProblem& p) { return p.Kind == kind; }));
}


// A pixel well inside an island, away from its outline.
QPoint InsideOf(const TWoodPiece& island)
{
    const QPointF centre = island.Outer.boundingRect().center();
    EXPECT_TRUE(island.Outer.containsPoint(centre, Qt::OddEvenFill)) << "a counter holds its own middle";
    return centre.toPoint();
}

// Islands of the unbridged letters whose middles the body's wood reaches
// on the painted pattern.
int IslandsJoinedOnPaper(const QImage& painted, const std::vector<TWoodPiece>& islands, QPoint body)
{
    const std::vector<bool> reached = WhiteReachedFrom(painted, body);
    return int(std::count_if(islands.begin(), islands.end(), [&](const TWoodPiece& island) {
        const QPoint p = InsideOf(island);
        return bool(reached[size_t(p.y() * painted.width() + p.x())]);
    }));
}

// Between the hole and the rim at the oval's left end: wood of the key chain.
constexpr QPoint bodyPoint{12, 140};

TEST_F(BridgeTest, EveryIslandOfASolidFaceIsBridgedOnThePolygonsAndOnThePixels)
{
    TKcShapeControl& pattern = Pattern("Bob", "DejaVu Sans");
    const std::vector<TWoodPiece> islands = TCutPattern::OfShape(pattern, PrintedHole).Islands();
    ASSERT_EQ(islands.size(), 4u);
    ASSERT_TRUE(IsWhite(Painted().pixel(bodyPoint)));

    const TPatternCut off = CutShape(pattern, PrintedHole, Bridging(false));
    EXPECT_TRUE(off.Bridges().empty());
    EXPECT_EQ(pattern.OutlineCutter(), nullptr);
    EXPECT_EQ(Count(off.Problems, TCuttingProblemKind::IslandLeft), 4);
    EXPECT_EQ(IslandsJoinedOnPaper(Painted(), islands, bodyPoint), 0);

    const TPatternCut on = CutShape(pattern, PrintedHole, Bridging(true));
    EXPECT_GE(on.Bridges().size(), 4u);
    EXPECT_EQ(Count(on.Problems, TCuttingProblemKind::IslandLeft), 0);
    const QImage bridged = Painted();
    EXPECT_EQ(IslandsJoinedOnPaper(bridged, islands, bodyPoint), 4);

    // Switched off again, the letters are drawn whole once more.
    CutShape(pattern, PrintedHole, Bridging(false));
    EXPECT_EQ(IslandsJoinedOnPaper(Painted(), islands, bodyPoint), 0);
}

// The distance from Segment to the nearest edge of Paths.
double Clearance(const QLineF& segment, const cl::Paths& paths)
{
    double least = std::numeric_limits<double>::max();
    const auto pointToSegment = [](QPointF p, QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double length = QPointF::dotProduct(d, d);
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0;
        const QPointF q = a + t * d - p;
        return std::hypot(q.x(), q.y());
    };
    for (const cl::Path& path : paths)
        for (size_t i = 0; i < path.size(); ++i) {
            const QPointF a = ToPoint(path[i]), b = ToPoint(path[(i + 1) % path.size()]);
            // Two segments come closest at an end of one of them.
            least = std::min({least, pointToSegment(a, segment.p1(), segment.p2()),
                pointToSegment(b, segment.p1(), segment.p2()), pointToSegment(segment.p1(), a, b),
                pointToSegment(segment.p2(), a, b)});
        }
    return least;
}

struct WidthCase {
    const char* Name;
    const char* Text;
    const char* Face;
    int Size;
    double Width; // pattern pixels
};

class BridgeWidth : public BridgeTest, public ::testing::WithParamInterface<WidthCase> {};

// Along each bridge's whole way across the stroke, no cut comes nearer
// than half the bridge width: the wood left there is the width at least.
TEST_P(BridgeWidth, IsLeftAlongTheWholeWayAcross)
{
    const WidthCase c = GetParam();
    const TPatternOutlines outlines = ReadPatternOutlines(Pattern(c.Text, c.Face, c.Size, 960));
    const TBridging bridging = BridgeIslands(outlines, PrintedHole, c.Width);
    const size_t islands = TCutPattern(outlines, PrintedHole).Islands().size();
    ASSERT_GT(islands, 0u);
    EXPECT_GE(bridging.Bridges.size(), islands);
    for (const TBridge& bridge : bridging.Bridges) {
        EXPECT_GE(Clearance(bridge.Across, bridging.LetterCuts), c.Width / 2 - 0.01)
            << "bridge at " << bridge.Across.center().x() << ", " << bridge.Across.center().y();
        EXPECT_GT(bridge.Across.length(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, BridgeWidth,
    ::testing::Values(WidthCase{"SansAtTheDefaultWidth", "Bob", "DejaVu Sans", 125, 12},
        WidthCase{"SerifTwoMillimetres", "ABDOPR", "DejaVu Serif", 150, 2 / 25.4 * 192},
        WidthCase{"FiguresAndSigns", "8@&%", "DejaVu Sans", 150, 12},
        WidthCase{"LowerCase", "aegopq", "Liberation Serif", 180, 0.1 * 192}),
    [](const auto& info) { return std::string(info.param.Name); });

// A bridge is wood like a wall: a minimum wall wider than the bridge width
// widens every bridge to it, so that no bridge is told as too thin.
TEST_F(BridgeTest, BridgesAreNeverNarrowerThanTheMinimumWall)
{
    TCuttingSettings settings;
    settings.MinimumWall = 1.6 / 25.4 * 192;
    ASSERT_LT(settings.BridgeWidth, settings.MinimumWall) << "a sixteenth of an inch is 1.5875 mm";
    const TPatternCut cut = CutShape(Pattern("Bob", "DejaVu Sans", 125, 960), PrintedHole, settings);
    ASSERT_GE(cut.Bridges().size(), 2u);
    for (const TBridge& bridge : cut.Bridges())
        EXPECT_GE(Clearance(bridge.Across, cut.Bridging->LetterCuts), settings.MinimumWall / 2 - 0.01)
            << "bridge at " << bridge.Across.center().x() << ", " << bridge.Across.center().y();
}

struct NameCase {
    const char* Name;
    const char* Text;
};

class StencilFace : public BridgeTest, public ::testing::WithParamInterface<NameCase> {};

// Letters the stencil face lacks fall back to a solid face; bridging
// leaves no island, on the stored oval and its own hole.
TEST_P(StencilFace, LeavesNoIslandOnceBridged)
{
    TKcShapeControl& pattern = Pattern(GetParam().Text);
    const TPatternCut cut = CutShape(pattern, PrintedHole, Bridging(true));
    EXPECT_FALSE(cut.Bridges().empty()) << "the fallback face closes counters";
    EXPECT_EQ(Count(cut.Problems, TCuttingProblemKind::IslandLeft), 0);
    const TPatternOutlines asCut = ReadPatternOutlines(pattern);
    EXPECT_TRUE(TCutPattern(asCut, PrintedHole).Islands().empty()) << "the letters as drawn hold together";
}

INSTANTIATE_TEST_SUITE_P(Names, StencilFace,
    ::testing::Values(NameCase{"Cyrillic", "Наташа"}, NameCase{"LatinSupplementAndSigns", "Ærø 80 %"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BridgeTest, StencilLettersWithoutIslandsAreDrawnAsTheyAlwaysWere)
{
    for (const char* text : {"NAME", "Christopher", "HOLLOW BRIDGE"}) {
        Pattern(text);
        const QImage before = Painted();
        const TPatternCut cut = CutShape(shape, PrintedHole, Bridging(true));
        EXPECT_TRUE(cut.Bridges().empty()) << text;
        EXPECT_EQ(shape.OutlineCutter(), nullptr) << text;
        EXPECT_EQ(Painted(), before) << text;
    }
}

TEST_F(BridgeTest, TheStoredPatternHasOneProblemTheWallBetweenTheHoleAndItsN)
{
    const TPatternCut cut = CutShape(Pattern("NAME"), PrintedHole, TCuttingSettings{});
    ASSERT_EQ(cut.Problems.size(), 1u);
    EXPECT_EQ(cut.Problems[0].Kind, TCuttingProblemKind::ThinWallToHole);
    // Inside the hole's right edge (x 82), level with the N's stem.
    EXPECT_NEAR(cut.Problems[0].Where.x(), 80, 3);
    EXPECT_NEAR(cut.Problems[0].Where.y(), 140, 10);
    EXPECT_EQ(DescribePlace(cut.Problems[0].Where, cut.OvalBounds, TLengthUnit::Inches),
        "0.42 in from the left, 0.73 in from the top");
    EXPECT_EQ(DescribePlace(cut.Problems[0].Where, cut.OvalBounds, TLengthUnit::Millimetres),
        "10.7 mm from the left, 18.5 mm from the top");
}

// The key-ring hole and the rim keep more wood than a wall: where the wall
// stands but the clearance does not, the clearance is told; where the wall
// itself is too thin, only the wall is; a smaller clearance clears it.
struct ClearanceCase {
    const char* Name;
    const char* Text;
    int Size;
    int Position;
    double HoleClearanceMillimetres; // 0: the default
    double RimClearanceMillimetres; // 0: the default
    std::vector<TCuttingProblemKind> Expected;
};

class EdgeClearance : public BridgeTest, public ::testing::WithParamInterface<ClearanceCase> {};

TEST_P(EdgeClearance, IsToldWhereTheWallStandsAndOnlyThere)
{
    const ClearanceCase& c = GetParam();
    TKcShapeControl& pattern = Pattern(c.Text, {}, c.Size);
    SetPatternTextPosition(pattern, c.Position);
    TCuttingSettings settings;
    const auto pixels = [](double millimetres) { return millimetres / MillimetresPerInch * PatternPixelsPerInch; };
    if (c.HoleClearanceMillimetres > 0)
        settings.HoleClearance = pixels(c.HoleClearanceMillimetres);
    if (c.RimClearanceMillimetres > 0)
        settings.RimClearance = pixels(c.RimClearanceMillimetres);
    const TPatternCut cut = CutShape(pattern, PrintedHole, settings);

    std::vector<TCuttingProblemKind> kinds;
    for (const TCuttingProblem& problem : cut.Problems)
        kinds.push_back(problem.Kind);
    std::sort(kinds.begin(), kinds.end());
    std::vector<TCuttingProblemKind> expected = c.Expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kinds, expected);
    for (const TCuttingProblem& problem : cut.Problems) {
        if (problem.Kind == TCuttingProblemKind::HoleClearance) {
            // On the N, right of the hole and within the clearance of it.
            EXPECT_GT(problem.Where.x(), PrintedHole.Right);
            EXPECT_LT(problem.Where.x(), PrintedHole.Right + settings.HoleClearance);
            EXPECT_GT(problem.Where.y(), PrintedHole.Top);
            EXPECT_LT(problem.Where.y(), PrintedHole.Bottom);
        }
        if (problem.Kind == TCuttingProblemKind::RimClearance) {
            EXPECT_LT(problem.Where.y(), settings.RimClearance + 10) << "at the top of an I, near the rim";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, EdgeClearance,
    ::testing::Values(
        ClearanceCase{"WallTooThinIsToldAsTheWallAlone", "NAME", 125, 0, 0, 0, {TCuttingProblemKind::ThinWallToHole}},
        ClearanceCase{"WallStandsButTheHoleWantsMore", "NAME", 125, 10, 0, 0, {TCuttingProblemKind::HoleClearance}},
        ClearanceCase{"ASmallerHoleClearanceIsKept", "NAME", 125, 10, 0.5, 0, {}},
        // Two I's under the top of the rim: the first, nearer the oval's
        // middle, keeps its wall but not the clearance; the second not even
        // the wall.
        ClearanceCase{"OneIKeepsItsWallTheOtherNot", "II", 207, 100, 0, 0,
            {TCuttingProblemKind::RimClearance, TCuttingProblemKind::ThinWallToRim}},
        ClearanceCase{"ASmallerRimClearanceIsKept", "II", 207, 100, 0, 0.5, {TCuttingProblemKind::ThinWallToRim}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BridgeTest, ALongIslandHangsOnBridgesSpreadApart)
{
    const TPatternOutlines outlines = ReadPatternOutlines(Pattern("O", "DejaVu Sans", 220, 960));
    const std::vector<TWoodPiece> islands = TCutPattern(outlines, PrintedHole).Islands();
    ASSERT_EQ(islands.size(), 1u);
    const QRectF counter = islands[0].Outer.boundingRect();
    ASSERT_GT(2 * (counter.width() + counter.height()), LongIslandOutline) << "a long counter";

    const TBridging bridging = BridgeIslands(outlines, PrintedHole, 12);
    ASSERT_GE(bridging.Bridges.size(), 2u);
    const QPointF a = bridging.Bridges[0].Across.p1(), b = bridging.Bridges[1].Across.p1();
    EXPECT_GT(std::hypot(a.x() - b.x(), a.y() - b.y()), std::min(counter.width(), counter.height()) / 2);
}

TEST_F(BridgeTest, ProblemsFollowTheLimits)
{
    TKcShapeControl& pattern = Pattern("Bob", "DejaVu Sans");
    const std::vector<TWoodPiece> islands = TCutPattern::OfShape(pattern, PrintedHole).Islands();

    const TPatternCut usual = CutShape(pattern, PrintedHole, TCuttingSettings{});
    EXPECT_TRUE(usual.Problems.empty());

    // Bridges thinner than a wall are walls too thin between two cuts.
    TCuttingSettings thinBridges;
    thinBridges.BridgeWidth = 0.3 / 25.4 * 192;
    const TPatternCut thin = CutShape(pattern, PrintedHole, thinBridges);
    EXPECT_EQ(Count(thin.Problems, TCuttingProblemKind::IslandLeft), 0);
    EXPECT_GE(Count(thin.Problems, TCuttingProblemKind::ThinWallBetweenCuts), int(islands.size()));

    // A blade wider than the strokes cannot follow them.
    TCuttingSettings wideBlade;
    wideBlade.Blade = 5 / 25.4 * 192;
    EXPECT_GE(Count(CutShape(pattern, PrintedHole, wideBlade).Problems, TCuttingProblemKind::NarrowCut), 3);

    // Letters too small for the bridges keep their islands, and say so.
    TCuttingSettings wideBridges;
    wideBridges.BridgeWidth = 0.5 * 192;
    const TPatternCut tooWide = CutShape(pattern, PrintedHole, wideBridges);
    EXPECT_GE(Count(tooWide.Problems, TCuttingProblemKind::IslandLeft), 1);
}

// Whether P lies in Piece's wood, not in one of its holes.
bool InWood(const TWoodPiece& piece, QPointF p)
{
    if (!piece.Outer.containsPoint(p, Qt::OddEvenFill))
        return false;
    return std::none_of(piece.Holes.begin(), piece.Holes.end(),
        [&](const QPolygonF& hole) { return hole.containsPoint(p, Qt::OddEvenFill); });
}

// Counters closer together than a bridge is wide are still each an island
// of its own, told once, at a place inside it.
TEST_F(BridgeTest, EveryIslandIsToldOnceAndInsideItself)
{
    TKcShapeControl& pattern = Pattern("ABDOPQR", "DejaVu Sans", 55);
    const std::vector<TWoodPiece> islands = TCutPattern::OfShape(pattern, PrintedHole).Islands();
    ASSERT_EQ(islands.size(), 8u) << "A, B's two, D, O, P, Q, R";
    TCuttingSettings settings = Bridging(false);
    settings.BridgeWidth = 10 / 25.4 * 192;

    const TPatternCut cut = CutShape(pattern, PrintedHole, settings);

    EXPECT_EQ(Count(cut.Problems, TCuttingProblemKind::IslandLeft), 8);
    std::vector<int> told(islands.size(), 0);
    for (const TCuttingProblem& problem : cut.Problems)
        if (problem.Kind == TCuttingProblemKind::IslandLeft)
            for (size_t i = 0; i < islands.size(); ++i)
                told[i] += InWood(islands[i], problem.Where) ? 1 : 0;
    EXPECT_EQ(told, std::vector<int>(islands.size(), 1));
}

struct OverTheEdgeCase {
    const char* Name;
    const char* Text;
    int Length;
};

class LettersOverTheEdge : public BridgeTest, public ::testing::WithParamInterface<OverTheEdgeCase> {};

// Wood that a stencil letter parts from the key chain by running over the
// rim or into the hole is told as that crossing: no island, no bridge, and
// the letters drawn as they were before bridging.
TEST_P(LettersOverTheEdge, PartWoodThatIsNeitherIslandNorBridged)
{
    const OverTheEdgeCase c = GetParam();
    TKcShapeControl& pattern = Pattern(c.Text, {}, {}, c.Length);
    ASSERT_FALSE(TCutPattern::OfShape(pattern, PrintedHole).CutOff().empty()) << "the letters part wood";

    const TPatternCut off = CutShape(pattern, PrintedHole, Bridging(false));
    const QImage unbridged = Painted();
    EXPECT_EQ(Count(off.Problems, TCuttingProblemKind::IslandLeft), 0);
    EXPECT_GT(Count(off.Problems, TCuttingProblemKind::CrossesRim) + Count(off.Problems, TCuttingProblemKind::CrossesHole), 0);

    const TPatternCut on = CutShape(pattern, PrintedHole, Bridging(true));
    EXPECT_TRUE(on.Bridges().empty());
    EXPECT_EQ(on.Problems, off.Problems);
    EXPECT_EQ(Painted(), unbridged);
}

INSTANTIATE_TEST_SUITE_P(Names, LettersOverTheEdge,
    ::testing::Values(OverTheEdgeCase{"StoredNameOnTheShortestOval", "NAME", 336},
        OverTheEdgeCase{"Grandad", "Grandad", 624}, OverTheEdgeCase{"Alexander", "Alexander", 624}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BridgeTest, ALongNameRunsOverTheRimUntilItIsFitted)
{
    TKcShapeControl& pattern = Pattern("Christopher");
    const TPatternCut cut = CutShape(pattern, PrintedHole, TCuttingSettings{});
    ASSERT_GE(Count(cut.Problems, TCuttingProblemKind::CrossesRim), 2);
    // Told where it happens: at the two ends of the oval, on its rim.
    double left = 1e9, right = -1e9;
    for (const TCuttingProblem& problem : cut.Problems) {
        if (problem.Kind != TCuttingProblemKind::CrossesRim)
            continue;
        left = std::min(left, problem.Where.x());
        right = std::max(right, problem.Where.x());
        EXPECT_LT(std::abs(problem.Where.y() - cut.OvalBounds.center().y()), cut.OvalBounds.height() / 2 + 5);
    }
    EXPECT_LT(left, cut.OvalBounds.left() + 60);
    EXPECT_GT(right, cut.OvalBounds.right() - 60);
    // The thin wood where a letter crosses the rim is that crossing, not
    // a wall of its own.
    for (const TCuttingProblem& wall : cut.Problems) {
        if (wall.Kind != TCuttingProblemKind::ThinWallToRim)
            continue;
        for (const TCuttingProblem& crossing : cut.Problems)
            if (crossing.Kind == TCuttingProblemKind::CrossesRim) {
                EXPECT_GT(QLineF(wall.Where, crossing.Where).length(), 2 / 25.4 * 192)
                    << "wall at " << wall.Where.x() << ", " << wall.Where.y();
            }
    }
    // No place is told twice.
    for (size_t i = 0; i < cut.Problems.size(); ++i)
        for (size_t j = i + 1; j < cut.Problems.size(); ++j) {
            if (cut.Problems[i].Kind == cut.Problems[j].Kind) {
                EXPECT_GT(QLineF(cut.Problems[i].Where, cut.Problems[j].Where).length(), 4);
            }
        }
}

} // namespace

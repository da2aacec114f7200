#include "ClipperPaths.h"
#include "CutPattern.h"
#include "CuttingProblems.h"
#include "PatternCutting.h"
#include "PatternOutlines.h"
#include "WoodPieces.h"

#include "ImageAssertions.h"
#include "InMemoryFace.h"
#include "PatternUnits.h"

#include <QImage>
#include <QLineF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace cl = ClipperLib;

const double wall = TCuttingSettings{}.MinimumWall;

TCuttingSettings Bridging(bool on)
{
    TCuttingSettings settings;
    settings.BridgeIslands = on;
    return settings;
}

std::vector<QPointF> Places(const std::vector<TCuttingProblem>& problems, TCuttingProblemKind kind)
{
    std::vector<QPointF> places;
    for (const TCuttingProblem& problem : problems)
        if (problem.Kind == kind)
            places.push_back(problem.Where);
    return places;
}

std::vector<QPointF> ThinWalls(const std::vector<TCuttingProblem>& problems)
{
    return Places(problems, TCuttingProblemKind::ThinWallBetweenCuts);
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = QPointF::dotProduct(d, d);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0;
    return QLineF(p, a + t * d).length();
}

// How far P lies from the nearest outline of Polygons.
double DistanceToOutline(QPointF p, const std::vector<QPolygonF>& polygons)
{
    double least = 1e9;
    for (const QPolygonF& polygon : polygons)
        for (qsizetype i = 0; i < polygon.size(); ++i)
            least = std::min(least, DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return least;
}

// The wood across the wall at Place: how near the two outlines nearest it
// come to each other around it.
double WallAcross(QPointF place, std::vector<QPolygonF> outlines)
{
    EXPECT_GE(outlines.size(), 2u);
    std::sort(outlines.begin(), outlines.end(), [&](const QPolygonF& a, const QPolygonF& b) {
        return DistanceToOutline(place, {a}) < DistanceToOutline(place, {b});
    });
    const auto around = [&](const QPolygonF& outline) {
        std::vector<QLineF> edges;
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QLineF edge(outline[i], outline[(i + 1) % outline.size()]);
            if (DistanceToSegment(place, edge.p1(), edge.p2()) < 3 * wall)
                edges.push_back(edge);
        }
        return edges;
    };
    double least = 1e9;
    for (const QLineF& s : around(outlines[0]))
        for (const QLineF& t : around(outlines[1]))
            // Outlines that do not cross come nearest at an end of an edge.
            least = std::min({least, DistanceToSegment(s.p1(), t.p1(), t.p2()),
                DistanceToSegment(s.p2(), t.p1(), t.p2()), DistanceToSegment(t.p1(), s.p1(), s.p2()),
                DistanceToSegment(t.p2(), s.p1(), s.p2())});
    return least;
}

std::vector<QPolygonF> Polygons(const cl::Paths& paths)
{
    std::vector<QPolygonF> polygons;
    for (const cl::Path& path : paths)
        polygons.push_back(ToPolygon(path));
    return polygons;
}

// The pieces of letter taken away: what Before cuts and After does not.
std::vector<cl::Paths> Removed(const TPatternCut& before, const TPatternCut& after)
{
    return BooleanParts(cl::ctDifference, before.Bridging->LetterCuts, after.Bridging->LetterCuts);
}

// What every widening must be, Before being the letters cut as the face
// draws them and After the same letters cut as the saw will: across each
// thin wall of Before the two outlines it parted now keep the minimum wall
// between them, and a hair at most more; no other problem came; and what
// went is thin slivers along those walls, nothing else.
void ExpectWidenedWalls(const TPatternCut& before, const TPatternCut& after)
{
    const std::vector<QPointF> walls = ThinWalls(before.Problems);
    ASSERT_FALSE(walls.empty()) << "nothing here to widen";
    EXPECT_EQ(ThinWalls(after.Problems).size(), 0u);

    const std::vector<QPolygonF> cuts = Polygons(after.Bridging->LetterCuts);
    for (const QPointF& place : walls) {
        const double across = WallAcross(place, cuts);
        EXPECT_GE(across, wall) << "at " << place.x() << ", " << place.y();
        EXPECT_LT(across, wall + 0.1) << "at " << place.x() << ", " << place.y();
    }

    // What is told of the rest may move a little with the cut taken back.
    for (const TCuttingProblem& problem : after.Problems) {
        if (problem.Kind == TCuttingProblemKind::ThinWallBetweenCuts)
            continue;
        EXPECT_LE(Places(after.Problems, problem.Kind).size(), Places(before.Problems, problem.Kind).size())
            << "new problem of kind " << int(problem.Kind) << " at " << problem.Where.x() << ", " << problem.Where.y();
    }

    const std::vector<cl::Paths> removed = Removed(before, after);
    EXPECT_FALSE(removed.empty());
    for (const cl::Paths& piece : removed) {
        const QPointF inside = PointInside(piece);
        EXPECT_TRUE(Grown(piece, -wall / 2).empty())
            << "a chunk of letter went at " << inside.x() << ", " << inside.y();
        const std::vector<QPolygonF> outline = Polygons(piece);
        EXPECT_TRUE(std::any_of(walls.begin(), walls.end(),
            [&](QPointF place) { return DistanceToOutline(place, outline) < wall / 2; }))
            << "letter taken away far from any thin wall, at " << inside.x() << ", " << inside.y();
    }
}

// The letters as drawn (in the window, on a bitmap, in PDF and SVG) and
// the lines a machine follows are the letters as cut: each thin wall of
// Before is the wall wide on them too.
void ExpectDrawnAsCut(TKcBaseShape& pattern, const TPatternCut& before, const TPatternCut& cut)
{
    const TBridging drawn = Unbridged(ReadPatternOutlines(pattern), PrintedHole);
    EXPECT_LT(AreaOf(Boolean(cl::ctXor, drawn.LetterCuts, cut.Bridging->LetterCuts)), 0.5);
    EXPECT_EQ(ThinWalls(FindCuttingProblems(drawn, TCuttingSettings{})).size(), 0u);
    EXPECT_TRUE(TCutPattern(ReadPatternOutlines(pattern), PrintedHole).Islands().empty());

    std::vector<QPolygonF> lines = MachineCutLines(cut);
    lines.pop_back(); // the rim
    for (const QPointF& place : ThinWalls(before.Problems))
        EXPECT_GE(WallAcross(place, lines), wall) << "at " << place.x() << ", " << place.y();
}

// The default face at sizes where its own bridges are thinner than the
// wall, and where they are not.
using StencilBridges = PatternTest;

struct NameCase {
    const char* Name;
    const char* Text;
    int Size;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Text << " at " << c.Size; }

class ThinStencilBridges : public StencilBridges, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ThinStencilBridges, AreWidenedToTheWallAndNothingElseChanges)
{
    const NameCase& c = GetParam();
    TKcShapeControl& pattern = Pattern(c.Text, {}, c.Size);
    const TPatternCut before = CutShape(pattern, PrintedHole, Bridging(false));
    const TPatternCut after = CutShape(pattern, PrintedHole, TCuttingSettings{});

    EXPECT_TRUE(after.Bridges().empty()) << "the face closes no counter";
    EXPECT_EQ(Places(after.Problems, TCuttingProblemKind::IslandLeft).size(), 0u);
    ExpectWidenedWalls(before, after);
    ExpectDrawnAsCut(pattern, before, after);
}

INSTANTIATE_TEST_SUITE_P(Names, ThinStencilBridges,
    ::testing::Values(NameCase{"Rebecca", "Rebecca", 81}, NameCase{"StoredNameSmall", "NAME", 81},
        NameCase{"SmallestSize", "Kyra", 55}, NameCase{"CrossingsAndPoints", "Xavier", 70},
        NameCase{"BarsAgainstBowls", "Rebecca", 55}, NameCase{"RoundLetters", "Bob Dee", 64},
        NameCase{"ArchesMeetingAtACurve", "Emma", 70}),
    [](const auto& info) { return std::string(info.param.Name); });

// Switched off with bridging, the letters are cut and drawn as the face
// draws them, thin walls and all; switched on and off again, the same.
TEST_F(StencilBridges, AreLeftAloneWhenBridgingIsOff)
{
    TKcShapeControl& pattern = Pattern("Rebecca", {}, 81);
    const QImage asDrawn = Painted();
    const TBridging unbridged = Unbridged(ReadPatternOutlines(pattern), PrintedHole);
    const size_t thin = ThinWalls(FindCuttingProblems(unbridged, TCuttingSettings{})).size();
    ASSERT_GE(thin, 10u);

    CutShape(pattern, PrintedHole, TCuttingSettings{});
    const TPatternCut off = CutShape(pattern, PrintedHole, Bridging(false));
    EXPECT_EQ(ThinWalls(off.Problems).size(), thin);
    EXPECT_EQ(pattern.OutlineCutter(), nullptr);
    EXPECT_EQ(off.Bridging->LetterCuts, unbridged.LetterCuts);
    EXPECT_TRUE(SamePixels(asDrawn, Painted(), "stencil-bridges-off"));
}

// From the stored size down to where the face's bridges are still the
// wall wide, nothing is taken from the letters: same cuts, same pixels.
TEST_F(StencilBridges, AsWideAsTheWallAreLeftAsTheyAre)
{
    for (const auto& [text, size] : {std::pair{"NAME", 125}, std::pair{"Rebecca", 100}, std::pair{"Xavier", 95}}) {
        TKcShapeControl& pattern = Pattern(text, {}, size);
        const QImage asDrawn = Painted();
        const TBridging unbridged = Unbridged(ReadPatternOutlines(pattern), PrintedHole);
        const TPatternCut cut = CutShape(pattern, PrintedHole, TCuttingSettings{});
        EXPECT_EQ(ThinWalls(cut.Problems).size(), 0u) << text << " at " << size;
        EXPECT_EQ(pattern.OutlineCutter(), nullptr) << text << " at " << size;
        EXPECT_EQ(cut.Bridging->LetterCuts, unbridged.LetterCuts) << text << " at " << size;
        EXPECT_TRUE(SamePixels(asDrawn, Painted(), QString("stencil-bridges-wide-%1").arg(text)));
    }
}

// A rectangle run clockwise, as TrueType draws outlines (y up).
std::vector<QPoint> Box(int left, int bottom, int right, int top)
{
    return {QPoint(left, bottom), QPoint(left, top), QPoint(right, top), QPoint(right, bottom)};
}

// A stroke 200 units wide rising at 60 degrees from (300, 50), from From to
// To units along it, its ends square across.
std::vector<QPoint> Slanted(double from, double to)
{
    const QPointF start(300, 50), along(0.5, std::sqrt(3.0) / 2), aside(-along.y(), along.x());
    std::vector<QPoint> contour;
    for (const QPointF& p : {start + along * from + aside * 100, start + along * to + aside * 100,
             start + along * to - aside * 100, start + along * from - aside * 100})
        contour.push_back(p.toPoint());
    return contour;
}

// Strokes 200 units wide, 33 pattern pixels at the stored size (a
// thousand units to 167 pixels), parted as a stencil face parts them: most
// by 15 units (2.5 pixels, a third of a millimetre), "H" by 30 (5 pixels,
// wider than the wall). "-" runs from one end of its advance to the other,
// so that two of them meet end to end as "I"'s halves do; "v"'s two strokes
// only come near each other at their tips; "!" is "I" with its second half
// a stub 26 units (4.3 pixels) long, hardly wider than the blade.
struct StencilCutsFace {
    static constexpr const char* Family = "Tansy Stencil Cuts";
    static std::vector<TOutlineGlyph> Glyphs()
    {
        return {{u'I', 1000, {Box(100, 400, 492, 600), Box(507, 400, 900, 600)}},
            {u'l', 1000, {Box(400, 0, 600, 492), Box(400, 507, 600, 1000)}},
            {u'/', 1000, {Slanted(0, 500), Slanted(515, 1000)}},
            {u'r', 1000, {Box(100, 0, 300, 1000), Box(315, 700, 900, 900)}},
            {u'H', 1000, {Box(100, 400, 485, 600), Box(515, 400, 900, 600)}},
            {u'-', 1000, {Box(5, 400, 995, 600)}},
            {u'!', 1000, {Box(100, 400, 492, 600), Box(507, 400, 533, 600)}},
            {u'v', 1000,
                {{{342, 0}, {100, 1000}, {250, 1000}, {492, 0}}, {{508, 0}, {750, 1000}, {900, 1000}, {658, 0}}}}};
    }
};

// The same glyphs in a face that is no stencil.
struct SolidCutsFace {
    static constexpr const char* Family = "Tansy Solid Cuts";
    static std::vector<TOutlineGlyph> Glyphs() { return StencilCutsFace::Glyphs(); }
};

constexpr double strokeWidth = 200 / 6.0, gapWidth = 15 / 6.0; // pattern pixels

using StencilCutsTest = InMemoryFaceTest<StencilCutsFace>;

struct StrokeCase {
    const char* Name;
    const char* Text;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.Text; }

class StencilCuts : public StencilCutsTest, public ::testing::WithParamInterface<StrokeCase> {};

// Across a bar, a stem, a slanted stroke, and where a bar stops short of a
// stem: the gap is widened square across the stroke, by the same from
// both sides, and only there.
TEST_P(StencilCuts, AreWidenedSquareAcrossTheStroke)
{
    TKcShapeControl& pattern = Pattern(GetParam().Text);
    const TPatternCut before = CutShape(pattern, PrintedHole, Bridging(false));
    ASSERT_EQ(ThinWalls(before.Problems).size(), 1u);
    const TPatternCut after = CutShape(pattern, PrintedHole, TCuttingSettings{});
    ExpectWidenedWalls(before, after);
    ExpectDrawnAsCut(pattern, before, after);
    // From the middle of the gap as it was, the wood is half the wall wide
    // either way: taken back from both sides alike.
    const QPointF place = ThinWalls(before.Problems).front();
    const double toNearer = DistanceToOutline(place, Polygons(after.Bridging->LetterCuts));
    EXPECT_NEAR(toNearer, wall / 2, 0.05);

    double removed = 0;
    for (const cl::Paths& piece : Removed(before, after))
        removed += AreaOf(piece);
    EXPECT_GT(removed, 0.95 * (wall - gapWidth) * strokeWidth);
    EXPECT_LT(removed, (wall - gapWidth) * (strokeWidth + 2 * wall));
}

INSTANTIATE_TEST_SUITE_P(Strokes, StencilCuts,
    ::testing::Values(StrokeCase{"Bar", "I"}, StrokeCase{"Stem", "l"}, StrokeCase{"Slanted", "/"},
        StrokeCase{"BarShortOfAStem", "r"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The white between the two halves of the bar, on the row through the thin
// wall's place, from one outline to the other.
int WhiteAcross(const QImage& painted, QPointF place)
{
    const int y = int(std::lround(place.y()));
    int left = int(place.x()), right = int(place.x());
    while (left > 0 && IsWhite(painted.pixel(left - 1, y)))
        --left;
    while (right + 1 < painted.width() && IsWhite(painted.pixel(right + 1, y)))
        ++right;
    return right - left + 1;
}

TEST_F(StencilCutsTest, TheWidenedGapIsPrinted)
{
    TKcShapeControl& pattern = Pattern("I");
    const std::vector<QPointF> walls = ThinWalls(CutShape(pattern, PrintedHole, Bridging(false)).Problems);
    ASSERT_EQ(walls.size(), 1u);
    const int before = WhiteAcross(Painted(), walls[0]);
    CutShape(pattern, PrintedHole, TCuttingSettings{});
    const QImage widened = Painted();
    const int after = WhiteAcross(widened, walls[0]);
    EXPECT_TRUE(after >= before + 1 && after >= 3) << after << " white pixels across, " << before
                                                    << " before: " << SaveForInspection(widened, "widened-gap").toStdString();
}

// A thin wall that is no bridge of the face's own is the checks' to tell,
// not this to hide: between two letters that meet end to end just as a
// stencil bar's halves do, and between tips that only touch at a point. A
// bridge that would leave a stroke narrower than the blade stays thin and
// told; one already the wall wide stays as it is. Nothing of those
// letters is taken away.
TEST_F(StencilCutsTest, WallsThatAreNoThinBridgeOfALetterAreLeftAlone)
{
    for (const auto& [text, thin] :
        {std::pair{"--", 1u}, std::pair{"v", 1u}, std::pair{"!", 1u}, std::pair{"H", 0u}}) {
        TKcShapeControl& pattern = Pattern(text);
        const QImage asDrawn = Painted();
        const TBridging unbridged = Unbridged(ReadPatternOutlines(pattern), PrintedHole);
        const TPatternCut cut = CutShape(pattern, PrintedHole, TCuttingSettings{});
        EXPECT_EQ(ThinWalls(cut.Problems).size(), thin) << text;
        EXPECT_EQ(pattern.OutlineCutter(), nullptr) << text;
        EXPECT_EQ(cut.Bridging->LetterCuts, unbridged.LetterCuts) << text;
        EXPECT_TRUE(SamePixels(asDrawn, Painted(), QString("stencil-cuts-left-%1").arg(text)));
    }
}

// A face that does not call itself a stencil has no bridges of its own: two
// strokes of one letter that nearly meet (a dot under a bar, as Chinese
// letters have them) are as it draws them, and the thin wall is told.
using SolidCutsTest = InMemoryFaceTest<SolidCutsFace>;

TEST_F(SolidCutsTest, KeepsItsThinWallsBetweenPartsOfALetter)
{
    for (const char* text : {"I", "r"}) {
        TKcShapeControl& pattern = Pattern(text);
        const TBridging unbridged = Unbridged(ReadPatternOutlines(pattern), PrintedHole);
        const TPatternCut cut = CutShape(pattern, PrintedHole, TCuttingSettings{});
        EXPECT_EQ(ThinWalls(cut.Problems).size(), 1u) << text;
        EXPECT_EQ(pattern.OutlineCutter(), nullptr) << text;
        EXPECT_EQ(cut.Bridging->LetterCuts, unbridged.LetterCuts) << text;
    }
}

} // namespace

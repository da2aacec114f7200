#include "ClipperPaths.h"
#include "CutPattern.h"
#include "CuttingProblems.h"
#include "PatternCutting.h"
#include "WoodPieces.h"

#include "CuttingLength.h"
#include "ErrorMessage.h"
#include "ImageAssertions.h"
#include "InMemoryFace.h"
#include "LengthUnits.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace cl = ClipperLib;

// Letters that draw many rings: "O" rings one inside the next, "o" small
// rings side by side, "@" two hundred rings one inside the next. Every
// ring closes in a middle of its own.
struct ManyRingsFace {
    static constexpr const char* Family = "Tansy Many Rings";
    static std::vector<TOutlineGlyph> Glyphs()
    {
        return {{u'O', 1000, ConcentricRings(5)}, {u'o', 1000, RingGrid(12)}, {u'@', 1000, ConcentricRings(200)}};
    }
};

using ManyRingsTest = InMemoryFaceTest<ManyRingsFace>;

int Islands(const std::vector<TCuttingProblem>& problems)
{
    return int(std::count_if(problems.begin(), problems.end(),
        [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::IslandLeft; }));
}

// A pixel of the piece's wood, away from its outlines: a ring's middle
// may be a ring itself, its box's middle in the hole.
QPoint InWood(const TWoodPiece& piece)
{
    cl::Paths part{ToClipperPath(piece.Outer)};
    for (const QPolygonF& hole : piece.Holes)
        part.push_back(ToClipperPath(hole));
    return PointInside(part).toPoint();
}

double DistanceTo(const QPolygonF& outline, QPointF p)
{
    double least = 1e9;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i], d = outline[(i + 1) % outline.size()] - a;
        const double length = QPointF::dotProduct(d, d);
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0;
        least = std::min(least, QLineF(p, a + t * d).length());
    }
    return least;
}

// Between the hole and the rim at the oval's left end: wood of the key chain.
constexpr QPoint bodyPoint{12, 140};

struct RingsCase {
    const char* Name;
    const char* Text;
    size_t Islands;
};

class ManyRings : public ManyRingsTest, public ::testing::WithParamInterface<RingsCase> {};

// Each ring's middle hangs on a bridge of its own, straight to the key
// chain or to the ring of wood around it: no island is left, on the
// polygons or on the printed pattern.
TEST_P(ManyRings, EveryMiddleIsBridged)
{
    TKcShapeControl& pattern = Pattern(GetParam().Text);
    const std::vector<TWoodPiece> islands = TCutPattern::OfShape(pattern, PrintedHole).Islands();
    ASSERT_EQ(islands.size(), GetParam().Islands);

    TCuttingSettings settings;
    settings.BridgeIslands = false;
    EXPECT_EQ(Islands(CutShape(pattern, PrintedHole, settings).Problems), int(islands.size()));

    const TPatternCut cut = CutShape(pattern, PrintedHole, TCuttingSettings{});
    EXPECT_EQ(Islands(cut.Problems), 0);
    EXPECT_GE(cut.Bridges().size(), islands.size());
    for (const TWoodPiece& island : islands) {
        const QPoint inside = InWood(island);
        EXPECT_TRUE(std::any_of(cut.Bridges().begin(), cut.Bridges().end(), [&](const TBridge& bridge) {
            return DistanceTo(island.Outer, bridge.Across.p1()) < 0.01;
        })) << "no bridge starts on the island at " << inside.x() << ", " << inside.y();
    }

    const QImage printed = Painted();
    ASSERT_TRUE(IsWhite(printed.pixel(bodyPoint)));
    const std::vector<bool> joined = WhiteReachedFrom(printed, bodyPoint);
    for (const TWoodPiece& island : islands) {
        const QPoint inside = InWood(island);
        EXPECT_TRUE(joined[size_t(inside.y() * printed.width() + inside.x())])
            << "island at " << inside.x() << ", " << inside.y() << " is not joined on paper";
    }
    EXPECT_TRUE(TCutPattern(ReadPatternOutlines(pattern), PrintedHole).Islands().empty())
        << "the letters as drawn hold together";
}

INSTANTIATE_TEST_SUITE_P(Letters, ManyRings,
    ::testing::Values(RingsCase{"RingsOneInsideTheNext", "OO", 10}, RingsCase{"RingsSideBySide", "oo", 24}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two hundred rings to a letter leave walls a hair thick: at the finest
// wall and blade the settings take, measuring them all would take tens of
// millions of looks, and the letters are refused with a reason; at the
// usual ones they are checked.
TEST_F(ManyRingsTest, TooManyRingsForTheFinestWallAreRefusedWithAReason)
{
    TKcShapeControl& pattern = Pattern("@@");
    TCuttingSettings finest;
    finest.BridgeIslands = false;
    finest.MinimumWall = finest.Blade = ShortestCuttingLengthMm * PatternPixelsPer(TLengthUnit::Millimetres);
    EXPECT_EQ(ErrorOf([&] { CutShape(pattern, PrintedHole, finest); }),
        "the letters' outlines are too long to check for places this narrow: "
        "choose fewer letters, a plainer face, or a wider wall and blade");

    TCuttingSettings usual;
    usual.BridgeIslands = false;
    const TPatternCut cut = CutShape(pattern, PrintedHole, usual);
    EXPECT_EQ(Islands(cut.Problems), int(TCutPattern::OfShape(pattern, PrintedHole).Islands().size()));
    EXPECT_GT(std::count_if(cut.Problems.begin(), cut.Problems.end(),
                  [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::NarrowCut; }),
        100)
        << "the rings' strokes are thinner than the blade";
}

} // namespace

#include "CutPattern.h"
#include "CuttingProblems.h"
#include "PatternCutting.h"

#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"

#include "Bitmap.h"
#include "ImageAssertions.h"
#include "InMemoryFace.h"

#include <QFontDatabase>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>

namespace {

// A square contour run clockwise, as TrueType draws outlines (y up).
std::vector<QPoint> Square(int left, int bottom, int size)
{
    return {QPoint(left, bottom), QPoint(left, bottom + size), QPoint(left + size, bottom + size),
        QPoint(left + size, bottom)};
}

// "O" is a square ring whose counter runs the way its outline runs, "D"
// the same ring with the counter the other way round, as fonts are made.
// A printed pattern strokes every contour, whichever way it runs.
struct RingsFace {
    static constexpr const char* Family = "Tansy Rings";
    static std::vector<TOutlineGlyph> Glyphs()
    {
        return {{u'O', 1000, SquareRing(100, 0, 800, 200, true)}, {u'D', 1000, SquareRing(100, 0, 800, 200, false)},
            {u'X', 1000, {Square(100, 0, 500), Square(400, 300, 500)}}};
    }
};

using FillRuleTest = InMemoryFaceTest<RingsFace>;

// Whether white paper joins From to To on Image: every cut is outlined in
// black, so joined paper is one piece of wood.
bool JoinedOnPaper(const QImage& image, QPoint from, QPoint to)
{
    return WhiteReachedFrom(image, from)[size_t(to.y() * image.width() + to.x())];
}

TCuttingSettings Bridging(bool on)
{
    TCuttingSettings settings;
    settings.BridgeIslands = on;
    return settings;
}

// Between the hole and the rim at the oval's left end: wood of the key chain.
constexpr QPoint bodyPoint{12, 140};

class Counter : public FillRuleTest, public ::testing::WithParamInterface<const char*> {};

// What is printed, what the machine cuts and what the check finds agree
// on the counter: a piece of its own, which falls out unless bridged.
TEST_P(Counter, IsCutAsItIsPrintedWhicheverWayItRuns)
{
    Pattern(GetParam());
    const QPointF middle = ReadPatternOutlines(shape).Letters.at(0).Path.boundingRect().center();

    const TPatternCut unbridged = CutShape(shape, std::nullopt, Bridging(false));
    const QImage printed = Painted();
    ASSERT_TRUE(IsWhite(printed.pixel(middle.toPoint())));
    ASSERT_FALSE(JoinedOnPaper(printed, bodyPoint, middle.toPoint())) << "the counter is printed as its own piece";

    const std::vector<TWoodPiece> islands = TCutPattern::OfShape(shape).Islands();
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_TRUE(islands[0].Outer.containsPoint(middle, Qt::OddEvenFill));
    const std::vector<QPolygonF> lines = MachineCutLines(unbridged);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QPolygonF& line) {
        return line.boundingRect() == islands[0].Outer.boundingRect();
    })) << "the counter's outline is a cut line";
    EXPECT_EQ(std::count_if(unbridged.Problems.begin(), unbridged.Problems.end(),
                  [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::IslandLeft; }),
        1);

    const TPatternCut bridged = CutShape(shape, std::nullopt, Bridging(true));
    EXPECT_FALSE(bridged.Bridges().empty());
    EXPECT_TRUE(std::none_of(bridged.Problems.begin(), bridged.Problems.end(),
        [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::IslandLeft; }));
    EXPECT_TRUE(JoinedOnPaper(Painted(), bodyPoint, middle.toPoint())) << "the bridge is printed";
}

// Contours that cross are strokes joined, as script faces join theirs:
// where they overlap is cut like the rest, no piece of wood of its own.
TEST_F(FillRuleTest, ContoursThatCrossAreOneCut)
{
    Pattern("X");
    const TPatternCut cut = CutShape(shape, std::nullopt, Bridging(false));
    EXPECT_TRUE(TCutPattern::OfShape(shape).Islands().empty());
    EXPECT_TRUE(std::none_of(cut.Problems.begin(), cut.Problems.end(), [](const TCuttingProblem& p) {
        return p.Kind == TCuttingProblemKind::IslandLeft || p.Kind == TCuttingProblemKind::NarrowCut;
    }));
    EXPECT_EQ(MachineCutLines(cut).size(), 2u) << "the joined squares and the rim";
    EXPECT_TRUE(CutShape(shape, std::nullopt, Bridging(true)).Bridges().empty());
}

// Each letter of the face advances the pen by its width: two letters
// stand side by side, each with its counter, not one over the other.
TEST_F(FillRuleTest, TwoLettersAreTwoCountersSideBySide)
{
    Pattern("OD");
    const std::vector<TWoodPiece> islands = TCutPattern::OfShape(shape).Islands();
    ASSERT_EQ(islands.size(), 2u);
    const QRectF left = islands[0].Outer.boundingRect(), right = islands[1].Outer.boundingRect();
    EXPECT_FALSE(left.intersects(right));
    EXPECT_NEAR(left.center().y(), right.center().y(), 1);
    // Advances are laid out in whole pixels.
    EXPECT_NEAR(std::abs(right.center().x() - left.center().x()), left.width() / 400 * 1000, 2)
        << "a letter's width apart: its counter is 400 of its 1000 units";
}

INSTANTIATE_TEST_SUITE_P(Directions, Counter, ::testing::Values("O", "D"),
    [](const auto& info) { return std::string(info.param) == "O" ? "SameWay" : "OtherWay"; });

} // namespace

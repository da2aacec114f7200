#include "CutPattern.h"
#include "CuttingProblems.h"
#include "PatternCutting.h"

#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"

#include "Bitmap.h"
#include "OutlineFontData.h"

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
class FillRuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        font = QFontDatabase::addApplicationFontFromData(OutlineFont("Tansy Rings",
            {{u'O', 1000, SquareRing(100, 0, 800, 200, true)}, {u'D', 1000, SquareRing(100, 0, 800, 200, false)},
                {u'X', 1000, {Square(100, 0, 500), Square(400, 300, 500)}}}));
        ASSERT_GE(font, 0) << "the in-memory face was refused";
    }
    static void TearDownTestSuite() { QFontDatabase::removeApplicationFont(font); }

    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    TKcShapeControl& Pattern(const std::string& text)
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = text;
        settings.FontFamily = "Tansy Rings";
        ApplyPatternSettings(shape, settings);
        return shape;
    }

    QImage Painted()
    {
        TBitmap bitmap;
        shape.PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }

    static inline int font = -1;
    QWidget window;
    TKcShapeControl shape{&window};
};

bool IsWhite(const QImage& image, QPoint p) { return (image.pixel(p) & 0xFFFFFF) == 0xFFFFFF; }

// Whether white paper joins From to To on Image: every cut is outlined in
// black, so joined paper is one piece of wood.
bool JoinedOnPaper(const QImage& image, QPoint from, QPoint to)
{
    std::vector<bool> reached(size_t(image.width() * image.height()), false);
    std::queue<QPoint> next;
    const auto visit = [&](QPoint p) {
        if (!image.rect().contains(p) || reached[size_t(p.y() * image.width() + p.x())] || !IsWhite(image, p))
            return;
        reached[size_t(p.y() * image.width() + p.x())] = true;
        next.push(p);
    };
    visit(from);
    while (!next.empty()) {
        const QPoint p = next.front();
        next.pop();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            visit(p + step);
    }
    return reached[size_t(to.y() * image.width() + to.x())];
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
    ASSERT_TRUE(IsWhite(printed, middle.toPoint()));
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

INSTANTIATE_TEST_SUITE_P(Directions, Counter, ::testing::Values("O", "D"),
    [](const auto& info) { return std::string(info.param) == "O" ? "SameWay" : "OtherWay"; });

} // namespace

#include "Bridges.h"
#include "CutPattern.h"
#include "LetterFit.h"

#include "KcShapeControl.h"
#include "PatternCutting.h"
#include "PatternUnits.h"
#include "PatternLayout.h"
#include "PatternSettings.h"

#include "Bitmap.h"
#include "ErrorMessage.h"
#include "ImageAssertions.h"
#include "Object.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

class CutPatternTest : public ::testing::Test {
protected:
    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    // The window's pattern with its stored settings, then the changes given.
    TKcShapeControl& Pattern(const std::string& text, std::optional<std::string> face = std::nullopt,
        std::optional<int> length = std::nullopt, std::optional<int> size = std::nullopt, int position = 0)
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = text;
        settings.OvalLength = length.value_or(settings.OvalLength);
        settings.TextSize = size.value_or(settings.TextSize);
        settings.TextPosition = position;
        ApplyPatternSettings(shape, settings);
        if (face)
            shape.Caption().Font().SetName(*face);
        return shape;
    }

    QWidget window;
    TKcShapeControl shape{&window};
};

double LeftOf(const TWoodPiece& piece) { return piece.Outer.boundingRect().left(); }

TEST_F(CutPatternTest, StoredPatternIsOneBodyWithoutIslands)
{
    const TCutPattern cut = TCutPattern::OfShape(Pattern("NAME"), TRect{25, 112, 82, 169});

    EXPECT_TRUE(cut.Islands().empty());
    ASSERT_EQ(cut.Pieces().size(), 1u);
    ASSERT_NE(cut.Body(), nullptr);
    EXPECT_TRUE(cut.Body()->OnRim);
    // Stencil letters come in parts, each sawn out of the body: N, A and M
    // in two, E in four (stem and three arms); and the key-ring hole.
    const std::vector<QPolygonF>& holes = cut.Body()->Holes;
    EXPECT_EQ(holes.size(), 11u);
    EXPECT_EQ(std::count_if(holes.begin(), holes.end(),
                  [](const QPolygonF& hole) { return hole.boundingRect() == QRectF(25.5, 112.5, 56, 56); }),
        1);
}

// B has two counters, o one and b one: each is a piece of wood that falls
// out when the letters are sawn.
TEST_F(CutPatternTest, EveryClosedCounterOfASolidFaceIsAnIsland)
{
    const TCutPattern cut = TCutPattern::OfShape(Pattern("Bob", "DejaVu Sans"));

    std::vector<TWoodPiece> islands = cut.Islands();
    ASSERT_EQ(islands.size(), 4u);
    ASSERT_EQ(cut.Pieces().size(), 5u);
    std::sort(islands.begin(), islands.end(), [](auto& a, auto& b) { return LeftOf(a) < LeftOf(b); });
    // B's two counters stand one above the other, then o's, then b's.
    const QRectF upper = islands[0].Outer.boundingRect(), lower = islands[1].Outer.boundingRect();
    EXPECT_LT(std::abs(upper.left() - lower.left()), 5);
    EXPECT_FALSE(upper.intersects(lower));
    EXPECT_GT(LeftOf(islands[2]), std::max(upper.right(), lower.right()));
    EXPECT_GT(LeftOf(islands[3]), islands[2].Outer.boundingRect().right());
    for (const TWoodPiece& island : islands) {
        EXPECT_FALSE(island.OnRim);
        EXPECT_TRUE(island.Holes.empty());
        EXPECT_GT(island.Area, 100);
    }
}

// The stencil face has no Cyrillic letters: the name falls back to a face
// whose a has a closed bowl, and "Наташа" has three a's. On the stored oval
// the name is wider than the oval and runs over the rim at both ends, the
// last a through its bowl: the wood it parts from the body there is no
// island, the bowl opened by the rim included.
struct FallbackCase {
    const char* Name;
    int Length;
    size_t Islands;
    int CutOffAtTheRim;
};

class CyrillicName : public CutPatternTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(CyrillicName, EachBowlOfAnAIsAnIslandAndWhatTheRimPartsIsNot)
{
    const FallbackCase c = GetParam();
    const TCutPattern cut = TCutPattern::OfShape(Pattern("Наташа", std::nullopt, c.Length));

    const std::vector<TWoodPiece> islands = cut.Islands();
    ASSERT_EQ(islands.size(), c.Islands);
    ASSERT_NE(cut.Body(), nullptr);
    for (const TWoodPiece& island : islands) {
        EXPECT_FALSE(island.OnRim);
        EXPECT_LT(island.Area, cut.Body()->Area / 20);
    }
    const std::vector<TWoodPiece> cutOff = cut.CutOff();
    ASSERT_EQ(int(cutOff.size()), c.CutOffAtTheRim);
    for (const TWoodPiece& piece : cutOff) {
        EXPECT_TRUE(piece.OnRim);
        EXPECT_EQ(piece.Role, TPieceRole::CutOffAtRim);
    }
}

INSTANTIATE_TEST_SUITE_P(Ovals, CyrillicName,
    ::testing::Values(FallbackCase{"StoredOval", 624, 2, 1}, FallbackCase{"LongestOval", 960, 3, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

struct LayoutCase {
    const char* Name;
    const char* Text;
    int Position;
    int Spacing;
    std::size_t LineBreak = 0;
    std::optional<int> Size = std::nullopt; // the stored size when none
};

class OutlinesAsDrawn : public CutPatternTest, public ::testing::WithParamInterface<LayoutCase> {};

// Every point of the outlines read from the control lies on a line the
// control draws on a bitmap, wherever position and spacing put the letters.
TEST_P(OutlinesAsDrawn, LieOnTheDrawnLines)
{
    const LayoutCase c = GetParam();
    Pattern(c.Text, std::nullopt, std::nullopt, c.Size, c.Position);
    shape.Caption().FontFX().SetTracing(c.Spacing);
    SetPatternLineBreak(shape, c.LineBreak);
    TBitmap pattern;
    shape.PaintToBitmap(pattern);
    TBitmap caption(shape.Width(), shape.Height());
    shape.DrawCaption(caption.Canvas(), shape.ClientRect());

    const TPatternOutlines outlines = ReadPatternOutlines(shape);

    // The stored oval's pen is two pixels wide on the box (1, 1, 624, 281).
    EXPECT_EQ(outlines.Oval.boundingRect(), QRectF(1, 1, 622, 279));
    ASSERT_EQ(outlines.Letters.size(), 1u);
    EXPECT_FALSE(outlines.Letters[0].Clip);
    // The letters' ink reaches half a pen beyond their outlines, and no further.
    const double reach = shape.Caption().FontFX().ShadowDepth() / 2.0 + 1;
    const QRectF letters = outlines.Letters[0].Path.boundingRect() & QRectF(caption.Image().rect());
    const QRect ink = InkWithin(caption.Image(), caption.Image().rect());
    EXPECT_NEAR(ink.left(), letters.left(), reach);
    EXPECT_NEAR(ink.right() + 1, letters.right(), reach);
    EXPECT_NEAR(ink.top(), letters.top(), reach);
    EXPECT_NEAR(ink.bottom() + 1, letters.bottom(), reach);
    const std::pair<const QPainterPath*, const QImage*> drawn[] = {
        {&outlines.Oval, &pattern.Image()}, {&outlines.Letters[0].Path, &caption.Image()}};
    for (const auto& [outline, image] : drawn) {
        for (int i = 0; i < 500; ++i) {
            const QPointF p = outline->pointAtPercent(i / 500.0);
            const QRect around = QRect(int(std::floor(p.x())) - 1, int(std::floor(p.y())) - 1, 3, 3) & image->rect();
            if (!around.isEmpty()) {
                ASSERT_GT(InkPixels(*image, around), 0) << "at " << p.x() << ", " << p.y();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OutlinesAsDrawn,
    ::testing::Values(LayoutCase{"Stored", "NAME", 0, 1}, LayoutCase{"MovedRight", "NAME", 120, 1},
        LayoutCase{"WideSpacing", "Ivy", 0, 20}, LayoutCase{"TwoLines", "Ada Bo", 40, 3, 3, 60}),
    [](const auto& info) { return std::string(info.param.Name); });

// The hole lies on the line a printed front's fresh canvas draws for it,
// and on nothing but that line.
TEST(HoleOutline, LiesOnTheRingThatEllipseDraws)
{
    const TRect box{25, 112, 82, 169};
    TBitmap front(120, 200);
    front.Canvas().Ellipse(box.Left, box.Top, box.Right, box.Bottom);

    const QPainterPath hole = HoleOutline(box);

    EXPECT_EQ(InkWithin(front.Image(), front.Image().rect()), hole.boundingRect().toAlignedRect());
    for (int i = 0; i < 200; ++i) {
        const QPointF p = hole.pointAtPercent(i / 200.0);
        EXPECT_GT(InkPixels(front.Image(), QRect(int(std::floor(p.x())) - 1, int(std::floor(p.y())) - 1, 3, 3)), 0)
            << "at " << p.x() << ", " << p.y();
    }
}

// A stroke drawn under a clip is cut only where the clip lets it show.
TEST(CutPattern, LettersAreCutOnlyInsideTheirClip)
{
    TPatternOutlines outlines;
    outlines.Oval.addRect(0, 0, 100, 60);
    TStrokedPath square;
    square.Path.addRect(20, 20, 20, 20);
    outlines.Letters.push_back(square);
    square.Path = QPainterPath();
    square.Path.addRect(60, 20, 20, 20);
    square.Clip = QPainterPath();
    square.Clip->addRect(70, 0, 100, 100);
    outlines.Letters.push_back(square);

    const TCutPattern cut(outlines);

    EXPECT_DOUBLE_EQ(cut.WoodArea(), 6000 - 400 - 200);
    ASSERT_EQ(cut.Pieces().size(), 1u);
    EXPECT_EQ(cut.Pieces()[0].Holes.size(), 2u);
}

// However a face draws its letters, cutting them is bounded: more points
// than any name is drawn with are refused before they are combined.
TEST(CutPattern, LettersOfMoreThanAMillionPointsAreRefused)
{
    TPatternOutlines outlines;
    outlines.Oval.addEllipse(0, 0, 624, 280);
    TStrokedPath letters;
    QPolygonF fine;
    constexpr int points = 1'000'001;
    for (int i = 0; i < points; ++i)
        fine << QPointF(312, 140) + 100 * QPointF(std::cos(2 * M_PI * i / points), std::sin(2 * M_PI * i / points));
    letters.Path.addPolygon(fine);
    outlines.Letters.push_back(letters);
    const std::string refusal =
        "the letters are drawn with more than a million points, too many to cut: choose a plainer face or fewer letters";
    EXPECT_EQ(ErrorOf([&] { TCutPattern cut(outlines); }), refusal);
    EXPECT_EQ(ErrorOf([&] { Unbridged(outlines, std::nullopt); }), refusal);

    // Four of those points make a letter that is cut.
    outlines.Letters[0].Path = QPainterPath();
    outlines.Letters[0].Path.addPolygon(QPolygonF(fine.begin(), fine.begin() + 1) << fine[250'000] << fine[500'000]
        << fine[750'000]);
    EXPECT_EQ(TCutPattern(outlines).Pieces().size(), 1u);
}

TEST_F(CutPatternTest, OnlyAnOvalCanBeCut)
{
    Pattern("NAME").SetShape(stRectangle);
    EXPECT_THROW(ReadPatternOutlines(shape), Exception);
}

// The oval's area less what of the letters and the hole lies inside it,
// measured by filling the same outlines on a fine raster.
double RasterWoodArea(const TPatternOutlines& outlines, QSize size, std::optional<TRect> hole)
{
    constexpr int scale = 4;
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.setPen(Qt::NoPen);
        painter.fillPath(outlines.Oval, Qt::black);
        for (const TStrokedPath& letters : outlines.Letters) {
            painter.save();
            if (letters.Clip)
                painter.setClipPath(*letters.Clip);
            painter.fillPath(letters.Path, Qt::white);
            painter.restore();
        }
        if (hole)
            painter.fillPath(HoleOutline(*hole), Qt::white);
    }
    long long black = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        black += std::count(line, line + image.width(), qRgb(0, 0, 0));
    }
    return double(black) / (scale * scale);
}

struct AreaCase {
    const char* Name;
    const char* Text;
    std::optional<std::string> Face;
    int Length;
    int Size;
    int Position;
    bool Hole;
};

class WoodArea : public CutPatternTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(WoodArea, IsTheOvalLessTheCutsInsideIt)
{
    const AreaCase c = GetParam();
    Pattern(c.Text, c.Face, c.Length, c.Size, c.Position);
    const std::optional<TRect> hole = c.Hole ? std::optional<TRect>(TRect{25, 112, 82, 169}) : std::nullopt;
    const TPatternOutlines outlines = ReadPatternOutlines(shape);

    const TCutPattern cut(outlines, hole);

    // Each outline may move by the flattening tolerance and each raster
    // pixel along it by half its width.
    double outlineLength = outlines.Oval.length() + (hole ? HoleOutline(*hole).length() : 0);
    for (const TStrokedPath& letters : outlines.Letters)
        outlineLength += letters.Path.length();
    const double slack = outlineLength * (FlatteningTolerance + 0.5 / 4);
    const double expected = RasterWoodArea(outlines, shape.size(), hole);
    EXPECT_NEAR(cut.WoodArea(), expected, slack);
    // The letters took away far more than the slack: the check can fail.
    const double oval = RasterWoodArea({outlines.Oval, {}}, shape.size(), std::nullopt);
    EXPECT_GT(oval - expected, 4 * slack);
}

INSTANTIATE_TEST_SUITE_P(Patterns, WoodArea,
    ::testing::Values(AreaCase{"StoredPatternWithHole", "NAME", std::nullopt, 624, 125, 0, true},
        AreaCase{"SolidFaceWithCounters", "Bob", "DejaVu Sans", 624, 125, 0, false},
        // Letters pushed over the rim: only what lies inside the oval is cut.
        AreaCase{"LettersOverTheRim", "WWWWW", "DejaVu Sans", 400, 200, 200, false},
        AreaCase{"LongName", "Maximiliana", "DejaVu Sans", 960, 150, 0, true}),
    [](const auto& info) { return std::string(info.param.Name); });


// ---- Letters too close to the rim or the hole -----------------------------

constexpr TRect printedHole{25, 112, 82, 169};
// The least wood a saw leaves standing: 0.6 mm, in pattern pixels.
constexpr double minimumWall = 0.6 / 25.4 * 192;

int Count(const std::vector<TLetterCrossing>& crossings, TLetterCrossing::TEdge edge)
{
    return int(std::count_if(
        crossings.begin(), crossings.end(), [edge](const TLetterCrossing& c) { return c.Edge == edge; }));
}

TEST_F(CutPatternTest, TheStoredPatternLeavesTooLittleWoodBetweenTheHoleAndItsN)
{
    const TPatternOutlines outlines = ReadPatternOutlines(Pattern("NAME"));
    EXPECT_TRUE(LetterCrossings(outlines, printedHole, {}).empty()) << "nothing crosses";

    const std::vector<TLetterCrossing> thin = LetterCrossings(outlines, printedHole, {minimumWall, minimumWall});
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_EQ(thin[0].Edge, TLetterCrossing::TEdge::Hole);
    // Inside the hole's right side (x 82), level with the N's left stem.
    EXPECT_GT(thin[0].Where.left(), 70);
    EXPECT_LE(thin[0].Where.right(), 82);
    EXPECT_GT(thin[0].Where.top(), 112);
    EXPECT_LT(thin[0].Where.bottom(), 169);
    // Without the hole, the name keeps its wall to the rim.
    EXPECT_TRUE(LetterCrossings(outlines, std::nullopt, {minimumWall, minimumWall}).empty());
}

TEST_F(CutPatternTest, ALongNameAtTheStoredSizeRunsOverTheRimAtBothEnds)
{
    const std::vector<TLetterCrossing> crossings =
        LetterCrossings(ReadPatternOutlines(Pattern("Christopher")), printedHole, {});
    EXPECT_GE(Count(crossings, TLetterCrossing::TEdge::Rim), 1);
    QRectF over;
    for (const TLetterCrossing& c : crossings)
        if (c.Edge == TLetterCrossing::TEdge::Rim)
            over |= c.Where;
    EXPECT_LT(over.left(), 50) << "the C";
    EXPECT_GT(over.right(), 574) << "the r";
}

TEST_F(CutPatternTest, FittingFindsTheLargestSizeThatKeepsTheWallAndPutsTheSizeBack)
{
    TKcShapeControl& pattern = Pattern("Christopher");
    const auto setSize = [&](int points) { SetPatternTextSize(pattern, points); };
    const auto crossingsAt = [&](int points) {
        setSize(points);
        return LetterCrossings(ReadPatternOutlines(pattern), printedHole, {minimumWall, minimumWall});
    };
    const int fitted = FitLetterSize(pattern, setSize, 125, 55, 300, printedHole, {minimumWall, minimumWall});
    EXPECT_EQ(pattern.Caption().Font().Size(), 125) << "the size it had";
    ASSERT_GT(fitted, 55);
    EXPECT_LT(fitted, 125);
    EXPECT_TRUE(crossingsAt(fitted).empty());
    EXPECT_FALSE(crossingsAt(fitted + 1).empty()) << "one point larger no longer fits";

    // A short name fits at a larger size than a long one.
    TKcShapeControl& shortName = Pattern("Al");
    const auto setShort = [&](int points) { SetPatternTextSize(shortName, points); };
    EXPECT_GT(FitLetterSize(shortName, setShort, 125, 55, 300, printedHole, {minimumWall, minimumWall}), fitted);
}

// A name with a space that fits no oval on one line is fitted on two,
// broken at the space that leaves the two lines most alike in width; the
// pattern itself is left as it was, on one line.
struct LinesFitCase {
    const char* Name;
    const char* Text;
    const char* Face;
    std::size_t LineBreak; // 0: one line
    bool Fits;
};

class FitOnLines : public ::testing::TestWithParam<LinesFitCase> {};

TEST_P(FitOnLines, BreaksOnlyANameThatFitsNoOvalOnOneLine)
{
    const LinesFitCase& c = GetParam();
    TKcBaseShape pattern;
    LoadPatternView(pattern);
    TPatternSettings settings = StoredPatternSettings();
    settings.Text = c.Text;
    settings.FontFamily = c.Face;
    ApplyPatternSettings(pattern, settings);

    const TFittedText fitted = FittedText(pattern, settings.Cutting);
    EXPECT_EQ(fitted.LineBreak, c.LineBreak);
    EXPECT_EQ(fitted.Fits(), c.Fits) << fitted.ProblemsLeft << " problems left";
    EXPECT_EQ(pattern.Caption().LineBreak(), 0u);
    EXPECT_EQ(pattern.Caption().Font().Size(), settings.TextSize);
    EXPECT_EQ(pattern.Width(), settings.OvalLength);

    // As fitted, the pattern cuts with what fitting said was left.
    settings.TextSize = fitted.TextSize;
    settings.TextPosition = fitted.TextPosition;
    settings.OvalLength = fitted.OvalLength;
    settings.LineBreak = fitted.LineBreak;
    ApplyPatternSettings(pattern, settings);
    EXPECT_EQ(pattern.Caption().LineBreak(), c.LineBreak);
    // Fitting leaves the drill to the maker: what it cannot change is not
    // counted as left.
    std::vector<TCuttingProblem> left = CutShape(pattern, PrintedHole, settings.Cutting).Problems;
    std::erase_if(left, [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::TooNarrowToDrill; });
    EXPECT_EQ(left.size(), fitted.ProblemsLeft);
}

INSTANTIATE_TEST_SUITE_P(Names, FitOnLines,
    ::testing::Values(LinesFitCase{"TwoWords", "Maximilian Alexander", "DejaVu Sans", 10, true},
        LinesFitCase{"BalancedAtTheSecondSpace", "Anna Maria Josephine", "DejaVu Sans", 10, true},
        LinesFitCase{"BalancedAtTheFirstSpace", "Konstantinopoulos Li Mei", "DejaVu Sans", 17, true},
        // Two lines leave fewer problems than one, though some.
        LinesFitCase{"NotOnTwoLinesEither", "Alexander Hamilton", "Liberation Sans", 9, false},
        LinesFitCase{"OneWord", "Wolfeschlegelsteinhausen", "DejaVu Sans", 0, false},
        LinesFitCase{"FitsOnOneLine", "Bob Ray", "DejaVu Sans", 0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

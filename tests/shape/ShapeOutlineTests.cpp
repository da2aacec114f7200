/*
 * Checks the outline points a shape gets and the canvas calls and pixels that come from them.
 * ComputeShapeOutline fills a point list that starts with two corners of the shadow box and two of
 * the drawn box; DrawShape then places that list on a canvas. The ShapeDrawing fixture runs the
 * two in that order with the same bevel and shadow, so a test must change those settings before it
 * draws. A recorder on the bitmap's canvas keeps the calls with their pen and brush for exact
 * comparison, and the bitmap itself serves for pixel checks.
 */
#include "ImageAssertions.h"

#include "KcShadow.h"
#include "KcSimpleBevel.h"
#include "KcTeeth.h"
#include "ShapeOutline.h"

#include "Bitmap.h"
#include "CanvasRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// GoogleTest finds this by the type of its argument, which is why it stands outside the unnamed
// namespace. Failed list comparisons then show coordinates.
static void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

using Op = TCanvasOperation;
using Ops = std::vector<TCanvasOperation>;
using Args = std::vector<int>;

// Copies the points out, so two lists can be compared with == and a copy taken before DrawShape
// stays as it was.
std::vector<TPoint> AllPoints(const TKcPointList& list)
{
    std::vector<TPoint> points;
    for (int i = 0; i < list.Count(); ++i)
        points.push_back(list.Point(i));
    return points;
}

// A white bitmap whose canvas records every call, plus the settings a
// shape control would pass: default bevel, default (solid white) brush.
// The shadow starts switched off, the pattern's own setting.
class ShapeDrawing : public ::testing::Test {
protected:
    ShapeDrawing() { shadow.SetStyle(hssNone); }

    // Replaces the bitmap, and with it what was drawn so far, but leaves earlier entries in the
    // recorder. A test calls it before ComputeAndDraw when it wants a canvas larger than the
    // rectangle needs.
    void Record(int width, int height)
    {
        bitmap = std::make_unique<TBitmap>(width, height);
        bitmap->Canvas().SetRecorder(&recorder);
    }

    // Computes the outline for Rect's size and draws it at Rect, as the
    // shape control does on each paint.
    void ComputeAndDraw(const TRect& rect, TKcShapeType shape = stEllipse, bool square = false,
        const TKcTeeth* teeth = nullptr, TColor brushBackColor = clWhite)
    {
        // The outline is computed at the origin whatever corner rect has, so DrawShape must do the
        // moving: {30, 40, 654, 321} is passed here as {0, 0, 624, 281}.
        ComputeShapeOutline({0, 0, rect.Width(), rect.Height()}, shape, teeth, square, 0, &bevel, &shadow, points);
        // A bitmap made earlier by the test is kept. Otherwise the new one starts at (0, 0) and
        // reaches just to rect's right and bottom edges.
        if (!bitmap)
            Record(rect.Right, rect.Bottom);
        DrawShape(rect, bitmap->Canvas(), shape, teeth, &points, square, brush, 0, bevel, &shadow, nullptr, clWhite,
            brushBackColor);
    }

    int NonWhiteInside(const TRect& rect)
    {
        // Right and Bottom lie one past the last pixel, so QRect gets a width and height; its
        // two-point constructor would count the end point in.
        return InkPixels(bitmap->Image(), QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    }

    TKcSimpleBevel bevel;
    TKcShadow shadow;
    TBrush brush;
    TKcPointList points;
    // Declared before the bitmap, so it is destroyed after the canvas that holds a pointer to it.
    CanvasRecorder recorder;
    std::unique_ptr<TBitmap> bitmap;
};

// ---- Every shape type has an outline of its own --------------------------

// Which way a shape's weight leans within its rectangle.
enum class Lean { Even, Top, Bottom, Left, Right };

// What tells one shape from another: how much of its rectangle it covers,
// and which way its weight leans.
struct ShapeFootprint {
    double Covered = 0;
    Lean Vertical = Lean::Even;
    Lean Horizontal = Lean::Even;
};

// A quarter with this many times the ink of the opposite one outweighs it.
constexpr double kHeavier = 1.3;

// Both comparisons are strict, and a pair that passes neither is Even. With 140 against 100 the
// first wins, as 140 > 130; with 120 against 100 neither does. Two empty strips also give Even.
Lean Heavier(int first, int second, Lean firstLean, Lean secondLean)
{
    if (first > kHeavier * second)
        return firstLean;
    if (second > kHeavier * first)
        return secondLean;
    return Lean::Even;
}

// Draws the shape once on a bitmap of its own and measures the picture, so the result depends on
// both the outline and the drawing. The shape is filled in yellow because a white fill could not
// be told from the paper.
ShapeFootprint FootprintOf(TKcShapeType shape)
{
    TKcSimpleBevel bevel;
    TKcShadow shadow;
    // A shadow would add ink below and to the right, raising the share and tilting both leans.
    shadow.SetStyle(hssNone);
    TBrush brush;
    brush.SetColor(clYellow);
    TKcPointList points;
    // The rectangle sits at the origin, so the same one serves for computing and for drawing. The
    // strips measured below are written out for 120 x 80 and must change with it.
    const TRect rect{0, 0, 120, 80};
    // Round corners that a rectangle would not have.
    constexpr TKcPercent roundPercent = 30;
    ComputeShapeOutline(rect, shape, nullptr, false, roundPercent, &bevel, &shadow, points);
    TBitmap bitmap(rect.Width(), rect.Height());
    DrawShape(rect, bitmap.Canvas(), shape, nullptr, &points, false, brush, roundPercent, bevel, &shadow, nullptr,
        clWhite, clWhite);
    const QImage& image = bitmap.Image();
    ShapeFootprint footprint;
    // Share of the 9600 pixels in the rectangle; the cast keeps the division from being done in
    // integers.
    footprint.Covered = double(InkPixels(image)) / (rect.Width() * rect.Height());
    // Compares the top 20 rows with the bottom 20 and leaves out the middle half. A triangle with
    // its point at the top has 1/16 of its area in the top quarter and 7/16 in the bottom one,
    // well past the factor of 1.3.
    footprint.Vertical = Heavier(InkPixels(image, QRect(0, 0, 120, 20)), InkPixels(image, QRect(0, 60, 120, 20)),
        Lean::Top, Lean::Bottom);
    // The same for the 30 leftmost and the 30 rightmost columns.
    footprint.Horizontal = Heavier(InkPixels(image, QRect(0, 0, 30, 80)), InkPixels(image, QRect(90, 0, 30, 80)),
        Lean::Left, Lean::Right);
    return footprint;
}

struct ShapeTypeCase {
    TKcShapeType Shape;
    // Shares of the rectangle from 0 to 1; both limits are themselves allowed.
    double CoveredAtLeast, CoveredAtMost;
    Lean Vertical, Horizontal;
};

// Lies in the same unnamed namespace as its type, where GoogleTest's lookup finds it.
void PrintTo(const ShapeTypeCase& c, std::ostream* os) { *os << "shape type " << int(c.Shape); }

class EveryShapeTypeHasItsOwnOutline : public ::testing::TestWithParam<ShapeTypeCase> {};

// Each row is what the shape is: an arrow's head is narrower than its
// shaft's quarter, a comb's back outweighs its teeth, a star stands on two
// points. Two types swapped anywhere fail two rows.
TEST_P(EveryShapeTypeHasItsOwnOutline, CoversItsShareAndLeansItsWay)
{
    const ShapeTypeCase& c = GetParam();
    const ShapeFootprint footprint = FootprintOf(c.Shape);
    EXPECT_GE(footprint.Covered, c.CoveredAtLeast);
    EXPECT_LE(footprint.Covered, c.CoveredAtMost);
    EXPECT_EQ(footprint.Vertical, c.Vertical);
    EXPECT_EQ(footprint.Horizontal, c.Horizontal);
}

// This is pi / 4. With the margin of 0.02 on either side, the ellipse in 120 x 80 must cover
// between 7348 and 7731 of the 9600 pixels.
constexpr double quarterCircleShare = 0.7853981634; // an ellipse in its box

// Five types share the range around one half, stDiamond and the four stDirect ones, so there the
// leans alone tell them apart. A new row needs a range or a pair of leans that no other row would
// also meet.
INSTANTIATE_TEST_SUITE_P(Types, EveryShapeTypeHasItsOwnOutline,
    ::testing::Values(ShapeTypeCase{stEllipse, quarterCircleShare - 0.02, quarterCircleShare + 0.02, Lean::Even, Lean::Even},
        ShapeTypeCase{stRectangle, 0.995, 1.0, Lean::Even, Lean::Even},
        ShapeTypeCase{stRoundRect, 0.95, 0.995, Lean::Even, Lean::Even},
        ShapeTypeCase{stDirectUp, 0.47, 0.53, Lean::Bottom, Lean::Even},
        ShapeTypeCase{stDirectRight, 0.47, 0.53, Lean::Even, Lean::Left},
        ShapeTypeCase{stDirectDown, 0.47, 0.53, Lean::Top, Lean::Even},
        ShapeTypeCase{stDirectLeft, 0.47, 0.53, Lean::Even, Lean::Right},
        ShapeTypeCase{stDiamond, 0.47, 0.53, Lean::Even, Lean::Even},
        ShapeTypeCase{stComb, 0.6, 0.85, Lean::Top, Lean::Even},
        ShapeTypeCase{stOctagon, 0.8, 0.95, Lean::Even, Lean::Even},
        ShapeTypeCase{stStar, 0.25, 0.35, Lean::Bottom, Lean::Even}),
    [](const auto& info) { return "Type" + std::to_string(int(info.param.Shape)); });

} // namespace

// ---- ComputeShapeOutline -------------------------------------------------

struct OutlineCase {
    const char* name;
    int width, height;
    int bevelWidth; // -1: no bevel object
    int shadowDepth; // 0: shadow style hssNone
    bool square;
    bool teeth;
    // Left-top and right-bottom of the shadow box, then the same two corners of the drawn box.
    // Without a shadow the first pair is the full rectangle, or the centred square when square is
    // set.
    std::vector<TPoint> firstFour;
};

static void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

// Needs neither canvas nor brush, so it does without the ShapeDrawing fixture.
class OutlinePoints : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlinePoints, ShadowBoxThenDrawnBoxCorners)
{
    const OutlineCase& c = GetParam();
    TKcSimpleBevel bevel;
    // The cast would turn -1 into 255. In that case the bevel keeps its default width and a null
    // pointer is passed below.
    if (c.bevelWidth >= 0)
        bevel.SetWidth(std::uint8_t(c.bevelWidth));
    TKcShadow shadow;
    shadow.SetDepth(std::uint8_t(c.shadowDepth));
    if (c.shadowDepth == 0) {
        // A depth set but switched off must count as no shadow.
        shadow.SetDepth(9);
        shadow.SetStyle(hssNone);
    }
    TKcTeeth teeth;
    TKcPointList points;
    points.AddPoint(11, 11); // stale content must go

    ComputeShapeOutline({0, 0, c.width, c.height}, stEllipse, c.teeth ? &teeth : nullptr, c.square, 0,
        c.bevelWidth >= 0 ? &bevel : nullptr, &shadow, points);

    std::vector<TPoint> actual = AllPoints(points);
    // Teeth may append points of their own, so there just a lower bound is asked for. Both checks
    // are ASSERTs because the resize below would otherwise fill a short list up to four points and
    // blur the failure.
    if (c.teeth) {
        ASSERT_GE(actual.size(), 4u);
    } else {
        ASSERT_EQ(actual.size(), 4u);
    }
    // Cuts off what follows the two boxes, so cases with teeth compare like the others.
    actual.resize(4);
    EXPECT_EQ(actual, c.firstFour);
}

// A bevel of width W moves the drawn box in by W div 2 at the left and top and by (W - 1) div 2 at
// the right and bottom: width 6 turns {0, 0, 100, 50} into {3, 3, 98, 48}. The shadow's depth is
// taken off the left and top first. In SquareWithShadow, depth 4 leaves 96 x 56, the sides move in
// by (96 - 56) div 2 = 20 to 24 and 80, and width 3 then takes one from each side.
INSTANTIATE_TEST_SUITE_P(Ellipse, OutlinePoints,
    ::testing::Values(
        OutlineCase{"DefaultBevel", 624, 281, 2, 0, false, false, {{0, 0}, {624, 281}, {1, 1}, {624, 281}}},
        OutlineCase{"Width1", 624, 281, 1, 0, false, false, {{0, 0}, {624, 281}, {0, 0}, {624, 281}}},
        OutlineCase{"Width3", 624, 281, 3, 0, false, false, {{0, 0}, {624, 281}, {1, 1}, {623, 280}}},
        OutlineCase{"Width0", 624, 281, 0, 0, false, false, {{0, 0}, {624, 281}, {0, 0}, {624, 281}}},
        OutlineCase{"Width6", 100, 50, 6, 0, false, false, {{0, 0}, {100, 50}, {3, 3}, {98, 48}}},
        OutlineCase{"NoBevelMeansWidth1", 100, 50, -1, 0, false, false, {{0, 0}, {100, 50}, {0, 0}, {100, 50}}},
        OutlineCase{"Shadow6", 624, 281, 2, 6, false, false, {{6, 6}, {624, 281}, {7, 7}, {624, 281}}},
        OutlineCase{"SquareWide", 624, 281, 2, 0, true, false, {{171, 0}, {453, 281}, {172, 1}, {453, 281}}},
        OutlineCase{"SquareTall", 281, 624, 2, 0, true, false, {{0, 171}, {281, 453}, {1, 172}, {281, 453}}},
        OutlineCase{"SquareWithShadow", 100, 60, 3, 4, true, false, {{24, 4}, {80, 60}, {25, 5}, {79, 59}}},
        OutlineCase{"TeethForceWidth1", 100, 50, 6, 0, false, true, {{0, 0}, {100, 50}, {0, 0}, {100, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both rectangles measure 624 x 281, so just the size may count. The drawing tests build on this
// when they compute at the origin and draw elsewhere. The null shadow stands for having none.
TEST(ShapeOutline, ComputeIsRelativeToTheRectanglesCorner)
{
    TKcSimpleBevel bevel;
    TKcPointList atOrigin, moved;
    ComputeShapeOutline({0, 0, 624, 281}, stEllipse, nullptr, false, 0, &bevel, nullptr, atOrigin);
    ComputeShapeOutline({30, 40, 654, 321}, stEllipse, nullptr, false, 0, &bevel, nullptr, moved);
    EXPECT_EQ(AllPoints(moved), AllPoints(atOrigin));
}

// ---- DrawShape: ellipse, the pattern's shape ---------------------------

TEST_F(ShapeDrawing, DefaultEllipseIsOneEllipseCallWithBlackTwoPixelPenAndWhiteBrush)
{
    ComputeAndDraw({0, 0, 624, 281});

    EXPECT_EQ(AllPoints(points), (std::vector<TPoint>{{0, 0}, {624, 281}, {1, 1}, {624, 281}}));
    // An ASSERT, since the next line indexes the recorded calls and would read past the end of an
    // empty list.
    ASSERT_EQ(recorder.Operations(), Ops{Op::Ellipse});
    const CanvasCall& call = recorder.Calls[0];
    // These are the list's third and fourth points. Width 2 gives 2 div 2 = 1 at the left and top
    // and (2 - 1) div 2 = 0 at the right and bottom.
    EXPECT_EQ(call.Args, (Args{1, 1, 624, 281}));
    EXPECT_EQ(call.PenStyle, psSolid);
    EXPECT_EQ(call.PenColor, clBlack);
    EXPECT_EQ(call.PenWidth, 2);
    EXPECT_EQ(call.PenMode, pmCopy);
    EXPECT_EQ(call.BrushStyle, bsSolid);
    EXPECT_EQ(call.BrushColor, clWhite);
    EXPECT_FALSE(call.BrushHasBitmap);
}

// Looks at the middle column, 312 of 624, where row 1 is the top of the drawn box and so lies
// under the pen. As the paper is white too, the centre shows that the pen keeps to the rim, not
// that the fill took place.
TEST_F(ShapeDrawing, DefaultEllipsePixelsHaveBlackRimAndWhiteInside)
{
    ComputeAndDraw({0, 0, 624, 281});
    const QImage& image = bitmap->Image();
    EXPECT_TRUE(PixelIs(image, 312, 1, Qt::black, "ellipse-top-rim"));
    EXPECT_TRUE(PixelIs(image, 312, 140, Qt::white, "ellipse-centre"));
    EXPECT_TRUE(PixelIs(image, 2, 2, Qt::white, "ellipse-outside-corner"));
}

struct BevelWidthCase {
    int width;
    TKcSimpleBevelStyle style;
    // Left, top, right and bottom as the Ellipse call should receive them.
    Args box;
    TPenStyle penStyle;
};

// Uses WithParamInterface because ShapeDrawing already derives from Test; TestWithParam would
// bring in a second Test base and make its members ambiguous.
class BevelWidths : public ShapeDrawing, public ::testing::WithParamInterface<BevelWidthCase> {};

// The pen grows inward: h1 = W div 2 on the left/top, h2 = (W-1) div 2 on
// the right/bottom; width 0 fills without outline and never draws edges.
TEST_P(BevelWidths, EllipseBoxAndPenFollowTheWidth)
{
    const BevelWidthCase& c = GetParam();
    bevel.SetWidth(std::uint8_t(c.width));
    bevel.SetStyle(c.style);

    ComputeAndDraw({0, 0, 624, 281});

    ASSERT_EQ(recorder.Operations(), Ops{Op::Ellipse});
    const CanvasCall& call = recorder.Calls[0];
    EXPECT_EQ(call.Args, c.box);
    EXPECT_EQ(call.PenStyle, c.penStyle);
    // A clear pen paints nothing, so its width is left open.
    if (c.penStyle != psClear) {
        EXPECT_EQ(call.PenWidth, c.width);
    }
    EXPECT_EQ(call.BrushStyle, bsSolid);
    EXPECT_EQ(call.BrushColor, clWhite);
}

// Width 3 moves all four sides in by one, as 3 div 2 and 2 div 2 are both 1. The last two rows
// give width 0 an edged style: the test expects one Ellipse and nothing after it, so no arcs may
// follow.
INSTANTIATE_TEST_SUITE_P(Ellipse624x281, BevelWidths,
    ::testing::Values(BevelWidthCase{1, sbNormal, {0, 0, 624, 281}, psSolid},
        BevelWidthCase{2, sbNormal, {1, 1, 624, 281}, psSolid}, BevelWidthCase{3, sbNormal, {1, 1, 623, 280}, psSolid},
        BevelWidthCase{0, sbNormal, {0, 0, 624, 281}, psClear},
        BevelWidthCase{0, sbInset, {0, 0, 624, 281}, psClear},
        BevelWidthCase{0, sbOffset, {0, 0, 624, 281}, psClear}));

TEST_F(ShapeDrawing, DefaultShadowDrawsShadowEllipseThenShapeMovedUpLeft)
{
    shadow.SetStyle(hssSolid); // the default depth 6 and colour clBtnShadow

    ComputeAndDraw({0, 0, 624, 281});

    ASSERT_EQ(recorder.Operations(), (Ops{Op::Ellipse, Op::Ellipse}));
    const CanvasCall& shade = recorder.Calls[0];
    // Depth 6 moves the shadow's left and top in, while its right and bottom stay on the
    // rectangle's edge.
    EXPECT_EQ(shade.Args, (Args{6, 6, 624, 281}));
    EXPECT_EQ(shade.PenStyle, psClear);
    EXPECT_EQ(shade.BrushStyle, bsSolid);
    EXPECT_EQ(shade.BrushColor, clBtnShadow);
    EXPECT_FALSE(shade.BrushHasBitmap);

    const CanvasCall& shape = recorder.Calls[1];
    // The list holds this box as {7, 7, 624, 281}, inside the shadow box; drawing moves it up and
    // left by the depth of 6, which gives {1, 1, 618, 275}.
    EXPECT_EQ(shape.Args, (Args{1, 1, 618, 275}));
    EXPECT_EQ(shape.PenStyle, psSolid);
    EXPECT_EQ(shape.PenColor, clBlack);
    EXPECT_EQ(shape.PenWidth, 2);
    EXPECT_EQ(shape.PenMode, pmCopy);
    EXPECT_EQ(shape.BrushStyle, bsSolid);
    EXPECT_EQ(shape.BrushColor, clWhite);

    // The shadow stays visible below and right of the shape.
    const QImage& image = bitmap->Image();
    // Row 278 lies between the bottom of the shape's box at 275 and that of the shadow's at 281.
    EXPECT_TRUE(PixelIs(image, 312, 278, ToQColor(clBtnShadow), "shadow-below"));
}

TEST_F(ShapeDrawing, TracingShadowUsesCheckerPatternWithMaskModeButShapeDrawsInCopyMode)
{
    shadow.SetStyle(hssTracing);

    ComputeAndDraw({0, 0, 624, 281});

    ASSERT_EQ(recorder.Operations(), (Ops{Op::Ellipse, Op::Ellipse}));
    const CanvasCall& shade = recorder.Calls[0];
    EXPECT_EQ(shade.Args, (Args{6, 6, 624, 281}));
    EXPECT_EQ(shade.PenStyle, psClear);
    EXPECT_TRUE(shade.BrushHasBitmap);
    // The recorder notes the pen's mode at the moment of the call, so the shadow's mode and the
    // shape's can be checked separately.
    EXPECT_EQ(shade.PenMode, pmMask);

    const CanvasCall& shape = recorder.Calls[1];
    EXPECT_EQ(shape.Args, (Args{1, 1, 618, 275}));
    // The mode must be back to copy by now, or the shape's colours would be combined with the
    // shadow already on the canvas.
    EXPECT_EQ(shape.PenMode, pmCopy);
    EXPECT_FALSE(shape.BrushHasBitmap);
    EXPECT_EQ(shape.BrushColor, clWhite);

    // Below the shape only the shadow shows: a one-pixel checkerboard.
    const QImage& image = bitmap->Image();
    const QRgb grey = ToQColor(clBtnShadow).rgb();
    // Saved before the loop, so the failure messages in it can name the picture.
    const QString path = SaveForInspection(image, QStringLiteral("tracing-shadow"));
    for (int x = 300; x < 304; ++x) {
        const QRgb a = image.pixel(x, 278), b = image.pixel(x + 1, 278), below = image.pixel(x, 279);
        // Of two neighbours one is grey and the other white. Either may come first, so the test
        // does not fix where the pattern starts.
        EXPECT_TRUE((a == grey && IsWhite(b)) || (IsWhite(a) && b == grey)) << "x " << x << "; " << path.toStdString();
        // The pixel below matches the right-hand neighbour, hence differs from the one above it;
        // this rules out vertical stripes.
        EXPECT_EQ(below, b) << "x " << x << "; " << path.toStdString();
    }
}

// The two sides move in by (624 - 281) div 2 = 171, to 171 and 453, and the two-pixel pen adds one
// at the left and top. As 343 is odd, the box before the pen is 282 wide and 281 high.
TEST_F(ShapeDrawing, SquareOnWideRectangleIsCentredCircleBox)
{
    ComputeAndDraw({0, 0, 624, 281}, stEllipse, true);

    ASSERT_EQ(recorder.Operations(), Ops{Op::Ellipse});
    EXPECT_EQ(recorder.Calls[0].Args, (Args{172, 1, 453, 281}));
}

struct EdgeCase {
    TKcSimpleBevelStyle style;
    // The first colour belongs to the upper-left arc, the second to the lower-right one.
    TColor first, second;
};

class EllipseEdges : public ShapeDrawing, public ::testing::WithParamInterface<EdgeCase> {};

// The outline takes the brush colour; the upper-left half arc runs
// counter-clockwise from (E.Right, E.Top) to (E.Left, E.Bottom), the
// lower-right one back.
TEST_P(EllipseEdges, OutlineInBrushColourThenTwoHalfArcsOverTheSameBox)
{
    const EdgeCase& c = GetParam();
    bevel.SetStyle(c.style);
    brush.SetColor(clYellow);

    ComputeAndDraw({0, 0, 57, 57});

    ASSERT_EQ(recorder.Operations(), (Ops{Op::Ellipse, Op::Arc, Op::Arc}));
    const CanvasCall& shape = recorder.Calls[0];
    EXPECT_EQ(shape.Args, (Args{1, 1, 57, 57}));
    EXPECT_EQ(shape.PenColor, clYellow);
    EXPECT_EQ(shape.PenWidth, 2);
    EXPECT_EQ(shape.BrushColor, clYellow);

    const CanvasCall& upper = recorder.Calls[1];
    // An Arc call is recorded as eight numbers: the box {1, 1, 57, 57}, the start point (57, 1)
    // and the end point (1, 57).
    EXPECT_EQ(upper.Args, (Args{1, 1, 57, 57, 57, 1, 1, 57}));
    EXPECT_EQ(upper.PenColor, c.first);
    EXPECT_EQ(upper.PenStyle, psSolid);
    EXPECT_EQ(upper.PenWidth, 2);
    EXPECT_EQ(upper.PenMode, pmCopy);

    const CanvasCall& lower = recorder.Calls[2];
    // Same box with start and end exchanged, so the two arcs together go once round the ellipse.
    EXPECT_EQ(lower.Args, (Args{1, 1, 57, 57, 1, 57, 57, 1}));
    EXPECT_EQ(lower.PenColor, c.second);
    EXPECT_EQ(lower.PenStyle, psSolid);
    EXPECT_EQ(lower.PenWidth, 2);
}

// Inset has the dark colour at the upper left and Offset the light one, so exchanged colours fail
// both rows.
INSTANTIATE_TEST_SUITE_P(Styles, EllipseEdges,
    ::testing::Values(EdgeCase{sbInset, clBtnShadow, clBtnHighlight}, EdgeCase{sbOffset, clBtnHighlight, clBtnShadow}));

// With depth 4 the list holds the drawn box as {5, 5, 57, 57}. Drawing moves it to {1, 1, 53, 53},
// and the arcs must use that moved box for their own corners and for their start and end points.
TEST_F(ShapeDrawing, InsetEdgesWithShadowFollowTheMovedShape)
{
    bevel.SetStyle(sbInset);
    shadow.SetStyle(hssSolid);
    shadow.SetDepth(4);

    ComputeAndDraw({0, 0, 57, 57});

    ASSERT_EQ(recorder.Operations(), (Ops{Op::Ellipse, Op::Ellipse, Op::Arc, Op::Arc}));
    EXPECT_EQ(recorder.Calls[0].Args, (Args{4, 4, 57, 57}));
    EXPECT_EQ(recorder.Calls[1].Args, (Args{1, 1, 53, 53}));
    EXPECT_EQ(recorder.Calls[2].Args, (Args{1, 1, 53, 53, 53, 1, 1, 53}));
    EXPECT_EQ(recorder.Calls[3].Args, (Args{1, 1, 53, 53, 1, 53, 53, 1}));
}

// ---- DrawShape: rectangle ----------------------------------------------

struct RectangleEdgeCase {
    const char* name;
    TKcSimpleBevelStyle style;
    int width;
    int shadowDepth;
    Args shape;
    // Corner points as x, y pairs: lower left, upper left, upper right.
    Args upperLeft;
    // Upper right, lower right, lower left, one pixel inside the box's right and bottom, which lie
    // just past its last column and row.
    Args lowerRight;
    TColor first, second;
};

static void PrintTo(const RectangleEdgeCase& c, std::ostream* os) { *os << c.name; }

class RectangleEdges : public ShapeDrawing, public ::testing::WithParamInterface<RectangleEdgeCase> {};

TEST_P(RectangleEdges, TwoPolylinesInFirstAndSecondColour)
{
    const RectangleEdgeCase& c = GetParam();
    bevel.SetStyle(c.style);
    bevel.SetWidth(std::uint8_t(c.width));
    // Red and blue are set so that the expected colours show directly which of the two settings an
    // edge took.
    bevel.SetLightColor(clRed);
    bevel.SetShadowColor(clBlue);
    if (c.shadowDepth > 0) {
        shadow.SetStyle(hssSolid);
        shadow.SetDepth(std::uint8_t(c.shadowDepth));
    }

    ComputeAndDraw({0, 0, 100, 60}, stRectangle);

    Ops expected{Op::Rectangle, Op::Polyline, Op::Polyline};
    // The shadow is a rectangle of its own drawn ahead of the shape, which shifts the shape and
    // its edges one place down in the list of calls.
    if (c.shadowDepth > 0)
        expected.insert(expected.begin(), Op::Rectangle);
    ASSERT_EQ(recorder.Operations(), expected);
    const size_t first = c.shadowDepth > 0 ? 1 : 0;
    EXPECT_EQ(recorder.Calls[first].Args, c.shape);
    const CanvasCall& upper = recorder.Calls[first + 1];
    const CanvasCall& lower = recorder.Calls[first + 2];
    EXPECT_EQ(upper.Args, c.upperLeft);
    EXPECT_EQ(upper.PenColor, c.first);
    EXPECT_EQ(upper.PenWidth, c.width);
    EXPECT_EQ(upper.PenStyle, psSolid);
    EXPECT_EQ(lower.Args, c.lowerRight);
    EXPECT_EQ(lower.PenColor, c.second);
    EXPECT_EQ(lower.PenWidth, c.width);
}

// With width 3 the box is {1, 1, 99, 59}, so the lower-right line runs along 98 and 58. With depth
// 4 and width 2 it is {1, 1, 96, 56}, and the line runs along 95 and 55. Inset keeps the geometry
// of Offset and swaps the colours.
INSTANTIATE_TEST_SUITE_P(Rectangle100x60, RectangleEdges,
    ::testing::Values(
        RectangleEdgeCase{"Offset", sbOffset, 2, 0, {1, 1, 100, 60}, {1, 60, 1, 1, 100, 1}, {99, 1, 99, 59, 1, 59},
            clRed, clBlue},
        RectangleEdgeCase{"Inset", sbInset, 2, 0, {1, 1, 100, 60}, {1, 60, 1, 1, 100, 1}, {99, 1, 99, 59, 1, 59},
            clBlue, clRed},
        RectangleEdgeCase{"OffsetWidth3", sbOffset, 3, 0, {1, 1, 99, 59}, {1, 59, 1, 1, 99, 1}, {98, 1, 98, 58, 1, 58},
            clRed, clBlue},
        RectangleEdgeCase{"OffsetWithShadow", sbOffset, 2, 4, {1, 1, 96, 56}, {1, 56, 1, 1, 96, 1},
            {95, 1, 95, 55, 1, 55}, clRed, clBlue}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- DrawShape: placement and the caller's point list ------------------

struct PlacementCase {
    const char* name;
    TRect rect;
    int shadowDepth;
    TKcSimpleBevelStyle style;
};

static void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// Guards that a drawing leaves the caller's list as it found it. A list left shifted would put the
// next drawing made from it in another place.
class PointListRestored : public ShapeDrawing, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PointListRestored, PointListHoldsExactlyWhatItHeldBefore)
{
    const PlacementCase& c = GetParam();
    bevel.SetStyle(c.style);
    if (c.shadowDepth > 0) {
        shadow.SetStyle(hssSolid);
        shadow.SetDepth(std::uint8_t(c.shadowDepth));
    }
    // Computed here rather than through ComputeAndDraw, so the list can be copied before DrawShape
    // gets it.
    ComputeShapeOutline({0, 0, c.rect.Width(), c.rect.Height()}, stEllipse, nullptr, false, 0, &bevel, &shadow,
        points);
    const std::vector<TPoint> before = AllPoints(points);
    Record(700, 400);

    DrawShape(c.rect, bitmap->Canvas(), stEllipse, nullptr, &points, false, brush, 0, bevel, &shadow, nullptr,
        clWhite, clWhite);

    EXPECT_EQ(AllPoints(points), before);
    // Without this check, a DrawShape that returned at once would pass, as it leaves the list
    // alone too.
    EXPECT_FALSE(recorder.Calls.empty());
}

// The cases cover a moved origin, the shadow's extra shift, the arcs of an edged style, and a
// rectangle that begins left of and above the bitmap.
INSTANTIATE_TEST_SUITE_P(Rects, PointListRestored,
    ::testing::Values(PlacementCase{"Moved", {30, 40, 654, 321}, 0, sbNormal},
        PlacementCase{"MovedWithShadow", {30, 40, 654, 321}, 6, sbNormal},
        PlacementCase{"MovedWithShadowAndEdges", {17, 3, 80, 50}, 5, sbOffset},
        PlacementCase{"NegativeOrigin", {-20, -15, 100, 60}, 6, sbInset}),
    [](const auto& info) { return std::string(info.param.name); });

// The list holds {6, 6, 624, 281} and {7, 7, 624, 281}. Adding the corner (30, 40) gives the
// shadow {36, 46, 654, 321}; the shape also goes back by the depth of 6, to {31, 41, 648, 315}.
TEST_F(ShapeDrawing, ShapeAwayFromOriginIsDrawnInCanvasCoordinates)
{
    shadow.SetStyle(hssSolid);
    Record(700, 400);

    ComputeAndDraw({30, 40, 654, 321});

    ASSERT_EQ(recorder.Operations(), (Ops{Op::Ellipse, Op::Ellipse}));
    EXPECT_EQ(recorder.Calls[0].Args, (Args{36, 46, 654, 321}));
    EXPECT_EQ(recorder.Calls[1].Args, (Args{31, 41, 648, 315}));
}

// Both the list and the shadow are null here. DrawShape must work the outline out from the
// rectangle and the bevel, and arrive at the box a list would have given.
TEST_F(ShapeDrawing, WithoutPointListOrShadowComputesItsOwnOutline)
{
    Record(624, 281);

    DrawShape({0, 0, 624, 281}, bitmap->Canvas(), stEllipse, nullptr, nullptr, false, brush, 0, bevel, nullptr,
        nullptr, clWhite, clWhite);

    ASSERT_EQ(recorder.Operations(), Ops{Op::Ellipse});
    EXPECT_EQ(recorder.Calls[0].Args, (Args{1, 1, 624, 281}));
    EXPECT_EQ(recorder.Calls[0].PenWidth, 2);
    const QImage& image = bitmap->Image();
    EXPECT_TRUE(PixelIs(image, 312, 1, Qt::black, "no-list-top-rim"));
}

// An outline computed inside DrawShape has to allow for the shadow as well; the boxes equal those
// of the test that passes a list.
TEST_F(ShapeDrawing, WithoutPointListTheGivenShadowStillCounts)
{
    shadow.SetStyle(hssSolid);
    Record(624, 281);

    DrawShape({0, 0, 624, 281}, bitmap->Canvas(), stEllipse, nullptr, nullptr, false, brush, 0, bevel, &shadow,
        nullptr, clWhite, clWhite);

    ASSERT_EQ(recorder.Operations(), (Ops{Op::Ellipse, Op::Ellipse}));
    EXPECT_EQ(recorder.Calls[0].Args, (Args{6, 6, 624, 281}));
    EXPECT_EQ(recorder.Calls[1].Args, (Args{1, 1, 618, 275}));
}

// ---- DrawShape: brushes -------------------------------------------------

TEST_F(ShapeDrawing, HatchedBrushSetsOpaqueBackgroundInBrushBackColourAsRgb)
{
    brush.SetColor(clRed);
    brush.SetStyle(bsDiagCross);

    ComputeAndDraw({0, 0, 100, 60}, stEllipse, false, nullptr, clBtnFace);

    // Background colour and mode come before the shape, because the gaps of a hatch are filled
    // with what is in force when the shape is drawn.
    ASSERT_EQ(recorder.Operations(), (Ops{Op::SetBkColor, Op::SetBkMode, Op::Ellipse}));
    // clBtnFace names a system colour, so the call is compared with the RGB value it stands for.
    const TColor backRgb = ColorToRGB(clBtnFace);
    EXPECT_EQ(TColor(recorder.Calls[0].Args.at(0)), backRgb);
    EXPECT_EQ(recorder.Calls[1].Args, Args{OPAQUE});
    const CanvasCall& shape = recorder.Calls[2];
    EXPECT_EQ(shape.BrushStyle, bsDiagCross);
    EXPECT_EQ(shape.BrushColor, clRed);
    EXPECT_EQ(shape.BkMode, OPAQUE);
    EXPECT_EQ(shape.BkColor, backRgb);
}

TEST_F(ShapeDrawing, HatchedBrushPaintsLinesInBrushColourOverBackColour)
{
    // Neither white nor the brush's red, so a gap left unpainted is counted under other.
    const TColor back = RGBColor(0, 200, 0);
    brush.SetColor(clRed);
    brush.SetStyle(bsHorizontal);
    bevel.SetWidth(0);

    ComputeAndDraw({0, 0, 80, 80}, stRectangle, false, nullptr, back);

    const QImage& image = bitmap->Image();
    int lines = 0, background = 0, other = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 70; ++x) {
            // Sorts the 3600 pixels of the inner 60 x 60 square into hatch line, back colour and
            // anything else.
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.rgb() == QColor(Qt::red).rgb())
                ++lines;
            else if (pixel.rgb() == ToQColor(back).rgb())
                ++background;
            else
                ++other;
        }
    const QString path = SaveForInspection(image, QStringLiteral("hatched-rectangle"));
    EXPECT_GT(lines, 0) << path.toStdString();
    // The lines are thinner than the gaps between them, so a solid red fill fails here.
    EXPECT_GT(background, lines) << path.toStdString();
    EXPECT_EQ(other, 0) << "white gaps between hatch lines; " << path.toStdString();
    // Horizontal hatching: a row is either all line or all background.
    for (int y = 10; y < 70; ++y)
        EXPECT_EQ(image.pixelColor(10, y).rgb(), image.pixelColor(69, y).rgb()) << "row " << y;
}

// ---- DrawShape: every shape type and the teeth ---------------------------

struct TypeCase {
    TKcShapeType shape;
    bool decorated; // inset edges and a solid shadow
};

class EveryShapeType : public ShapeDrawing, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(EveryShapeType, IsAcceptedAndDrawsSomethingInItsRectangle)
{
    const TypeCase& c = GetParam();
    if (c.decorated) {
        bevel.SetStyle(sbInset);
        shadow.SetStyle(hssSolid);
    }
    brush.SetColor(clYellow);
    const TRect rect{10, 10, 130, 90};
    // Leaves a margin of 10 pixels round the rectangle.
    Record(140, 100);

    ComputeAndDraw(rect, c.shape);

    // The corners of the two boxes are expected for each type, whatever points of its own follow.
    EXPECT_GE(points.Count(), 4);
    EXPECT_FALSE(recorder.Calls.empty());
    // A low bar, 200 of 9600 pixels: it shows that something was drawn, while the footprint test
    // above judges the form.
    EXPECT_GT(NonWhiteInside(rect), 200) << SaveForInspection(bitmap->Image(), QStringLiteral("shape-type")).toStdString();
}

// Counts up to KcShapeTypeCount, so a type added at the end of the enumeration is tested without a
// change here. Each comes once plain and once decorated.
std::vector<TypeCase> AllTypes()
{
    std::vector<TypeCase> cases;
    for (int type = 0; type < KcShapeTypeCount; ++type)
        for (bool decorated : {false, true})
            cases.push_back({TKcShapeType(type), decorated});
    return cases;
}

// The suffix keeps the two cases of one type apart, as test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Types, EveryShapeType, ::testing::ValuesIn(AllTypes()), [](const auto& info) {
    return "Type" + std::to_string(int(info.param.shape)) + (info.param.decorated ? "Decorated" : "Plain");
});

TEST_F(ShapeDrawing, TeethOutlineIsDrawnAsOnePolygonWithOnePixelPen)
{
    for (TKcDirection direction : {tdRight, tdDown, tdLeft, tdUp}) {
        // Adds the direction's number to a failure inside the loop.
        SCOPED_TRACE(int(direction));
        TKcTeeth teeth;
        teeth.SetDirection(direction);
        teeth.SetHeight(10);
        // One recorder serves the four rounds; without clearing it, the second round would count
        // two polygons.
        recorder.Calls.clear();
        const TRect rect{10, 10, 130, 90};
        // A fresh bitmap each round, or ink from the previous direction would count in the last
        // check.
        Record(140, 100);

        ComputeAndDraw(rect, stEllipse, false, &teeth);

        // The tooth points follow the four corner points.
        EXPECT_GT(points.Count(), 4);
        ASSERT_EQ(recorder.Count(Op::Polygon), 1);
        // W is 1 with teeth, whatever the bevel says.
        EXPECT_EQ(recorder.Named(Op::Polygon)[0].PenWidth, 1);
        EXPECT_GT(NonWhiteInside(rect), 200);
    }
}

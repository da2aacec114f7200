#include "Bitmap.h"
#include "Canvas.h"
#include "CanvasRecorder.h"
#include "FontMapping.h"
#include "ImageAssertions.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Op = TCanvasOperation;

constexpr int kWidth = 624;
constexpr int kHeight = 281;
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// Bounding box of every non-white pixel: where the ink is.
struct Ink {
    int Left = 0;
    int Top = 0;
    int Right = -1; // inclusive
    int Bottom = -1;
    int Pixels = 0;
    bool Empty() const { return Pixels == 0; }
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

Ink InkOf(const QImage& image, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    Ink ink;
    ink.Pixels = InkPixels(image, within);
    if (const QRect box = InkWithin(image, within); !box.isEmpty()) {
        ink.Left = box.left();
        ink.Top = box.top();
        ink.Right = box.right();
        ink.Bottom = box.bottom();
    }
    return ink;
}

int CountColor(const QImage& image, QColor color, QRect within)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                ++count;
    return count;
}

// Length of the run of `color` starting at (x, y) and stepping by (dx, dy).
int RunLength(const QImage& image, int x, int y, int dx, int dy, QColor color)
{
    int n = 0;
    while (image.valid(x, y) && image.pixelColor(x, y).rgb() == color.rgb()) {
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

// Colours met along a row from x0 to x1, consecutive repeats merged:
// "black, white, black" is a hollow stroke seen from the side.
std::vector<bool> InkRunsAlongRow(const QImage& image, int y, int x0, int x1)
{
    std::vector<bool> runs;
    for (int x = x0; x <= x1; ++x) {
        const bool ink = !IsWhite(image.pixel(x, y));
        if (runs.empty() || runs.back() != ink)
            runs.push_back(ink);
    }
    return runs;
}

void UseTextFont(TCanvas& canvas, int pixelHeight, const std::string& name = "Arial")
{
    canvas.Font().SetName(name);
    canvas.Font().SetHeight(-pixelHeight);
    canvas.Font().SetColor(clBlack);
    canvas.Font().SetStyle(0);
}

// ---------------------------------------------------------------------------
// Filled shapes keep their outline inside the box.

struct OutlineCase {
    int PenWidth;
    TRect Box; // as a shape control passes it for a 624 x 281 picture
};

std::ostream& operator<<(std::ostream& out, const OutlineCase& c)
{
    return out << "W" << c.PenWidth << " (" << c.Box.Left << "," << c.Box.Top << "," << c.Box.Right << ","
               << c.Box.Bottom << ")";
}

const OutlineCase kOutlineCases[] = {
    {1, {0, 0, 624, 281}},
    {2, {1, 1, 624, 281}},
    {3, {1, 1, 623, 280}},
};

enum class Shape { Ellipse, Rectangle };

// Margin 0 is the real picture; a margin shows whether anything leaks past
// the outer edge, which the picture's border would otherwise hide.
class OutlineTest : public ::testing::TestWithParam<std::tuple<OutlineCase, int>> {
protected:
    QImage Draw(Shape shape)
    {
        const auto& [c, margin] = GetParam();
        TBitmap bitmap(kWidth + 2 * margin, kHeight + 2 * margin);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetWidth(c.PenWidth);
        canvas.Brush().SetColor(RGBColor(0, 255, 0));
        TRect box = c.Box;
        box.Offset(margin, margin);
        if (shape == Shape::Ellipse)
            canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        else
            canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
        return bitmap.Image();
    }
    int W() const { return std::get<0>(GetParam()).PenWidth; }
    int M() const { return std::get<1>(GetParam()); }
    std::string Name(const char* what) const
    {
        return std::string(what) + "_W" + std::to_string(W()) + "_M" + std::to_string(M());
    }
};

TEST_P(OutlineTest, EllipseOutlineIsWPixelsThickAtTheExtremesAndFillsTheBox)
{
    const QImage image = Draw(Shape::Ellipse);
    const int m = M();
    const int w = W();
    const int left = m, right = m + kWidth - 1, top = m, bottom = m + kHeight - 1;
    const int midY = m + kHeight / 2; // row 140 of 0..280
    const std::string name = Name("ellipse");

    // Left and right extremes on the middle row, top and bottom on both
    // middle columns (the width is even).
    EXPECT_EQ(RunLength(image, left, midY, 1, 0, kBlack), w) << SaveForInspection(image, name.c_str()).toStdString();
    EXPECT_EQ(RunLength(image, right, midY, -1, 0, kBlack), w);
    EXPECT_TRUE(PixelIs(image, left + w, midY, kLime, name.c_str()));
    EXPECT_TRUE(PixelIs(image, right - w, midY, kLime, name.c_str()));
    for (int midX : {m + kWidth / 2 - 1, m + kWidth / 2}) {
        EXPECT_EQ(RunLength(image, midX, top, 0, 1, kBlack), w) << "column " << midX;
        EXPECT_EQ(RunLength(image, midX, bottom, 0, -1, kBlack), w) << "column " << midX;
        EXPECT_TRUE(PixelIs(image, midX, top + w, kLime, name.c_str()));
        EXPECT_TRUE(PixelIs(image, midX, bottom - w, kLime, name.c_str()));
    }

    EXPECT_TRUE(PixelIs(image, left, top, kWhite, name.c_str()));
    EXPECT_TRUE(PixelIs(image, right, top, kWhite, name.c_str()));
    EXPECT_TRUE(PixelIs(image, left, bottom, kWhite, name.c_str()));
    EXPECT_TRUE(PixelIs(image, right, bottom, kWhite, name.c_str()));
    EXPECT_TRUE(PixelIs(image, m + kWidth / 2, midY, kLime, name.c_str()));

    const Ink ink = InkOf(image);
    EXPECT_EQ(ink.Left, left);
    EXPECT_EQ(ink.Right, right);
    EXPECT_EQ(ink.Top, top);
    EXPECT_EQ(ink.Bottom, bottom);
    // The box is symmetric, so is the picture: a half-pixel bias of the
    // outline shows as a lopsided ellipse.
    EXPECT_TRUE(SamePixels(image.mirrored(true, true), image, "ellipse-point-mirrored"));
    // Only outline and fill colours: aliased drawing leaves no blends.
    const QRect all = image.rect();
    EXPECT_EQ(CountColor(image, kBlack, all) + CountColor(image, kLime, all) + CountColor(image, kWhite, all),
        image.width() * image.height());
}

TEST_P(OutlineTest, RectangleOutlineIsWPixelsThickOnEverySideAndFillsTheBox)
{
    const QImage image = Draw(Shape::Rectangle);
    const int m = M();
    const int w = W();
    const int left = m, right = m + kWidth - 1, top = m, bottom = m + kHeight - 1;
    const std::string name = Name("rectangle");

    for (int y : {top + 20, m + kHeight / 2, bottom - 20}) {
        EXPECT_EQ(RunLength(image, left, y, 1, 0, kBlack), w) << "row " << y
                                                             << SaveForInspection(image, name.c_str()).toStdString();
        EXPECT_EQ(RunLength(image, right, y, -1, 0, kBlack), w) << "row " << y;
    }
    for (int x : {left + 20, m + kWidth / 2, right - 20}) {
        EXPECT_EQ(RunLength(image, x, top, 0, 1, kBlack), w) << "column " << x;
        EXPECT_EQ(RunLength(image, x, bottom, 0, -1, kBlack), w) << "column " << x;
    }
    // The corners are part of the frame.
    for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
        EXPECT_TRUE(PixelIs(image, x, y, kBlack, name.c_str()));
    // Inside the frame: the brush, right up to the frame.
    EXPECT_EQ(CountColor(image, kLime, QRect(QPoint(left + w, top + w), QPoint(right - w, bottom - w))),
        (kWidth - 2 * w) * (kHeight - 2 * w));

    const Ink ink = InkOf(image);
    EXPECT_EQ(ink.Left, left);
    EXPECT_EQ(ink.Right, right);
    EXPECT_EQ(ink.Top, top);
    EXPECT_EQ(ink.Bottom, bottom);
}

INSTANTIATE_TEST_SUITE_P(PenWidths, OutlineTest, ::testing::Combine(::testing::ValuesIn(kOutlineCases), ::testing::Values(0, 20)),
    [](const auto& info) {
        return "W" + std::to_string(std::get<0>(info.param).PenWidth) + "_Margin" + std::to_string(std::get<1>(info.param));
    });

// A clear pen fills only, one pixel short on the right and bottom as the
// original device does without a pen.
TEST(CanvasShapes, ClearPenFillsWithoutOutline)
{
    for (Shape shape : {Shape::Ellipse, Shape::Rectangle}) {
        SCOPED_TRACE(shape == Shape::Ellipse ? "Ellipse" : "Rectangle");
        TBitmap bitmap(kWidth, kHeight);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Pen().SetStyle(psClear);
        canvas.Brush().SetColor(RGBColor(0, 255, 0));
        if (shape == Shape::Ellipse)
            canvas.Ellipse(0, 0, kWidth, kHeight);
        else
            canvas.Rectangle(0, 0, kWidth, kHeight);
        const QImage& image = bitmap.Image();
        EXPECT_EQ(CountColor(image, kBlack, image.rect()), 0);
        const Ink ink = InkOf(image);
        EXPECT_EQ(ink.Left, 0);
        EXPECT_EQ(ink.Top, 0);
        EXPECT_EQ(ink.Right, kWidth - 2);
        EXPECT_EQ(ink.Bottom, kHeight - 2);
        EXPECT_TRUE(PixelIs(image, 0, kHeight / 2, kLime, "clear_pen"));
        EXPECT_TRUE(PixelIs(image, kWidth / 2, kHeight / 2, kLime, "clear_pen"));
    }
}

TEST(CanvasShapes, ClearBrushDrawsOutlineOnly)
{
    TBitmap bitmap(200, 100);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetWidth(2);
    canvas.Brush().SetStyle(bsClear);
    canvas.Ellipse(0, 0, 200, 100);
    const QImage& image = bitmap.Image();
    EXPECT_TRUE(PixelIs(image, 0, 50, kBlack, "clear_brush"));
    EXPECT_TRUE(PixelIs(image, 100, 50, kWhite, "clear_brush"));
}

// A hatched brush draws its lines in the brush colour; the gaps take the
// background colour when the background mode is opaque and stay untouched
// when it is transparent.
TEST(CanvasShapes, HatchedBrushHonoursBackgroundMode)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "OPAQUE" : "TRANSPARENT");
        TBitmap bitmap(100, 100);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Pen().SetStyle(psClear);
        canvas.Brush().SetStyle(bsCross);
        canvas.Brush().SetColor(clRed);
        ASSERT_EQ(canvas.Brush().Style(), bsCross) << "a colour keeps a hatch";
        canvas.SetBkMode(mode);
        canvas.SetBkColor(clYellow);
        canvas.Rectangle(0, 0, 100, 100);
        const QImage& image = bitmap.Image();
        const QRect inside(10, 10, 80, 80);
        const int red = CountColor(image, kRed, inside);
        const int yellow = CountColor(image, kYellow, inside);
        const int white = CountColor(image, kWhite, inside);
        EXPECT_GT(red, 0);
        EXPECT_LT(red, inside.width() * inside.height() / 2) << "a cross hatch is mostly gaps";
        if (mode == OPAQUE) {
            EXPECT_EQ(red + yellow, inside.width() * inside.height());
        } else {
            EXPECT_EQ(yellow, 0);
            EXPECT_EQ(red + white, inside.width() * inside.height());
        }
        if (::testing::Test::HasFailure())
            SaveForInspection(image, mode == OPAQUE ? "hatch_opaque" : "hatch_transparent");
    }
}

// System colours are looked up in the palette when drawing, not when set.
TEST(CanvasShapes, SystemColourFollowsTheApplicationPalette)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    QGuiApplication::setPalette(palette);

    TBitmap bitmap(50, 50);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetStyle(psClear);
    canvas.Brush().SetColor(clBtnFace);
    canvas.Rectangle(0, 0, 50, 50);
    const QImage image = bitmap.Image();
    QGuiApplication::setPalette(saved);

    EXPECT_TRUE(PixelIs(image, 25, 25, QColor(12, 34, 56), "system_colour"));
}

// ---------------------------------------------------------------------------
// Arc: counter-clockwise from the radial through the start point to the
// radial through the end point.

struct ArcCase {
    const char* Name;
    TPoint Start;
    TPoint End;
    bool TopLeft, TopRight, BottomLeft, BottomRight;
};

class ArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcTest, DrawsOnlyTheRequestedPart)
{
    const ArcCase& c = GetParam();
    TBitmap bitmap(201, 201);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Arc(0, 0, 201, 201, c.Start.X, c.Start.Y, c.End.X, c.End.Y);
    const QImage& image = bitmap.Image();
    // Quadrants with a band left out around the axes, where either
    // neighbour may own the end pixels.
    auto inked = [&](int x0, int y0) { return CountColor(image, kBlack, QRect(x0, y0, 90, 90)) > 0; };
    EXPECT_EQ(inked(0, 0), c.TopLeft) << "top left";
    EXPECT_EQ(inked(111, 0), c.TopRight) << "top right";
    EXPECT_EQ(inked(0, 111), c.BottomLeft) << "bottom left";
    EXPECT_EQ(inked(111, 111), c.BottomRight) << "bottom right";
    // Only the curve itself, never the centre.
    EXPECT_TRUE(PixelIs(image, 100, 100, kWhite, c.Name));
    if (::testing::Test::HasFailure())
        SaveForInspection(image, QString::fromLatin1("arc_") + QString::fromLatin1(c.Name));
}

INSTANTIATE_TEST_SUITE_P(Radials, ArcTest,
    ::testing::Values(
        // Right to left counter-clockwise passes over the top.
        ArcCase{"RightToLeft", {200, 100}, {0, 100}, true, true, false, false},
        ArcCase{"LeftToRight", {0, 100}, {200, 100}, false, false, true, true},
        ArcCase{"TopToLeft", {100, 0}, {0, 100}, true, false, false, false},
        ArcCase{"LeftToTop", {0, 100}, {100, 0}, false, true, true, true},
        // Radial points far outside the box still give the same angles.
        ArcCase{"FarRightToFarLeft", {5000, 100}, {-5000, 100}, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Text.

class CanvasTextTest : public ::testing::Test {
protected:
    static constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    TBitmap Bitmap{kWidth, kHeight};
    TCanvas& Canvas = Bitmap.Canvas();

    void SetUp() override { UseTextFont(Canvas, 60); }

    Ink DrawAndMeasure(const std::string& text, TRect rect, unsigned format)
    {
        Bitmap.EditImage().fill(Qt::white);
        Canvas.DrawTextEx(text, rect, format);
        return InkOf(Bitmap.Image());
    }
};

TEST_F(CanvasTextTest, CentredTextHasItsInkInTheMiddleOfTheRectangle)
{
    const TRect rect{50, 40, 550, 240};
    const Ink ink = DrawAndMeasure("NAME", rect, kCentred);
    ASSERT_FALSE(ink.Empty());
    const double rectCentreX = (rect.Left + rect.Right - 1) / 2.0;
    const double rectCentreY = (rect.Top + rect.Bottom - 1) / 2.0;
    // Side bearings and the cap height put the ink within a few pixels of
    // the geometric centre; a missed centring is off by tens of pixels.
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, rectCentreX, 3.0) << SaveForInspection(Bitmap.Image(), "centred").toStdString();
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, rectCentreY, 3.0);

    // Moving the rectangle moves the ink by the same amount.
    TRect moved = rect;
    moved.Offset(17, 9);
    const Ink shifted = DrawAndMeasure("NAME", moved, kCentred);
    EXPECT_EQ(shifted.Left, ink.Left + 17);
    EXPECT_EQ(shifted.Top, ink.Top + 9);
    EXPECT_EQ(shifted.Width(), ink.Width());
}

TEST_F(CanvasTextTest, LeftTopAndRightBottomAlignToTheRectangleEdges)
{
    const TRect rect{50, 40, 550, 240};
    const Ink topLeft = DrawAndMeasure("NAME", rect, DT_SINGLELINE | DT_LEFT | DT_TOP);
    const Ink bottomRight = DrawAndMeasure("NAME", rect, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    EXPECT_NEAR(topLeft.Left, rect.Left, 8);
    EXPECT_NEAR(bottomRight.Right, rect.Right - 1, 8);
    EXPECT_LT(topLeft.Top, rect.Top + 20);
    EXPECT_GT(bottomRight.Bottom, rect.Bottom - 20);
    EXPECT_EQ(topLeft.Width(), bottomRight.Width());
}

TEST_F(CanvasTextTest, CalcRectMeasuresWithoutDrawing)
{
    Canvas.Brush().SetColor(clYellow); // an opaque background would show
    TRect rect{10, 20, 10, 20};
    const int height = Canvas.DrawTextEx("NAME", rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_TRUE(InkOf(Bitmap.Image()).Empty()) << SaveForInspection(Bitmap.Image(), "calcrect").toStdString();

    const QFontMetrics metrics(ToQFont(Canvas.Font()));
    EXPECT_EQ(rect.Left, 10);
    EXPECT_EQ(rect.Top, 20);
    EXPECT_EQ(rect.Height(), metrics.ascent() + metrics.descent());
    EXPECT_EQ(height, rect.Height());

    // The measured rectangle holds the drawn text: drawing into it clipped
    // loses nothing, and it is no wider than the ink plus the side bearings.
    Canvas.Brush().SetStyle(bsClear);
    TRect measured = rect;
    measured.Offset(100, 50);
    const Ink unclipped = DrawAndMeasure("NAME", measured, DT_SINGLELINE | DT_NOCLIP);
    const Ink clipped = DrawAndMeasure("NAME", measured, DT_SINGLELINE);
    EXPECT_EQ(clipped.Pixels, unclipped.Pixels);
    EXPECT_EQ(clipped.Left, unclipped.Left);
    EXPECT_EQ(clipped.Right, unclipped.Right);
    EXPECT_LE(rect.Width() - unclipped.Width(), 60 / 4);
}

// Text outside its rectangle is cut off unless DT_NOCLIP; in a path the
// cut happens when the path is stroked.
// Drawn text is cut at its rectangle; glyphs recorded into a path are not
// (only the clip region and the device cut the stroke), so an outlined name
// moved within its shape keeps its letters whole.
TEST_F(CanvasTextTest, TextIsClippedToItsRectangleUnlessNoClipOrRecordedIntoAPath)
{
    struct Case {
        const char* Name;
        bool InPath;
        bool NoClip;
    };
    const TRect rect{100, 100, 140, 130};
    for (const Case& c : {Case{"direct_clip", false, false}, Case{"direct_noclip", false, true},
             Case{"path_clip", true, false}, Case{"path_noclip", true, true}}) {
        SCOPED_TRACE(c.Name);
        Bitmap.EditImage().fill(Qt::white);
        Canvas.Brush().SetStyle(bsClear);
        TRect r = rect;
        const unsigned format = DT_LEFT | DT_TOP | DT_SINGLELINE | (c.NoClip ? DT_NOCLIP : 0);
        if (c.InPath) {
            Canvas.BeginPath();
            Canvas.DrawTextEx("WWWW", r, format);
            Canvas.EndPath();
            Canvas.StrokePath();
        } else {
            Canvas.DrawTextEx("WWWW", r, format);
        }
        const QImage& image = Bitmap.Image();
        const Ink inside = InkOf(image, r.ToQRect());
        EXPECT_FALSE(inside.Empty());
        const Ink all = InkOf(image);
        if (c.NoClip || c.InPath) {
            EXPECT_GT(all.Right, rect.Right + 100);
        } else {
            EXPECT_EQ(all.Pixels, inside.Pixels) << SaveForInspection(image, c.Name).toStdString();
            EXPECT_GE(all.Left, rect.Left);
            EXPECT_LT(all.Right, rect.Right);
            EXPECT_LT(all.Bottom, rect.Bottom);
        }
    }
}

// A pattern placed on a larger page: whatever the drawing selects as its
// clip, and through every kind of drawing, nothing lands outside the bounds.
TEST_F(CanvasTextTest, DeviceBoundsHoldAgainstEveryClipTheDrawingSelects)
{
    const TRect bounds{100, 60, 300, 160};
    Bitmap.EditImage().fill(Qt::white);
    Canvas.SetDeviceBounds(bounds);
    Canvas.Brush().SetStyle(bsClear);

    Canvas.Ellipse(50, 20, 350, 200);
    TRegion region{{0, 0, kWidth, kHeight}};
    Canvas.SelectClipRgn(&region);
    TRect wide{0, 0, kWidth, kHeight};
    Canvas.DrawTextEx("WWWWWWW", wide, DT_LEFT | DT_TOP | DT_SINGLELINE);
    Canvas.SelectClipRgn(nullptr);
    Canvas.BeginPath();
    TRect wideAgain = wide;
    Canvas.DrawTextEx("WWWWWWW", wideAgain, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    Canvas.EndPath();
    Canvas.StrokePath();
    const TPoint across[] = {{0, 110}, {kWidth - 1, 110}};
    Canvas.Polyline(across);

    const QImage& image = Bitmap.Image();
    const Ink all = InkOf(image);
    ASSERT_FALSE(all.Empty());
    EXPECT_EQ(all.Pixels, InkOf(image, bounds.ToQRect()).Pixels) << SaveForInspection(image, "bounds").toStdString();
    // The line reaches both edges of the bounds, so they are where they should be.
    EXPECT_EQ(all.Left, bounds.Left);
    EXPECT_EQ(all.Right, bounds.Right - 1);
}

// Extra spacing follows every character (not every byte), so the ink of
// n characters grows by (n - 1) * extra; the spacing after the last one
// is no ink and must not pull the text off centre.
struct ExtraCase {
    const char* Name;
    std::string Text;
    int Characters;
    bool InPath;
};

class CharacterExtraTest : public CanvasTextTest, public ::testing::WithParamInterface<ExtraCase> {
protected:
    Ink Draw(int extra)
    {
        const ExtraCase& c = GetParam();
        Bitmap.EditImage().fill(Qt::white);
        Canvas.SetTextCharacterExtra(extra);
        TRect rect{50, 40, 550, 240};
        if (c.InPath) {
            Canvas.BeginPath();
            Canvas.DrawTextEx(c.Text, rect, kCentred);
            Canvas.EndPath();
            Canvas.StrokePath();
        } else {
            Canvas.DrawTextEx(c.Text, rect, kCentred);
        }
        return InkOf(Bitmap.Image());
    }
};

TEST_P(CharacterExtraTest, ExtraWidensEachAdvanceAndKeepsTheInkCentred)
{
    const ExtraCase& c = GetParam();
    const Ink plain = Draw(0);
    const Ink wide = Draw(20);
    ASSERT_FALSE(plain.Empty());
    EXPECT_EQ(wide.Width() - plain.Width(), (c.Characters - 1) * 20)
        << SaveForInspection(Bitmap.Image(), QString::fromLatin1("extra_") + QString::fromLatin1(c.Name)).toStdString();
    EXPECT_NEAR(wide.Left + wide.Right, plain.Left + plain.Right, 1) << "twice the ink centre moved";
    EXPECT_EQ(wide.Top, plain.Top);
    EXPECT_EQ(wide.Bottom, plain.Bottom);

    // Measuring agrees with drawing.
    TRect plainRect{0, 0, 0, 0};
    TRect wideRect{0, 0, 0, 0};
    Canvas.SetTextCharacterExtra(0);
    Canvas.DrawTextEx(c.Text, plainRect, DT_CALCRECT | DT_SINGLELINE);
    Canvas.SetTextCharacterExtra(20);
    Canvas.DrawTextEx(c.Text, wideRect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_NEAR(wideRect.Width() - plainRect.Width(), (c.Characters - 1) * 20, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, CharacterExtraTest,
    ::testing::Values(ExtraCase{"NAME", "NAME", 4, false},
        ExtraCase{"Zoe_diaeresis", "Zo\xC3\xAB", 3, false},
        ExtraCase{"Jose_acute", "Jos\xC3\xA9", 4, false},
        ExtraCase{"NAME_in_path", "NAME", 4, true},
        ExtraCase{"Jose_acute_in_path", "Jos\xC3\xA9", 4, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CanvasTextTest, SetTextCharacterExtraReturnsThePreviousValue)
{
    EXPECT_EQ(Canvas.SetTextCharacterExtra(20), 0);
    EXPECT_EQ(Canvas.SetTextCharacterExtra(5), 20);
    EXPECT_EQ(Canvas.GetTextCharacterExtra(), 5);
}

// Whatever text arrives, drawing finishes and stays within the rectangle.
TEST_F(CanvasTextTest, HostileTextDoesNotCrashAndStaysClipped)
{
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"invalid_utf8", std::string("N\xFF\xFE" "A\xC3" "M\x80\xE2\x82" "E")},
        {"controls", std::string("N\x01" "A\x07\x1B" "M\x08\r\n\t" "E\x00" "X", 13)},
        {"long", std::string(10000, 'W')},
        {"long_words", [] {
             std::string s;
             while (s.size() < 10000)
                 s += "word ";
             return s;
         }()},
    };
    const TRect rect{50, 40, 550, 240};
    for (const auto& c : cases) {
        for (unsigned format : {kCentred, unsigned(DT_WORDBREAK | DT_CENTER), unsigned(DT_EXPANDTABS)}) {
            SCOPED_TRACE(std::string(c.Name) + " format " + std::to_string(format));
            TRect measured = rect;
            TRect drawn = rect;
            Bitmap.EditImage().fill(Qt::white);
            EXPECT_GT(Canvas.DrawTextEx(c.Text, measured, format | DT_CALCRECT), 0);
            EXPECT_GT(measured.Width(), 0);
            EXPECT_GT(Canvas.DrawTextEx(c.Text, drawn, format), 0);
            const QImage& image = Bitmap.Image();
            const Ink all = InkOf(image);
            EXPECT_FALSE(all.Empty());
            EXPECT_EQ(all.Pixels, InkOf(image, rect.ToQRect()).Pixels) << "ink outside the rectangle";
        }
    }
}

// Characters below the space draw nothing: a stray control code must not
// put a box into a pattern that gets cut.
TEST_F(CanvasTextTest, ControlCharactersLeaveNoInk)
{
    const TRect rect{50, 40, 550, 240};
    const Ink plain = DrawAndMeasure("NAME", rect, kCentred);
    const Ink withControls = DrawAndMeasure(std::string("N\x01" "A\x1B" "ME\x07", 7), rect, kCentred);
    EXPECT_EQ(withControls.Left, plain.Left);
    EXPECT_EQ(withControls.Right, plain.Right);
    EXPECT_EQ(withControls.Pixels, plain.Pixels);
}

// ---------------------------------------------------------------------------
// Paths: text outlines collected between BeginPath and EndPath, drawn only
// by StrokePath, so letters come out hollow.

class TextPathTest : public CanvasTextTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TextPathTest, StrokedTextIsHollow)
{
    UseTextFont(Canvas, 200);
    Canvas.Brush().SetColor(clYellow); // an opaque text background would show
    Canvas.Font().SetColor(clRed);     // filled glyphs would show
    Canvas.Pen().SetColor(clBlack);
    Canvas.Pen().SetWidth(1);
    TRect rect{0, 0, kWidth, kHeight};

    Canvas.BeginPath();
    Canvas.DrawTextEx(GetParam(), rect, kCentred);
    Canvas.EndPath();
    EXPECT_TRUE(InkOf(Bitmap.Image()).Empty()) << "nothing is drawn before the stroke";

    Canvas.StrokePath();
    const QImage& image = Bitmap.Image();
    const std::string name = std::string("path_") + GetParam();
    const Ink ink = InkOf(image);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(CountColor(image, kRed, image.rect()), 0) << "glyphs are not filled";
    EXPECT_EQ(CountColor(image, kYellow, image.rect()), 0) << "no background box";
    EXPECT_EQ(CountColor(image, kBlack, image.rect()), ink.Pixels) << "only the pen's colour";

    // Across the middle of the letter, the left stroke (stem or bowl) is
    // seen as ink, white inside the stroke, ink: an outline, not a bar.
    const int midY = (ink.Top + ink.Bottom) / 2;
    const std::vector<bool> runs = InkRunsAlongRow(image, midY, ink.Left, ink.Right);
    ASSERT_GE(runs.size(), 3u) << SaveForInspection(image, name.c_str()).toStdString();
    EXPECT_TRUE(runs[0]);
    EXPECT_FALSE(runs[1]);
    EXPECT_TRUE(runs[2]);
    // The white inside the first stroke is a real gap, several pixels wide.
    const int firstEdge = RunLength(image, ink.Left, midY, 1, 0, kBlack);
    const int strokeInside = RunLength(image, ink.Left + firstEdge, midY, 1, 0, kWhite);
    EXPECT_GE(strokeInside, 5) << SaveForInspection(image, name.c_str()).toStdString();
    EXPECT_LE(firstEdge, 3);
}

INSTANTIATE_TEST_SUITE_P(Letters, TextPathTest, ::testing::Values("O", "N"),
    [](const auto& info) { return std::string(info.param); });

TEST_F(CanvasTextTest, StrokePathEmptiesThePath)
{
    UseTextFont(Canvas, 100);
    TRect rect{0, 0, kWidth, kHeight};
    Canvas.BeginPath();
    Canvas.DrawTextEx("O", rect, kCentred);
    Canvas.EndPath();
    Canvas.StrokePath();
    Bitmap.EditImage().fill(Qt::white);
    Canvas.StrokePath();
    EXPECT_TRUE(InkOf(Bitmap.Image()).Empty());
}

// ---------------------------------------------------------------------------
// Clip region.

TEST(CanvasClip, SelectClipRgnLimitsDrawingUntilRemoved)
{
    TBitmap bitmap(200, 100);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetStyle(psClear);
    canvas.Brush().SetColor(clRed);
    const TRegion region{{20, 10, 80, 60}};
    canvas.SelectClipRgn(&region);
    canvas.Rectangle(0, 0, 201, 101);

    // Reading the picture ends painting; the clip must survive that.
    Ink ink = InkOf(bitmap.Image());
    EXPECT_EQ(ink.Left, 20);
    EXPECT_EQ(ink.Top, 10);
    EXPECT_EQ(ink.Right, 79);
    EXPECT_EQ(ink.Bottom, 59);
    EXPECT_EQ(ink.Pixels, 60 * 50);

    canvas.Brush().SetColor(clLime);
    canvas.Rectangle(0, 0, 201, 101);
    ink = InkOf(bitmap.Image());
    EXPECT_EQ(ink.Pixels, 60 * 50);
    EXPECT_TRUE(PixelIs(bitmap.Image(), 50, 30, kLime, "clip_kept"));

    // Text asked not to clip to its own rectangle is still held by the region.
    UseTextFont(canvas, 60);
    canvas.Brush().SetStyle(bsClear);
    TRect textRect{0, 0, 200, 100};
    canvas.DrawTextEx("WWWW", textRect, DT_SINGLELINE | DT_NOCLIP);
    ink = InkOf(bitmap.Image());
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Right, 79);

    canvas.SelectClipRgn(nullptr);
    canvas.Brush().SetColor(clBlue);
    canvas.Rectangle(0, 0, 201, 101);
    ink = InkOf(bitmap.Image());
    EXPECT_EQ(ink.Left, 0);
    EXPECT_EQ(ink.Top, 0);
    EXPECT_EQ(ink.Right, 199);
    EXPECT_EQ(ink.Bottom, 99);
}

// Removing the clip while the painter is active and selecting one before it
// exists are the two other paths through the code.
TEST(CanvasClip, RegionSelectedWhilePaintingTakesEffectAtOnce)
{
    TBitmap bitmap(100, 100);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetStyle(psClear);
    canvas.Brush().SetColor(clRed);
    canvas.Rectangle(0, 0, 10, 10); // painting has begun
    const TRegion region{{50, 50, 60, 60}};
    canvas.SelectClipRgn(&region);
    canvas.Brush().SetColor(clLime);
    canvas.Rectangle(0, 0, 101, 101);
    canvas.SelectClipRgn(nullptr);
    canvas.Brush().SetColor(clBlue);
    canvas.Rectangle(90, 90, 101, 101);
    const QImage& image = bitmap.Image();
    EXPECT_EQ(CountColor(image, kLime, image.rect()), 100);
    EXPECT_TRUE(PixelIs(image, 5, 5, kRed, "clip_live"));
    EXPECT_TRUE(PixelIs(image, 95, 95, QColor(0, 0, 255), "clip_live"));
}

// ---------------------------------------------------------------------------
// Recording.

TEST(CanvasRecording, RecordsPenAndBrushAsTheyWereAtEachCall)
{
    TBitmap bitmap(kWidth, kHeight);
    TCanvas& canvas = bitmap.Canvas();
    CanvasRecorder recorder;
    canvas.SetRecorder(&recorder);

    canvas.Pen().SetWidth(3);
    canvas.Pen().SetColor(clRed);
    canvas.Pen().SetStyle(psDash);
    canvas.Brush().SetColor(clYellow);
    canvas.Ellipse(1, 1, 623, 280);

    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(0, 0, 624, 281);

    const TRegion region{{5, 6, 7, 8}};
    canvas.SelectClipRgn(&region);
    canvas.SetTextCharacterExtra(20);
    canvas.BeginPath();
    TRect rect{0, 0, 624, 281};
    canvas.DrawTextEx("Zo\xC3\xAB", rect, DT_CENTER | DT_SINGLELINE);
    canvas.EndPath();
    canvas.StrokePath();

    const std::vector<CanvasCall> ellipses = recorder.Named(Op::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].Args, (std::vector<int>{1, 1, 623, 280}));
    EXPECT_EQ(ellipses[0].PenWidth, 3);
    EXPECT_EQ(ellipses[0].PenColor, clRed);
    EXPECT_EQ(ellipses[0].PenStyle, psDash);
    EXPECT_EQ(ellipses[0].BrushColor, clYellow);
    EXPECT_EQ(ellipses[0].BrushStyle, bsSolid);
    EXPECT_FALSE(ellipses[0].Clipped);

    const std::vector<CanvasCall> rectangles = recorder.Named(Op::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].Args, (std::vector<int>{0, 0, 624, 281}));
    EXPECT_EQ(rectangles[0].PenWidth, 1);
    EXPECT_EQ(rectangles[0].PenColor, clBlack);
    EXPECT_EQ(rectangles[0].PenStyle, psSolid);
    EXPECT_EQ(rectangles[0].BrushStyle, bsClear);

    const std::vector<CanvasCall> texts = recorder.Named(Op::DrawTextEx);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "Zo\xC3\xAB");
    EXPECT_EQ(texts[0].Format, unsigned(DT_CENTER | DT_SINGLELINE));
    EXPECT_EQ(texts[0].CharacterExtra, 20);
    EXPECT_TRUE(texts[0].InPath);
    EXPECT_TRUE(texts[0].Clipped);
    EXPECT_EQ(texts[0].ClipRect, (TRect{5, 6, 7, 8}));

    const std::vector<TCanvasOperation> expectedTail{Op::BeginPath, Op::DrawTextEx, Op::EndPath, Op::StrokePath};
    const std::vector<TCanvasOperation> operations = recorder.Operations();
    ASSERT_GE(operations.size(), expectedTail.size());
    EXPECT_EQ(std::vector<TCanvasOperation>(operations.end() - 4, operations.end()), expectedTail);
    EXPECT_FALSE(recorder.Named(Op::StrokePath)[0].InPath);
}

} // namespace

/*
 * Checks what a shape control does rather than how it looks: the canvas calls it makes, the
 * rectangle it hands its caption, and its notifications and repaints. A recorder on the bitmap's
 * canvas captures the calls, while the observed shape logs bounds changes, senders and repaint
 * counts. The central rule is when the outline is computed: a resize marks it dirty until the next
 * paint, geometry settings recompute it at once, and moves or caption changes leave it alone.
 * Later tests cover loading, modes, fills and backgrounds, partly by pixels.
 */
#include "ShapeFixtures.h"

#include "Bitmap.h"
#include "CanvasRecorder.h"
#include "ImageAssertions.h"
#include "PatternLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Op = TCanvasOperation;

class ShapeControl : public ::testing::Test {
protected:
    // The tests expect this colour again, as the one passed to the caption and as the background
    // of an opaque shape.
    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    // Paints the shape onto a fresh bitmap of its size, recording the calls.
    CanvasRecorder Paint(TKcShapeControl& shape)
    {
        // Declared before the bitmap, so the recorder outlives the canvas that holds a pointer to
        // it.
        CanvasRecorder recorder;
        // At least one pixel each way, so that a shape without width or height still gets a
        // canvas.
        TBitmap bitmap(std::max(shape.Width(), 1), std::max(shape.Height(), 1));
        bitmap.Canvas().SetRecorder(&recorder);
        shape.PaintOnCanvas(bitmap.Canvas());
        return recorder;
    }

    // The box is left, top, right, bottom. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void ExpectOneEllipse(const CanvasRecorder& recorder, std::vector<int> box)
    {
        const auto ellipses = recorder.Named(Op::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0].Args, box);
        EXPECT_EQ(ellipses[0].PenStyle, psSolid);
        EXPECT_EQ(ellipses[0].PenColor, clBlack);
        EXPECT_EQ(ellipses[0].PenWidth, 2);
        EXPECT_EQ(ellipses[0].BrushStyle, bsSolid);
        EXPECT_EQ(ellipses[0].BrushColor, clWhite);
        // The oval has to come from a single Ellipse call, not be pieced together from arcs.
        EXPECT_EQ(recorder.Count(Op::Arc), 0);
    }

    QWidget window;
};

TEST_F(ShapeControl, StoredPatternViewDrawsOneEllipseAndHandsTheCaptionItsRectangle)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);

    const CanvasRecorder recorder = Paint(shape);

    // The box starts at 1 because a pen two pixels wide straddles its edge and so inks columns 0
    // and 1.
    ExpectOneEllipse(recorder, {1, 1, 624, 281});
    ASSERT_EQ(shape.Recorded().Drawings.size(), 1u);
    const CaptionDrawing& drawing = shape.Recorded().Drawings[0];
    EXPECT_EQ(drawing.Text, "NAME");
    // The size less the two-pixel outline on each side: 624 - 2 = 622 and 281 - 2 = 279.
    EXPECT_EQ(drawing.Rect, (TRect{2, 2, 622, 279}));
    EXPECT_EQ(drawing.Flags, TKcCaptionDrawFlags{cdEnabled});
    EXPECT_EQ(drawing.Color, clBtnFace);
    EXPECT_EQ(drawing.ClipOffset, 0u);
}

TEST_F(ShapeControl, HoleMarkerDrawsItsEllipseAndAnEmptyCaption)
{
    ObservedShape shape(&window);
    LoadHoleMarker(shape);

    const CanvasRecorder recorder = Paint(shape);

    ExpectOneEllipse(recorder, {1, 1, 57, 57});
    ASSERT_EQ(shape.Recorded().Drawings.size(), 1u);
    EXPECT_EQ(shape.Recorded().Drawings[0].Rect, (TRect{2, 2, 55, 55}));
    EXPECT_EQ(shape.Recorded().Drawings[0].Text, "");
    // The caption is still asked to draw, but an empty text must not reach the canvas.
    EXPECT_EQ(recorder.Count(Op::DrawTextEx), 0);
}

TEST_F(ShapeControl, ResizeRecomputesTheOutlineAtTheNextPaint)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    Paint(shape);
    // The first paint has to clear the flag, or the check after the resize would prove nothing.
    ASSERT_FALSE(shape.OutlineDirty());
    const TKcPointList before = shape.OutlinePoints();

    shape.SetWidth(960);

    // One entry, from SetWidth: the bounds set while loading the pattern are not reported.
    ASSERT_EQ(shape.Bounds.size(), 1u);
    EXPECT_EQ(shape.Bounds[0], bcResized);
    EXPECT_TRUE(shape.OutlineDirty());
    EXPECT_TRUE(shape.OutlinePoints() == before) << "nothing is computed before the paint";

    const CanvasRecorder recorder = Paint(shape);
    ExpectOneEllipse(recorder, {1, 1, 960, 281});
    // Drawings also holds the one from the first paint, so the latest is taken from the back.
    EXPECT_EQ(shape.Recorded().Drawings.back().Rect, (TRect{2, 2, 958, 279}));
    EXPECT_FALSE(shape.OutlineDirty());
}

TEST_F(ShapeControl, AResizeByTheWidgetItselfIsPaintedAtTheNewSize)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    Paint(shape);
    ASSERT_FALSE(shape.OutlineDirty());

    // Goes through QWidget and bypasses the control's own setters. The outline must become dirty
    // all the same, although no bounds change is logged.
    shape.resize(480, 200);
    EXPECT_TRUE(shape.Bounds.empty()) << "no bounds change was reported";
    EXPECT_TRUE(shape.OutlineDirty());
    const CanvasRecorder recorder = Paint(shape);
    ExpectOneEllipse(recorder, {1, 1, 480, 200});
    EXPECT_FALSE(shape.OutlineDirty());
}

TEST_F(ShapeControl, MoveKeepsTheOutline)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    Paint(shape);
    // A marked point shows whether anything recomputes the outline.
    shape.OutlinePoints().SetPoint(2, {3, 5});

    // Same size, new position, which is why the change counts as bcMoved and the outline stays
    // valid.
    shape.SetBounds(20, 40, 624, 281);
    Paint(shape);

    ASSERT_EQ(shape.Bounds.size(), 1u);
    EXPECT_EQ(shape.Bounds[0], bcMoved);
    EXPECT_FALSE(shape.OutlineDirty());
    EXPECT_EQ(shape.OutlinePoints().Point(2), (TPoint{3, 5}));
}

TEST_F(ShapeControl, CaptionChangesRepaintWithoutRecomputing)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    Paint(shape);
    shape.OutlinePoints().SetPoint(2, {3, 5});

    struct Change {
        const char* name;
        std::function<void(TKcCaption&)> apply;
    };
    const std::vector<Change> changes{
        {"text", [](TKcCaption& c) { c.SetCaption("ANNA"); }},
        {"font size", [](TKcCaption& c) { c.Font().SetSize(200); }},
        {"position", [](TKcCaption& c) { c.FontFX().SetPosX(100); }},
        {"spacing", [](TKcCaption& c) { c.FontFX().SetTracing(20); }},
    };
    // The changes pile up on one shape, so senders are cleared and the repaint count is read anew
    // in each round.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        shape.Senders.clear();
        const int repaints = shape.Repaints;
        change.apply(shape.Caption());
        ASSERT_EQ(shape.Senders.size(), 1u);
        // The sender is the caption itself, even when the change was made in its font or effects.
        EXPECT_EQ(shape.Senders[0], &shape.Caption());
        EXPECT_EQ(shape.Repaints, repaints + 1);
        EXPECT_EQ(shape.OutlinePoints().Point(2), (TPoint{3, 5}));
    }
}

TEST_F(ShapeControl, GeometrySettingsRecomputeAtOnce)
{
    struct Change {
        const char* name;
        std::function<void(TKcShapeControl&)> apply;
        // True for settings held in a sub-object such as the bevel, which is passed as the sender.
        // The control's own setters pass null.
        bool senderIsObject;
    };
    const std::vector<Change> changes{
        {"shape", [](TKcShapeControl& s) { s.SetShape(stRectangle); }, false},
        {"square", [](TKcShapeControl& s) { s.SetSquare(true); }, false},
        {"round percent", [](TKcShapeControl& s) { s.SetRoundPercent(50); }, false},
        {"brush back colour", [](TKcShapeControl& s) { s.SetBrushBackColor(clRed); }, false},
        {"bevel", [](TKcShapeControl& s) { s.Bevel().SetWidth(3); }, true},
        {"brush", [](TKcShapeControl& s) { s.Brush().SetColor(clYellow); }, true},
        {"shadow", [](TKcShapeControl& s) { s.Shadow().SetStyle(hssSolid); }, true},
        {"teeth", [](TKcShapeControl& s) { s.Teeth().SetCount(4); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A new shape per setting, so that each one is compared with the stored pattern and not
        // with the previous change.
        ObservedShape shape(&window);
        LoadPatternView(shape);
        Paint(shape);
        shape.OutlinePoints().SetPoint(2, {3, 5});
        shape.Senders.clear();
        const int repaints = shape.Repaints;

        change.apply(shape);

        // No paint comes between the change and this check, so the marked point can only have been
        // replaced by the setter itself.
        EXPECT_NE(shape.OutlinePoints().Point(2), (TPoint{3, 5}));
        EXPECT_EQ(shape.Repaints, repaints + 1);
        ASSERT_EQ(shape.Senders.size(), 1u);
        EXPECT_EQ(shape.Senders[0] != nullptr, change.senderIsObject);
    }
}

TEST_F(ShapeControl, WritingTheCurrentValueChangesNothing)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    shape.Senders.clear();
    const int repaints = shape.Repaints;

    // These are the values the stored pattern loads with, such as spacing 1 and bevel width 2. If
    // the layout changes, they must follow, or a write here becomes a real change.
    shape.SetShape(stEllipse);
    shape.SetSquare(false);
    shape.SetRoundPercent(33);
    shape.SetMode(scmShapeFast);
    shape.SetTransparent(true);
    shape.Caption().SetCaption("NAME");
    shape.Caption().FontFX().SetTracing(1);
    shape.Bevel().SetWidth(2);
    shape.Shadow().SetStyle(hssNone);

    EXPECT_EQ(shape.Repaints, repaints);
    EXPECT_TRUE(shape.Senders.empty());
}

TEST_F(ShapeControl, CaptionUpdateBracketReportsOnce)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    const int repaints = shape.Repaints;

    shape.Caption().BeginUpdate();
    shape.Caption().SetCaption("JOSÉ");
    shape.Caption().SetAlignment(agTopLeft);
    shape.Caption().SetMultiLine(true);
    // Three changes so far and no repaint; closing the bracket brings a single one for all of
    // them.
    EXPECT_EQ(shape.Repaints, repaints);
    shape.Caption().EndUpdate(true);

    EXPECT_EQ(shape.Repaints, repaints + 1);
}

TEST_F(ShapeControl, LoadingNeitherPaintsNorReportsBounds)
{
    // Large enough to show the shape, which reaches to 8 + 500 = 508 across and 24 + 281 = 305
    // down.
    window.resize(700, 320);
    ObservedShape shape(&window);
    shape.BeginLoading();
    LoadPatternView(shape); // nests its own loading scope, which ends it
    // Opened again because the pattern's own scope has closed the first; without it, SetWidth
    // would report a bounds change.
    shape.BeginLoading();
    shape.SetWidth(500);
    EXPECT_TRUE(shape.Bounds.empty());

    const QImage whileLoading = window.grab().toImage();
    shape.EndLoading();
    const QImage loaded = window.grab().toImage();

    // Looks for black inside the shape's rectangle, in window coordinates: its corner is at (8,
    // 24) and its width is the 500 set above.
    auto hasInk = [](const QImage& image) {
        for (int y = 24; y < 24 + 281; ++y)
            for (int x = 8; x < 8 + 500; ++x)
                if (IsBlack(image.pixel(x, y)))
                    return true;
        return false;
    };
    EXPECT_FALSE(hasInk(whileLoading));
    EXPECT_TRUE(hasInk(loaded)) << SaveForInspection(loaded, "loaded-window").toStdString();
}

TEST_F(ShapeControl, HiddenBackSidePaintsIntoABitmapAtThePatternSize)
{
    ObservedShape shape(&window);
    LoadBackSide(shape);
    // The shape is never shown, so painting must not depend on visibility.
    ASSERT_FALSE(shape.Visible());
    shape.SetWidth(624);
    shape.SetHeight(281);

    TBitmap bitmap(624, 281);
    CanvasRecorder recorder;
    bitmap.Canvas().SetRecorder(&recorder);
    shape.PaintOnCanvas(bitmap.Canvas());

    ExpectOneEllipse(recorder, {1, 1, 624, 281});
    // The back's caption is plain text and uses DrawTextEx, whereas the front's outlined name goes
    // through StrokePath.
    ASSERT_EQ(recorder.Count(Op::DrawTextEx), 1);
    EXPECT_EQ(recorder.Named(Op::DrawTextEx)[0].Text, "Back Side Pattern");
    const QImage image = bitmap.Image();
    int ink = 0;
    // On the middle row the outline lies at the far ends, so black between columns 150 and 469
    // belongs to the text.
    for (int x = 150; x < 470; ++x)
        ink += IsBlack(image.pixel(x, 140)) ? 1 : 0;
    EXPECT_GT(ink, 10) << SaveForInspection(image, "back-side").toStdString();
}

TEST_F(ShapeControl, PaintingLeavesEverythingOutsideTheShapeAsItWas)
{
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    TBitmap bitmap(624, 281);
    // Red occurs nowhere in the pattern, so a red pixel after painting is one the shape did not
    // touch.
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({0, 0, 624, 281});

    shape.PaintOnCanvas(bitmap.Canvas());

    const QImage image = bitmap.Image();
    // (60, 20) is well inside the bounding rectangle but outside the oval, so it also catches a
    // fill that spills past the curve near the corners.
    for (auto [x, y] : {std::pair{0, 0}, {623, 0}, {0, 280}, {623, 280}, {60, 20}})
        EXPECT_TRUE(PixelIs(image, x, y, Qt::red, "outside-kept"));
}

TEST_F(ShapeControl, CaptionClipHasNoEffectInTheFastModes)
{
    ObservedShape shape(&window);
    LoadPatternView(shape);
    shape.SetCaptionClip(true);
    // The pattern is in scmShapeFast. Even with clipping switched on, its caption is drawn once
    // and stroked once, as without it.
    const CanvasRecorder recorder = Paint(shape);
    EXPECT_EQ(shape.Recorded().Drawings.size(), 1u);
    EXPECT_EQ(recorder.Count(Op::StrokePath), 1);
}

TEST_F(ShapeControl, ModeDecidesTheActiveTeethAndTheFillCache)
{
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    EXPECT_EQ(shape.ActiveTeeth(), nullptr);

    shape.SetMode(scmTeethFast);
    EXPECT_EQ(shape.ActiveTeeth(), &shape.Teeth());
    EXPECT_EQ(shape.FillCache(), nullptr);

    shape.SetMode(scmShapeFill);
    EXPECT_EQ(shape.ActiveTeeth(), nullptr);
    // ASSERT, since the cache is dereferenced below. It exists in fill mode and starts to hold
    // something with the first paint.
    ASSERT_NE(shape.FillCache(), nullptr);
    Paint(shape);
    EXPECT_FALSE(shape.FillCache()->Empty()) << "the paint renders the fill";

    // Even a caption change, which leaves the outline alone, discards the rendered fill.
    shape.Caption().SetCaption("ANNA");
    EXPECT_TRUE(shape.FillCache()->Empty()) << "every change empties the fill";

    shape.SetMode(scmShapeFast);
    // The check follows a paint, so painting in a fast mode must not bring the cache back.
    Paint(shape);
    EXPECT_EQ(shape.FillCache(), nullptr);
}

TEST_F(ShapeControl, EveryFillStyleDrawsTheShapeAndItsCaption)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    // Blue can be mistaken neither for the black outline nor for the white corner.
    tile.fill(Qt::blue);
    // Relies on the styles being consecutive values from sfNone to sfGradient; a style added after
    // the last needs a new upper bound.
    for (int style = sfNone; style <= sfGradient; ++style) {
        SCOPED_TRACE(style);
        TKcShapeControl shape(&window);
        LoadPatternView(shape);
        shape.SetMode(scmShapeFill);
        // Both bitmaps are set for every style, so that those needing an image have one before the
        // paint.
        shape.ShapeFill().SetBitmap(tile);
        shape.ShapeFill().SetListBitmap(tile);
        shape.ShapeFill().SetStyle(TKcFillStyle(style));

        TBitmap bitmap(624, 281);
        shape.PaintOnCanvas(bitmap.Canvas());
        const QImage image = bitmap.Image();

        EXPECT_TRUE(PixelIs(image, 0, 0, Qt::white, "fill-corner"));
        // Either of the first two columns may carry the outline here, a looser demand than in the
        // pixel tests of the fast mode.
        EXPECT_TRUE(IsBlack(image.pixel(0, 140)) || IsBlack(image.pixel(1, 140)))
            << SaveForInspection(image, QStringLiteral("fill-%1").arg(style)).toStdString();
    }
}

TEST_F(ShapeControl, OpaqueShapeFillsItsBackground)
{
    ObservedShape shape(&window);
    LoadHoleMarker(shape);
    const int repaints = shape.Repaints;
    // Changes the control style and causes one repaint, as the area around the oval now has to be
    // painted too.
    shape.SetTransparent(false);
    EXPECT_TRUE(shape.ControlStyle() & csOpaque);
    EXPECT_EQ(shape.Repaints, repaints + 1);

    TBitmap bitmap(57, 57);
    shape.PaintOnCanvas(bitmap.Canvas());
    // The corner lies outside the round marker, so its colour is the background, taken from the
    // window's property set in SetUp.
    EXPECT_TRUE(PixelIs(bitmap.Image(), 0, 0, ToQColor(clBtnFace), "opaque-corner"));
}

} // namespace

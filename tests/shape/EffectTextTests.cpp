/*
 * Draws captions and effect text into in-memory bitmaps and checks the outcome in two ways:
 * through the ordered canvas calls kept by a CanvasRecorder attached to the canvas, or through the
 * pixels left in the image. The outlined-caption tests share a fixture whose caption, bitmap and
 * recorder they adjust before drawing, and calls accumulate until a test clears them. The later
 * tests call DrawEffectText directly or use a caption of their own. The parametrised suite reduces
 * each style's picture to a small summary, using a separate colour for each pass, and compares
 * that with a table.
 */
#include "EffectText.h"
#include "ImageAssertions.h"
#include "KcCaption.h"

#include "Bitmap.h"
#include "CanvasRecorder.h"

#include <gtest/gtest.h>
#include <ostream>
#include <map>

namespace {

using Op = TCanvasOperation;

// The pattern's caption: outlined stencil name, centred on one line.
struct OutlineCaption : ::testing::Test {
    OutlineCaption()
    {
        caption.SetCaption("NAME");
        caption.Font().SetName("Stencilia-Bold");
        caption.Font().SetStyle(fsBold);
        caption.Font().SetHeight(-167);
        caption.Font().SetColor(clWindowText);
        caption.FontFX().SetStyle(tdOutline);
        caption.FontFX().SetTracing(1);
        bitmap.Canvas().SetRecorder(&recorder);
    }

    // Draws the caption's own text with no origin shift; tests that need a shift, or a fixed text,
    // call caption.Draw themselves.
    void Draw(TKcCaptionDrawFlags flags = {cdEnabled})
    {
        caption.Draw(bitmap.Canvas(), caption.Caption(), rect, flags, clBtnFace, 0);
    }

    // Expects exactly one recorded call of the given kind and returns it. The result refers to the
    // member found, so the next call to Only overwrites it: read everything needed from one result
    // before asking for another. A wrong count is a non-fatal failure, and with no call at all the
    // caller gets a blank record.
    const CanvasCall& Only(TCanvasOperation operation)
    {
        const auto calls = recorder.Named(operation);
        EXPECT_EQ(calls.size(), 1u) << operation;
        static CanvasCall none;
        // The call is copied because calls is a local vector, and a reference into it would dangle
        // on return.
        found = calls.empty() ? none : calls[0];
        return found;
    }

    TKcCaption caption;
    TBitmap bitmap{624, 281};
    CanvasRecorder recorder;
    // The bitmap's 624 by 281 area inset by 2 on every side.
    TRect rect{2, 2, 622, 279};
    CanvasCall found;
};

TEST_F(OutlineCaption, RecordsTheGlyphsAsAPathAndStrokesThemOnce)
{
    Draw();

    // The whole sequence is compared, so an extra call fails as well as a missing one. Spacing is
    // set before the path opens and reset only after the stroke.
    const std::vector<TCanvasOperation> expected{Op::SetTextCharacterExtra, Op::BeginPath, Op::DrawTextEx, Op::EndPath,
        Op::StrokePath, Op::SetTextCharacterExtra};
    EXPECT_EQ(recorder.Operations(), expected);
    const CanvasCall& text = Only(Op::DrawTextEx);
    EXPECT_TRUE(text.InPath);
    EXPECT_EQ(text.Format, 0x875u);
    EXPECT_EQ(text.Args, (std::vector<int>{2, 2, 622, 279}));
    // The spacing in force during the text call is the fixture's tracing value of 1.
    EXPECT_EQ(text.CharacterExtra, 1);
    EXPECT_EQ(text.BrushStyle, bsClear);
    const CanvasCall& stroke = Only(Op::StrokePath);
    EXPECT_EQ(stroke.PenStyle, psSolid);
    EXPECT_EQ(stroke.PenColor, clWindowText);
    EXPECT_EQ(stroke.PenWidth, 1);
    EXPECT_EQ(bitmap.Canvas().GetTextCharacterExtra(), 0);
    EXPECT_FALSE(bitmap.Canvas().InPath());
}

// The offset is depth / 2 in integer arithmetic and is added to all four edges, so the rectangle
// moves without changing size. Depth 3 gives offset 1, hence {3, 3, 623, 280}, and a pen 3 wide.
TEST_F(OutlineCaption, ShadowDepthIsThePenWidthAndHalfOfItTheOffset)
{
    struct Case {
        int depth, offset, pen;
    };
    // Covers zero, both sides of the rounding step and the largest value the 8-bit depth can hold.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{2, 1, 2}, Case{3, 1, 3}, Case{255, 127, 255}}) {
        SCOPED_TRACE(c.depth);
        // Without this, calls from the previous depth would remain and Only would count more than
        // one.
        recorder.Calls.clear();
        caption.FontFX().SetShadowDepth(std::uint8_t(c.depth));
        Draw();
        EXPECT_EQ(Only(Op::DrawTextEx).Args, (std::vector<int>{2 + c.offset, 2 + c.offset, 622 + c.offset, 279 + c.offset}));
        EXPECT_EQ(Only(Op::StrokePath).PenWidth, c.pen);
    }
}

// PosX is added to the left edge and PosY to the top, 2 + 200 = 202 and 2 + 10 = 12, while right
// and bottom stay at 622 and 279.
TEST_F(OutlineCaption, PositionMovesOnlyTheLeftEdgeOfTheTextRectangle)
{
    caption.FontFX().SetPosX(200);
    caption.FontFX().SetPosY(10);
    Draw();
    EXPECT_EQ(Only(Op::DrawTextEx).Args, (std::vector<int>{202, 12, 622, 279}));

    // Wider than the layout rectangle: the text rectangle is empty but the
    // emptiness test is on the layout rectangle, so it still draws.
    recorder.Calls.clear();
    caption.FontFX().SetPosX(700);
    Draw();
    EXPECT_EQ(Only(Op::DrawTextEx).Args, (std::vector<int>{702, 12, 622, 279}));
}

TEST_F(OutlineCaption, EmptyTextBeginsNoPathAndLeavesThePenAlone)
{
    caption.SetCaption("");
    // The pen and spacing get values an outline pass would replace, so finding them unchanged
    // afterwards shows that no such pass ran.
    bitmap.Canvas().Pen().SetColor(clRed);
    bitmap.Canvas().Pen().SetWidth(4);
    bitmap.Canvas().SetTextCharacterExtra(3);
    // Setting the spacing is itself a recorded call and must be dropped before the draw under
    // test.
    recorder.Calls.clear();

    Draw();

    EXPECT_TRUE(recorder.Calls.empty());
    EXPECT_EQ(bitmap.Canvas().Pen().Color(), clRed);
    EXPECT_EQ(bitmap.Canvas().Pen().Width(), 4);
    EXPECT_EQ(bitmap.Canvas().GetTextCharacterExtra(), 3);
    EXPECT_EQ(bitmap.Canvas().Brush().Color(), clBtnFace) << "Draw still sets the brush";
    EXPECT_EQ(bitmap.Canvas().Font().Height(), -167) << "Draw still sets the font";
}

// The spacing of 3 set beforehand is not restored: drawing leaves zero, not the caller's value.
TEST_F(OutlineCaption, SpacingEndsAtZeroWhateverItWasBefore)
{
    caption.FontFX().SetTracing(5);
    bitmap.Canvas().SetTextCharacterExtra(3);
    Draw();
    EXPECT_EQ(bitmap.Canvas().GetTextCharacterExtra(), 0);
}

TEST_F(OutlineCaption, ClipFlagSelectsTheRegionAndRemovesItAfterwards)
{
    // The last argument packs an origin shift, x in the low word and y in the high word. Here that
    // is x 3 and y 5, which turns {2, 2, 622, 279} into the clip {5, 7, 625, 284}.
    caption.Draw(bitmap.Canvas(), "NAME", rect, {cdEnabled, cdClip}, clBtnFace, 0x00050003);

    const auto clips = recorder.Named(Op::SelectClipRgn);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].Args, (std::vector<int>{5, 7, 625, 284}));
    // A SelectClipRgn call without arguments is how removal of the region is recorded.
    EXPECT_TRUE(clips[1].Args.empty());
    EXPECT_TRUE(Only(Op::DrawTextEx).Clipped);
}

TEST_F(OutlineCaption, FailureInsideThePathStillCleansUp)
{
    // A non-zero spacing makes the later check for zero prove a reset, not merely an untouched
    // value.
    caption.FontFX().SetTracing(5);
    TCanvas& canvas = bitmap.Canvas();
    // The text pass sets the font colour inside the path bracket.
    canvas.Font().OnChange = [&canvas](TObject*) {
        if (canvas.InPath())
            throw Exception("device lost");
    };

    // Disabled, so the pass changes the colour to grey and the font reports it.
    EXPECT_THROW(caption.Draw(canvas, "NAME", rect, {cdDisabled, cdClip}, clBtnFace, 0), Exception);

    // Spacing and clip region are both undone although the exception leaves Draw early.
    EXPECT_EQ(canvas.GetTextCharacterExtra(), 0);
    const auto clips = recorder.Named(Op::SelectClipRgn);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_TRUE(clips.back().Args.empty());
    EXPECT_TRUE(canvas.InPath()) << "the open path is not aborted";
    // The path is still open, so any further font change on this canvas would throw again while
    // the handler is attached.
    canvas.Font().OnChange = nullptr;
}

TEST_F(OutlineCaption, DisabledStylesDecideColourAndWhetherAnOutlineIsDrawn)
{
    struct Case {
        const char* name;
        TKcDisabledStyle style;
        TKcCaptionDrawFlags flags;
        bool outlined;
        TColor colour;
    };
    // dsAuto follows the flags: it keeps the grey outline on its own and turns sunken when
    // cdSunkenDisabled is added. dsNone keeps the normal text colour even when disabled, and ds3d
    // is sunken without needing the flag.
    const Case cases[]{
        {"auto", dsAuto, {cdDisabled}, true, clGrayText},
        {"standard", dsStandard, {cdDisabled}, true, clGrayText},
        {"none", dsNone, {cdDisabled}, true, clWindowText},
        {"3d", ds3d, {cdDisabled}, false, clGrayText},
        {"auto sunken", dsAuto, {cdDisabled, cdSunkenDisabled}, false, clGrayText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Calls.clear();
        caption.FontFX().SetDisabledStyle(c.style);
        Draw(c.flags);
        EXPECT_EQ(recorder.Count(Op::StrokePath), c.outlined ? 1 : 0);
        if (c.outlined) {
            EXPECT_EQ(Only(Op::StrokePath).PenColor, c.colour);
        } else {
            // Sunken: a light copy, then the text in the text colour.
            const auto passes = recorder.Named(Op::DrawTextEx);
            // Fatal on a wrong count, because both elements are indexed next.
            ASSERT_EQ(passes.size(), 2u);
            EXPECT_EQ(passes[0].FontColor, clBtnHighlight);
            EXPECT_EQ(passes[1].FontColor, c.colour);
        }
    }
}

TEST_F(OutlineCaption, MultiLineCentredCaptionDrawsWithZeroOffsetsSilently)
{
    caption.SetMultiLine(true);
    caption.FontFX().SetPosX(50);
    int reports = 0;
    // Attached after the setters, so only changes made during Draw are counted. Draw itself resets
    // PosX to 0 and must not report it.
    caption.ChangeCallback = [&](TObject*) { ++reports; };

    Draw();

    EXPECT_EQ(caption.FontFX().PosX(), 0);
    EXPECT_EQ(reports, 0);
    const CanvasCall& text = Only(Op::DrawTextEx);
    EXPECT_EQ(text.Format & DT_SINGLELINE, 0u);
    // The placed block is centred in the layout rectangle, not moved by 50.
    const int left = text.Args[0], right = text.Args[2];
    // The expected middle is 312, with 1 allowed for rounding. Moving just the left edge by 50
    // would give 337, well outside that.
    EXPECT_NEAR((left + right) / 2.0, (2 + 622) / 2.0, 1.0);
}

TEST(EffectText, WithoutEffectsDrawsOnePlainText)
{
    TBitmap bitmap(200, 50);
    CanvasRecorder recorder;
    bitmap.Canvas().SetRecorder(&recorder);
    // A null effects pointer is accepted and leads to a single text call, with no spacing or path
    // calls around it.
    DrawEffectText(bitmap.Canvas(), "plain", nullptr, {0, 0, 200, 50}, 0x825, {cdEnabled}, nullptr);
    EXPECT_EQ(recorder.Operations(), std::vector<TCanvasOperation>{Op::DrawTextEx});
}

TEST(EffectText, EmptyRectangleDrawsNothing)
{
    TBitmap bitmap(200, 50);
    CanvasRecorder recorder;
    bitmap.Canvas().SetRecorder(&recorder);
    TKcFxCaption effects;
    effects.SetTracing(4);
    // The rectangle has height but no width. Tracing and cdClip would each add calls of their own,
    // so an empty record shows that the emptiness test comes before both.
    DrawEffectText(bitmap.Canvas(), "text", &effects, {10, 10, 10, 40}, 0x825, {cdEnabled, cdClip}, nullptr);
    EXPECT_TRUE(recorder.Calls.empty());
}

TEST(EffectText, EveryStyleDrawsInk)
{
    // Runs one past the last named style, so an unknown value must still produce visible text.
    for (int style = tdNone; style <= tdExtrudeEnh + 1; ++style) {
        SCOPED_TRACE(style);
        TBitmap bitmap(200, 60);
        TKcFxCaption effects;
        effects.SetStyle(TKcThreeDStyle(style));
        effects.SetShadowDepth(3);
        effects.SetLightColor(clRed);
        bitmap.Canvas().Font().SetHeight(-30);
        // Some styles draw the text in the brush colour, which has to differ from the white
        // background to count as ink.
        bitmap.Canvas().Brush().SetColor(clBlue);
        DrawEffectText(bitmap.Canvas(), "Ink", &effects, {0, 0, 200, 60}, 0x825, {cdEnabled}, nullptr);
        EXPECT_GT(InkPixels(bitmap.Image()), 20);
    }
}

TEST(EffectText, RotatedCaptionDrawsWithExtTextOutAndPlacesItsBlock)
{
    TKcCaption caption;
    caption.SetCaption("Turn");
    caption.Font().SetName("Arial");
    caption.Font().SetHeight(-20);
    caption.FontFX().SetAngle(90);
    TBitmap bitmap(200, 200);
    CanvasRecorder recorder;
    bitmap.Canvas().SetRecorder(&recorder);

    caption.Draw(bitmap.Canvas(), "Turn", {0, 0, 200, 200}, {cdEnabled}, clBtnFace, 0);

    ASSERT_EQ(recorder.Count(Op::ExtTextOut), 1);
    // Escapement is in tenths of a degree, so an angle of 90 becomes 900.
    EXPECT_EQ(bitmap.Canvas().Font().Escapement(), 900);
    // Turned a quarter, the block is taller than wide and centred.
    const auto call = recorder.Named(Op::ExtTextOut)[0];
    EXPECT_GT(call.Args[1], 100) << "the reference corner of upward text is at the block's bottom";
    const QImage& image = bitmap.Image();
    // The bounds start inverted, so the first inked pixel sets all four; maxX staying at -1 means
    // nothing was drawn.
    int minX = 200, maxX = -1, minY = 200, maxY = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_GT(maxY - minY, maxX - minX);
    // This measures the ink, which need not fill the text block evenly, hence the wide tolerance.
    EXPECT_NEAR((minY + maxY) / 2.0, 100, 8);
}

// Where one colour's ink lies against the text's: the light and shadow
// passes of a style are offset up-left or down-right of it.
enum class Offset { Absent, Same, UpLeft, DownRight, Other };

// What tells the styles apart, drawn in colours of their own: the colour the
// text itself is drawn in, where the light (red) and shadow (lime) passes
// lie against it, how many blended colours an extrusion adds, and whether
// the letters grew (an outline's pen).
struct StyleLook {
    QRgb Text = 0;
    Offset Light = Offset::Absent;
    Offset Shadow = Offset::Absent;
    int Blends = 0;
    bool Grown = false;
    friend bool operator==(const StyleLook&, const StyleLook&) = default;
};

// GoogleTest picks this up to describe a mismatch; offsets appear as their enumerator numbers.
void PrintTo(const StyleLook& look, std::ostream* os)
{
    *os << "text " << QColor(look.Text).name().toStdString() << ", light " << int(look.Light) << ", shadow "
        << int(look.Shadow) << ", blends " << look.Blends << (look.Grown ? ", grown" : "");
}

// Classifies a colour's bounding box by the direction its centre lies from the text's, ignoring
// the distance. A box spanning 11 to 21 against text at 10 to 20 gives 32 - 30 = 2, positive. Both
// axes must agree in sign, so a shift along one axis alone is Other.
Offset OffsetOf(const std::map<QRgb, QRect>& boxes, QRgb colour, const QRect& text)
{
    const auto found = boxes.find(colour);
    if (found == boxes.end())
        return Offset::Absent;
    // Twice the centres, so that half pixels stay whole.
    const QPoint moved = (found->second.topLeft() + found->second.bottomRight())
        - (text.topLeft() + text.bottomRight());
    if (moved.x() < 0 && moved.y() < 0)
        return Offset::UpLeft;
    if (moved.x() > 0 && moved.y() > 0)
        return Offset::DownRight;
    return moved.isNull() ? Offset::Same : Offset::Other;
}

// Draws one style with text, brush, light and shadow in four distinct colours, then derives the
// summary from the bounding box of every non-white colour found. plainSize is the ink size of text
// drawn with default effects, against which growth is judged.
StyleLook LookOf(TKcThreeDStyle style, QSize plainSize)
{
    const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0), lime = qRgb(0, 255, 0);
    TBitmap bitmap(200, 60);
    TKcFxCaption effects;
    effects.SetStyle(style);
    effects.SetShadowDepth(3);
    effects.SetLightColor(clRed);
    effects.SetShadowColor(clLime);
    bitmap.Canvas().Font().SetHeight(-30);
    bitmap.Canvas().Font().SetColor(clBlack);
    bitmap.Canvas().Brush().SetColor(clBlue);
    DrawEffectText(bitmap.Canvas(), "Ink", &effects, {0, 0, 200, 60}, 0x825, {cdEnabled}, nullptr);

    // Keys have alpha forced to opaque so that they match the qRgb constants used for lookup.
    std::map<QRgb, QRect> boxes;
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y) | 0xFF000000; pixel != qRgb(255, 255, 255))
                boxes[pixel] |= QRect(x, y, 1, 1);
    StyleLook look;
    // Any blue means the text was drawn in the brush colour, since nothing else here is blue.
    look.Text = boxes.count(blue) ? blue : black;
    // Indexing adds an empty box if the text colour is absent, so the count below can always
    // subtract one entry for the text.
    const QRect text = boxes[look.Text];
    look.Light = OffsetOf(boxes, red, text);
    look.Shadow = OffsetOf(boxes, lime, text);
    // Whatever is neither text, light nor shadow counts as a blend: four colours including text
    // and lime leave 4 - 1 - 0 - 1 = 2.
    look.Blends = int(boxes.size()) - 1 - (look.Light != Offset::Absent) - (look.Shadow != Offset::Absent);
    // Both dimensions must exceed the plain size, as a stroked outline widens the letters on every
    // side.
    look.Grown = text.width() > plainSize.width() && text.height() > plainSize.height();
    return look;
}

struct StyleCase {
    TKcThreeDStyle Style;
    StyleLook Look;
};

// Shows a failing parameter as its style number instead of raw bytes.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << int(c.Style); }

class EveryStyle : public ::testing::TestWithParam<StyleCase> {};

// Each row is what the style is; two styles swapped anywhere fail both rows.
TEST_P(EveryStyle, DrawsItsOwnPassesWhereTheyBelong)
{
    // Measured at run time with the same text, font height and rectangle as LookOf, so the
    // comparison does not depend on the installed font's size.
    const QSize plain = [] {
        TBitmap bitmap(200, 60);
        TKcFxCaption effects;
        bitmap.Canvas().Font().SetHeight(-30);
        DrawEffectText(bitmap.Canvas(), "Ink", &effects, {0, 0, 200, 60}, 0x825, {cdEnabled}, nullptr);
        return InkWithin(bitmap.Image(), bitmap.Image().rect()).size();
    }();
    EXPECT_EQ(LookOf(GetParam().Style, plain), GetParam().Look);
}

// Written with full alpha to equal the opaque keys LookOf produces.
constexpr QRgb textBlack = 0xFF000000, parentBlue = 0xFF0000FF;
constexpr Offset none = Offset::Absent, upLeft = Offset::UpLeft, downRight = Offset::DownRight;

// Each row lists text colour, light offset, shadow offset, blend count and growth. The closing
// lambda builds test names from the style number, so every row needs a distinct style.
INSTANTIATE_TEST_SUITE_P(Styles, EveryStyle,
    ::testing::Values(StyleCase{tdNone, {textBlack, none, none, 0, false}},
        StyleCase{tdSunken, {textBlack, downRight, none, 0, false}},
        StyleCase{tdRaised, {textBlack, upLeft, none, 0, false}},
        StyleCase{tdSunkenShadow, {textBlack, downRight, upLeft, 0, false}},
        StyleCase{tdRaisedShadow, {textBlack, upLeft, downRight, 0, false}},
        // The "parent colour" styles draw the text in the canvas's brush.
        StyleCase{tdPColorSunken, {parentBlue, downRight, none, 0, false}},
        StyleCase{tdPColorRaised, {parentBlue, upLeft, none, 0, false}},
        StyleCase{tdShadow, {textBlack, none, downRight, 0, false}},
        StyleCase{tdOutline, {textBlack, none, none, 0, true}},
        StyleCase{tdExtrude, {textBlack, none, upLeft, 0, false}},
        StyleCase{tdExtrudeEnh, {textBlack, none, upLeft, 2, false}},
        // A style the caption does not know draws plain text.
        StyleCase{TKcThreeDStyle(tdExtrudeEnh + 1), {textBlack, none, none, 0, false}}),
    [](const auto& info) { return "Style" + std::to_string(int(info.param.Style)); });

} // namespace

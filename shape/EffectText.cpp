/*
 * Draws a caption with a three-dimensional style and works out where such a caption goes.
 * DrawEffectText settles clipping, colour, style and origin, then DrawStyle paints the text
 * several times through one TextPasses object, whose rectangle carries over from pass to pass.
 * PlaceTextBlock does the measuring side: it sizes the text with its effects and rotation, aligns
 * that block in a rectangle and returns the placement that drawing reads. Clip region and
 * character spacing are reset when drawing ends; the other canvas settings it changes, such as
 * font colour and brush style, stay changed.
 */
#include "EffectText.h"

#include "Color.h"
#include "TextLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// The kind of effects object decides how the text rectangle is built and
// how a pass draws.
enum class EffectsKind { Plain, Flat, Rotated };

// Plain and flat text are drawn alike, but only flat text is moved by its placement. Any angle
// other than 0 switches to drawing from a single point with a turned font.
EffectsKind KindOf(const TTextEffects& effects)
{
    if (effects.Placement)
        return effects.Placement->Angle == 0 ? EffectsKind::Flat : EffectsKind::Rotated;
    return EffectsKind::Plain;
}

// Extra size the style's copies add to the text block.
int EffectDepth(const TTextEffects& effects)
{
    switch (effects.Style) {
    case tdSunken:
    case tdRaised: return effects.LightDepth;
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised: return effects.LightDepth + effects.ShadowDepth;
    case tdShadow:
    case tdOutline:
    case tdExtrude:
    case tdExtrudeEnh: return effects.ShadowDepth;
    default: return 0;
    }
}

// Owns a clip region selected into the canvas for the scope, then selects
// none (any earlier clip region is gone too, as the drawing contract says).
class ClipRegionScope {
public:
    // Without a region neither end of the scope touches the canvas, so a clip region selected
    // earlier stays in force.
    ClipRegionScope(TCanvas& canvas, std::optional<TRegion> region)
        : FCanvas(canvas), FRegion(region)
    {
        if (FRegion)
            FCanvas.SelectClipRgn(&*FRegion);
    }
    ~ClipRegionScope()
    {
        if (FRegion)
            FCanvas.SelectClipRgn(nullptr);
    }
    ClipRegionScope(const ClipRegionScope&) = delete;
    ClipRegionScope& operator=(const ClipRegionScope&) = delete;

private:
    TCanvas& FCanvas;
    // Kept as a member so that the pointer handed to the canvas is good for the whole scope.
    std::optional<TRegion> FRegion;
};

// Sets the character spacing for the scope and leaves it at 0 afterwards.
class TracingScope {
public:
    // A tracing of 0 leaves the canvas's current spacing as it is rather than setting it to 0.
    TracingScope(TCanvas& canvas, int tracing)
        : FCanvas(canvas), FActive(tracing != 0)
    {
        if (FActive)
            FCanvas.SetTextCharacterExtra(tracing);
    }
    ~TracingScope()
    {
        if (FActive)
            FCanvas.SetTextCharacterExtra(0);
    }
    TracingScope(const TracingScope&) = delete;
    TracingScope& operator=(const TracingScope&) = delete;

private:
    TCanvas& FCanvas;
    bool FActive;
};

// One drawing of the text at an offset, the building block of every style.
// Offsets add up over the passes of one drawing.
class TextPasses {
public:
    // The text is held by reference and must outlive this object; the rectangle is a copy that the
    // passes move about.
    TextPasses(TCanvas& canvas, const std::string& text, TRect textRect, unsigned format, bool rotated)
        : FCanvas(canvas), FText(text), FRect(textRect), FFormat(format), FRotated(rotated) {}

    void Paint(int dx, int dy, TColor color)
    {
        FCanvas.Font().SetColor(color);
        if (FRotated) {
            // Only the corner matters when drawing from a point, so right and bottom are left
            // alone.
            FRect.Left += dx;
            FRect.Top += dy;
            FCanvas.ExtTextOut(FRect.Left, FRect.Top, 0, nullptr, FText);
        } else {
            FRect.Offset(dx, dy);
            // The call gets a copy, so FRect changes through the offsets alone.
            TRect rect = FRect;
            FCanvas.DrawTextEx(FText, rect, FFormat);
        }
    }

private:
    TCanvas& FCanvas;
    const std::string& FText;
    TRect FRect;
    unsigned FFormat;
    bool FRotated;
};

// One pixel diagonally toward the named corner, with y growing downward.
TPoint ExtrusionStep(TKcThreeDOrientation orientation)
{
    switch (orientation) {
    case toBottomLeft: return {-1, 1};
    case toBottomRight: return {1, 1};
    case toTopLeft: return {-1, -1};
    case toTopRight: return {1, -1};
    }
    return {1, 1};
}

TColor Blend(TColor from, TColor to, int step, int steps)
{
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    auto channel = [&](int shift) {
        const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
        // Signed arithmetic lets a channel fall as well as rise: from 200 to 100 at step 1 of 3
        // gives 200 - 33 = 167. The lower bound of 1 avoids dividing by zero.
        return ca + (cb - ca) * step / std::max(steps, 1);
    };
    return RGBColor(channel(0), channel(8), channel(16));
}

void DrawOutline(TCanvas& canvas, TextPasses& passes, const TTextEffects& effects, TColor textColor)
{
    // The stroke is centred on the glyph edges, so half its width sticks out. With a depth of 4
    // the text moves by 2 and the stroke reaches back 2, to the original edge.
    const int offset = effects.ShadowDepth / 2;
    canvas.Pen().SetStyle(psSolid);
    // Text painted between these calls becomes a path instead of pixels; the pen must have its
    // colour and width before StrokePath uses it.
    canvas.BeginPath();
    passes.Paint(offset, offset, textColor);
    canvas.EndPath();
    canvas.Pen().SetColor(textColor);
    canvas.Pen().SetWidth(effects.ShadowDepth);
    canvas.StrokePath();
}

// Offsets are relative to the previous pass, and except for the outline they add up to zero, so
// the text itself is painted last, on top, at its original place. The style comes separately
// because a disabled caption may replace the one in the effects.
void DrawStyle(TCanvas& canvas, TextPasses& passes, const TTextEffects& effects, TKcThreeDStyle style,
    TColor textColor)
{
    const int light = effects.LightDepth;
    const int shadow = effects.ShadowDepth;
    const TColor lightColor = effects.LightColor;
    const TColor shadowColor = effects.ShadowColor;
    switch (style) {
    case tdOutline: DrawOutline(canvas, passes, effects, textColor); return;
    case tdSunken:
    case tdPColorSunken:
        passes.Paint(light, light, lightColor);
        passes.Paint(-light, -light, textColor);
        return;
    case tdRaised:
    case tdPColorRaised:
        passes.Paint(-light, -light, lightColor);
        passes.Paint(light, light, textColor);
        return;
    case tdSunkenShadow:
        passes.Paint(-shadow, -shadow, shadowColor);
        // With a light depth of 1 and a shadow depth of 2, the passes land at -2, then -2 + 3 = 1,
        // then 0.
        passes.Paint(shadow + light, shadow + light, lightColor);
        passes.Paint(-light, -light, textColor);
        return;
    case tdRaisedShadow:
        passes.Paint(-light, -light, lightColor);
        // The same depths land at -1, then -1 + 3 = 2, then 0.
        passes.Paint(light + shadow, light + shadow, shadowColor);
        passes.Paint(-shadow, -shadow, textColor);
        return;
    case tdShadow:
        passes.Paint(shadow, shadow, shadowColor);
        passes.Paint(-shadow, -shadow, textColor);
        return;
    case tdExtrude:
    case tdExtrudeEnh: {
        const TPoint step = ExtrusionStep(effects.Orientation);
        // Starts at the far end and walks back one pixel at a time, so nearer copies cover farther
        // ones. A depth of 3 toward the bottom right paints at 3, 2, 1 and finally 0; the enhanced
        // style blends by 1/3 and 2/3 toward the light colour on the way.
        passes.Paint(step.X * shadow, step.Y * shadow, shadowColor);
        for (int i = shadow - 1; i >= 1; --i) {
            const TColor color = style == tdExtrudeEnh ? Blend(shadowColor, lightColor, shadow - i, shadow) : shadowColor;
            passes.Paint(-step.X, -step.Y, color);
        }
        // At depth 0 the first pass did not move, so there is nothing to walk back.
        passes.Paint(shadow > 0 ? -step.X : 0, shadow > 0 ? -step.Y : 0, textColor);
        return;
    }
    default: passes.Paint(0, 0, textColor); return;
    }
}

} // namespace

void DrawEffectText(TCanvas& canvas, const std::string& text, const std::optional<TTextEffects>& effects,
    const TRect& rect, unsigned format, TKcCaptionDrawFlags flags, const TRect* clipRect)
{
    if (text.empty() || rect.IsEmpty())
        return;
    // Without effects the flags and the clip rectangle are ignored and the canvas draws with its
    // own font and colours.
    if (!effects) {
        TRect r = rect;
        canvas.DrawTextEx(text, r, format);
        return;
    }
    const EffectsKind kind = KindOf(*effects);

    std::optional<TRegion> region;
    // A clip rectangle counts only together with cdClip; without one the caption's own rectangle
    // clips.
    if (flags.Contains(cdClip))
        region = TRegion{clipRect ? *clipRect : rect};
    ClipRegionScope clipScope(canvas, region);

    TKcThreeDStyle style = effects->Style;
    TColor textColor;
    if (flags.Contains(cdEnabled) || effects->DisabledStyle == dsNone) {
        // Has to be read before the first pass, which overwrites the font's colour.
        textColor = (style == tdPColorSunken || style == tdPColorRaised) ? canvas.Brush().Color() : canvas.Font().Color();
    } else {
        textColor = clGrayText;
        // Other disabled styles keep the caption's own style and only turn its text grey.
        if (effects->DisabledStyle == ds3d
            || (effects->DisabledStyle == dsAuto && flags.Contains(cdSunkenDisabled)))
            style = tdSunken;
    }

    TRect textRect = rect;
    // Escapement is in tenths of a degree, so 30 degrees becomes 300.
    if (kind == EffectsKind::Rotated)
        canvas.Font().SetEscapement(effects->Placement->Angle * 10);
    if (kind != EffectsKind::Plain) {
        // Right and bottom stay put, so the offsets also shrink the box in which flat text is
        // aligned.
        textRect.Left += effects->Placement->PosX;
        textRect.Top += effects->Placement->PosY;
    }

    TracingScope tracing(canvas, effects->Tracing);
    // A clear brush keeps the background of later passes from wiping out the copies beneath.
    canvas.Brush().SetStyle(bsClear);

    TextPasses passes(canvas, text, textRect, format, kind == EffectsKind::Rotated);
    DrawStyle(canvas, passes, *effects, style > tdExtrudeEnh ? tdNone : style, textColor);
}

TTextBlock PlaceTextBlock(TKcAlignment alignment, const std::string& text, const TTextEffects& effects,
    const TRect& rect, const TFont& font, bool multiLine, bool showPrefix, unsigned format)
{
    TTextPlacement placement;
    if (effects.Placement)
        placement.Angle = effects.Placement->Angle;

    TTextFormat measure = TTextFormat::Decode(format);
    measure.ExpandTabs = true;
    // Wrapping can be asked for either way, but a single-line format still overrides it in the
    // layout.
    measure.WordBreak = measure.WordBreak || multiLine;
    // Text that would show nothing is measured as one space, so the block is still one line high.
    const std::string& measured = (text.empty() || (showPrefix && text == "&")) ? std::string(" ") : text;
    // Lines wrap one pixel short of the rectangle's width, with the same tracing that drawing
    // uses.
    const TRect block = MeasureText(measured, font, {rect.Left, rect.Top, rect.Right - 1, rect.Bottom}, measure,
        effects.Tracing);

    const int depth = EffectDepth(effects) + 2;
    int w = block.Width() + depth;
    int h = block.Height() + depth;

    if (placement.Angle != 0) {
        // The turned text's bounding box is the block; the offsets put the
        // text's reference corner where the turned text fits the box.
        const double radians = placement.Angle * std::numbers::pi / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        // The four corners of the unturned block, turned counterclockwise about its top left. A
        // block of 100 by 20 at 30 degrees spans about 0 to 96.6 across and -50 to 17.3 down,
        // giving offsets 0 and 50 and a box of 97 by 68.
        const double xs[] = {0, w * c, h * s, w * c + h * s};
        const double ys[] = {0, -w * s, h * c, -w * s + h * c};
        const double minX = *std::min_element(std::begin(xs), std::end(xs));
        const double maxX = *std::max_element(std::begin(xs), std::end(xs));
        const double minY = *std::min_element(std::begin(ys), std::end(ys));
        const double maxY = *std::max_element(std::begin(ys), std::end(ys));
        // The turning point is itself a corner at 0, so neither minimum is above 0 and the negated
        // values suit an unsigned type.
        placement.PosX = std::uint16_t(std::lround(-minX));
        placement.PosY = std::uint16_t(std::lround(-minY));
        w = int(std::ceil(maxX - minX));
        h = int(std::ceil(maxY - minY));
    }

    const int rw = rect.Width();
    const int rh = rect.Height();
    int dy = 0;
    switch (alignment) {
    case agCenterLeft:
    case agCenter:
    // A block larger than the rectangle gives a negative offset and sticks out on both sides. This
    // division truncates toward zero, unlike the centring in the text layout: -3 gives -1.
    case agCenterRight: dy = (rh - h) / 2; break;
    case agBottomLeft:
    case agBottomCenter:
    case agBottomRight: dy = rh - h; break;
    default: break;
    }
    int dx = 0;
    switch (alignment) {
    case agTopCenter:
    case agCenter:
    case agBottomCenter: dx = (rw - w) / 2; break;
    case agTopRight:
    case agCenterRight:
    case agBottomRight: dx = rw - w; break;
    default: break;
    }
    return {{rect.Left + dx, rect.Top + dy, rect.Left + dx + w, rect.Top + dy + h}, placement};
}

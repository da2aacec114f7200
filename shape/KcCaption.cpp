/*
 * Keeps a caption's text, font and effects and turns them into one call that draws effect text.
 * Changes of the font and the effects pass through PartChanged, which first makes the angle and
 * the font agree. Draw builds the DrawText format from the alignment, lets PlaceText find the
 * block where the format alone cannot place it, and hands text, effects and rectangle to
 * DrawEffectText.
 */
#include "KcCaption.h"

#include "EffectText.h"

#include "FontMapping.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <array>
#include <cmath>

void TKc3DCaption::CopyEffects(const TKc3DCaption& source)
{
    // The orientation stays, as the classic Assign left it.
    const TKcThreeDOrientation orientation = FEffects.Orientation;
    // Kept across the copy of the whole structure: a plain TKc3DCaption has no placement, and
    // taking that over would leave TKcFxCaption::Angle reading an empty optional.
    const std::optional<TTextPlacement> placement = FEffects.Placement;
    FEffects = source.FEffects;
    FEffects.Orientation = orientation;
    FEffects.Placement = placement;
}

void TKc3DCaption::Assign(const TPersistent& source)
{
    if (&source == this)
        return;
    if (auto* effects = dynamic_cast<const TKc3DCaption*>(&source)) {
        CopyEffects(*effects);
        Change();
        return;
    }
    TKcObject::Assign(source);
}

void TKcFxCaption::SetAngle(std::uint16_t value)
{
    std::uint16_t& angle = FEffects.Placement->Angle;
    if (angle == value)
        return;
    angle = value == 360 ? 0 : value;
    Change();
}

// Only a source with a placement passes on angle and offsets. A plain TKc3DCaption goes to the
// base method, which keeps this object's own, and self-assignment ends there without a change.
void TKcFxCaption::Assign(const TPersistent& source)
{
    if (auto* effects = dynamic_cast<const TKcFxCaption*>(&source); effects && effects != this) {
        CopyEffects(*effects);
        FEffects.Placement = effects->FEffects.Placement;
        Change();
        return;
    }
    TKc3DCaption::Assign(source);
}

TKcCaption::TKcCaption()
    : FFont(std::make_unique<TFont>())
    , FFontFX(std::make_unique<TKcFxCaption>())
{
    FFont->OnChange = [this](TObject* sender) { PartChanged(sender); };
    FFontFX->ChangeCallback = [this](TObject* sender) { PartChanged(sender); };
}

TKcCaption::~TKcCaption()
{
    // Both callbacks go before either part, because PartChanged reads the font and the effects
    // together.
    FFont->OnChange = nullptr;
    FFontFX->ChangeCallback = nullptr;
    FFont.reset();
    FFontFX.reset();
}

void TKcCaption::PartChanged(TObject* sender)
{
    // The angle is tested first, which spares unturned text the font lookup.
    if (FFontFX->Angle() != 0 && !IsTrueTypeFont(*FFont)) {
        // Only outline fonts rotate: keep the angle and change the font, or
        // keep the font and drop the angle, whichever was not just set.
        if (sender == FFont.get())
            FFontFX->SetAngle(0);
        else
            FFont->SetName("Arial");
    }
    NotifyChange(sender);
}

void TKcCaption::SetCaption(const std::string& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    // Callers set the break after the text, since new text clears it.
    FLineBreak = 0;
    Change();
}

void TKcCaption::Assign(const TPersistent& source)
{
    if (auto* caption = dynamic_cast<const TKcCaption*>(&source)) {
        if (caption == this)
            return;
        BeginUpdate();
        FFont->Assign(*caption->FFont);
        FFontFX->Assign(*caption->FFontFX);
        // Written directly, not through the setters: SetCaption would clear the line break.
        // FFallbackToCaption is not copied and stays the target's own.
        FAlignment = caption->FAlignment;
        FCaption = caption->FCaption;
        FLineBreak = caption->FLineBreak;
        FMultiLine = caption->FMultiLine;
        EndUpdate(true);
        return;
    }
    TKcObject::Assign(source);
}

unsigned AlignmentFormat(TKcAlignment alignment)
{
    // Indexed by TKcAlignment, so the order must match it: top, middle, bottom, each from left to
    // right. DT_TOP and DT_LEFT are 0, so DT_CENTER alone means top centre. A value past the end
    // counts as centred.
    static constexpr std::array<unsigned, 9> formats{
        DT_TOP | DT_LEFT,
        DT_CENTER,
        DT_RIGHT,
        DT_VCENTER,
        DT_VCENTER | DT_CENTER,
        DT_VCENTER | DT_RIGHT,
        DT_BOTTOM,
        DT_BOTTOM | DT_CENTER,
        DT_BOTTOM | DT_RIGHT,
    };
    return alignment < formats.size() ? formats[alignment] : formats[agCenter];
}

bool IsTrueTypeFont(const TFont& font)
{
    // QFontInfo describes the font really matched, so a substitute is judged, not the name asked
    // for.
    const QFontInfo info(ToQFont(font));
    return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}

void TKcCaption::Draw(TCanvas& canvas, const std::string& text, TRect rect, TKcCaptionDrawFlags flags, TColor color,
    std::uint32_t clipOffset)
{
    TRect layout = rect;
    const std::string& drawn = text.empty() && FFallbackToCaption ? FCaption : text;

    std::optional<TRect> clip;
    if (flags.Contains(cdClip)) {
        clip = layout;
        // The low 16 bits move the clip right and the high 16 bits down: 0x00030005 means 5 right
        // and 3 down.
        if (clipOffset != 0)
            clip->MoveTo(layout.Left + int(clipOffset & 0xFFFF), layout.Top + int(clipOffset >> 16));
    }

    unsigned format = AlignmentFormat(FAlignment) | DT_WORDBREAK | DT_EXPANDTABS;
    const bool showPrefix = flags.Contains(cdShowPrefix);
    if (!showPrefix)
        format |= DT_NOPREFIX;

    std::optional<std::string> lines;
    if (FFontFX->Angle() != 0) {
        format |= DT_SINGLELINE;
        if (FAlignment != agTopLeft)
            layout = PlaceText(drawn, layout, showPrefix, format);
    } else if (FMultiLine) {
        // DrawText aligns to the middle or bottom for single lines only, so these rows need a
        // block placed beforehand; the top row does not.
        if (FAlignment >= agCenterLeft)
            layout = PlaceText(drawn, layout, showPrefix, format);
    } else if ((lines = BrokenText(drawn))) {
        // Broken where asked, and nowhere else however long a line.
        format &= ~DT_WORDBREAK;
    } else {
        format |= DT_SINGLELINE;
    }

    canvas.Brush().SetStyle(bsClear);
    canvas.Brush().SetColor(color);
    // Set before TextHeight below measures with it.
    canvas.SetFont(*FFont);

    if (lines) {
        // DrawTextEx centres single lines only: the pair is centred here,
        // its half pixel rounded as a single line's is.
        const int spare = layout.Height() - 2 * canvas.TextHeight(*lines);
        // With a text height of 13, a layout 33 high has 7 to spare and moves down 3. At 21 high
        // the spare is -5, and floor gives -3 where integer division would give -2.
        layout.Top += int(std::floor(spare / 2.0));
    }
    DrawEffectText(canvas, lines ? *lines : drawn, FFontFX.get(), layout, format, flags, clip ? &*clip : nullptr);
}

std::optional<std::string> TKcCaption::BrokenText(const std::string& text) const
{
    // The offset counts into FCaption, so other text is left whole. With "Ab cd" a break of 2
    // gives "Ab" and "cd".
    if (FLineBreak == 0 || text != FCaption || FLineBreak + 1 >= text.size() || text[FLineBreak] != ' ')
        return std::nullopt;
    std::string lines = text;
    lines[FLineBreak] = '\n';
    return lines;
}

TRect TKcCaption::PlaceText(const std::string& text, const TRect& rect, bool showPrefix, unsigned format)
{
    if (FFontFX->Angle() == 0) {
        // Unturned text has no offsets, and losing them is no change.
        FFontFX->BeginUpdate();
        FFontFX->SetPosX(0);
        FFontFX->SetPosY(0);
        FFontFX->EndUpdate(false);
    }
    const TTextBlock block = PlaceTextBlock(FAlignment, text, FFontFX->Effects(), rect, *FFont, FMultiLine, showPrefix,
        format);
    if (FFontFX->Angle() != 0) {
        // Draw gets the rectangle as the result but the offsets through FFontFX, which it hands on
        // afterwards.
        FFontFX->SetPosX(block.Placement.PosX);
        FFontFX->SetPosY(block.Placement.PosY);
    }
    return block.Rect;
}

void DrawEffectText(TCanvas& canvas, const std::string& text, const TKc3DCaption* effects, const TRect& rect,
    unsigned format, TKcCaptionDrawFlags flags, const TRect* clipRect)
{
    // A null pointer becomes an empty optional, which means plain text; the optional selects the
    // overload from EffectText.h.
    DrawEffectText(canvas, text, effects ? std::optional(effects->Effects()) : std::nullopt, rect, format, flags,
        clipRect);
}

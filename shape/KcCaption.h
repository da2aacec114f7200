#pragma once

#include "KcObject.h"
#include "TextEffects.h"

#include "Canvas.h"
#include "GraphicsObjects.h"
#include "Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Text effects: the 3-D styles, the outline and the letter spacing.
class TKc3DCaption : public TKcObject {
public:
    TKcDisabledStyle DisabledStyle() const { return FEffects.DisabledStyle; }
    std::uint8_t LightDepth() const { return FEffects.LightDepth; }
    std::uint8_t ShadowDepth() const { return FEffects.ShadowDepth; }
    TColor LightColor() const { return FEffects.LightColor; }
    TColor ShadowColor() const { return FEffects.ShadowColor; }
    TKcThreeDStyle Style() const { return FEffects.Style; }
    TKcThreeDOrientation Orientation() const { return FEffects.Orientation; }
    std::int32_t Tracing() const { return FEffects.Tracing; }
    // What effect text draws with these settings.
    const TTextEffects& Effects() const { return FEffects; }

    void SetDisabledStyle(TKcDisabledStyle value) { SetField(FEffects.DisabledStyle, value); }
    void SetLightDepth(std::uint8_t value) { SetField(FEffects.LightDepth, value); }
    void SetShadowDepth(std::uint8_t value) { SetField(FEffects.ShadowDepth, value); }
    void SetLightColor(TColor value) { SetField(FEffects.LightColor, value); }
    void SetShadowColor(TColor value) { SetField(FEffects.ShadowColor, value); }
    void SetStyle(TKcThreeDStyle value) { SetField(FEffects.Style, value); }
    void SetOrientation(TKcThreeDOrientation value) { SetField(FEffects.Orientation, value); }
    void SetTracing(std::int32_t value) { SetField(FEffects.Tracing, value); }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKc3DCaption"; }

protected:
    void CopyEffects(const TKc3DCaption& source);

    TTextEffects FEffects;
};

// The effects plus rotation and the offsets of the text rectangle.
class TKcFxCaption : public TKc3DCaption {
public:
    TKcFxCaption() { FEffects.Placement.emplace(); }

    std::uint16_t Angle() const { return FEffects.Placement->Angle; }
    std::uint16_t PosX() const { return FEffects.Placement->PosX; }
    std::uint16_t PosY() const { return FEffects.Placement->PosY; }

    // 360 is stored as 0, and reported as a change even when 0 was stored.
    void SetAngle(std::uint16_t value);
    void SetPosX(std::uint16_t value) { SetField(FEffects.Placement->PosX, value); }
    void SetPosY(std::uint16_t value) { SetField(FEffects.Placement->PosY, value); }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcFxCaption"; }
};

// A shape's caption: text, font, alignment and effects. Every change of
// any of them, the font's and the effects' included, reaches the owner as
// one report with the caption itself as sender.
class TKcCaption : public TKcObject {
public:
    TKcCaption();
    ~TKcCaption() override;

    TKcAlignment Alignment() const { return FAlignment; }
    const std::string& Caption() const { return FCaption; }
    TFont& Font() { return *FFont; }
    const TFont& Font() const { return *FFont; }
    TKcFxCaption& FontFX() { return *FFontFX; }
    const TKcFxCaption& FontFX() const { return *FFontFX; }
    bool MultiLine() const { return FMultiLine; }
    bool FallbackToCaption() const { return FFallbackToCaption; }
    // Where the caption's text goes on to a second line: the byte offset of
    // the space that breaks it, 0 for none. Only an unturned single-line
    // caption breaks, and only at a space with text after it; the two lines
    // are each centred as one line is, and together stand where one line
    // stands. A break belongs to its text: new text is on one line.
    std::size_t LineBreak() const { return FLineBreak; }

    void SetAlignment(TKcAlignment value) { SetField(FAlignment, value); }
    void SetCaption(const std::string& value);
    void SetLineBreak(std::size_t value) { SetField(FLineBreak, value); }
    void SetFont(const TFont& value) { FFont->Assign(value); }
    void SetFontFX(const TKcFxCaption& value) { FFontFX->Assign(value); }
    void SetMultiLine(bool value) { SetField(FMultiLine, value); }
    void SetFallbackToCaption(bool value) { FFallbackToCaption = value; }

    // Draws Text (or, when it is empty and FallbackToCaption is set, the
    // caption's own text) into Rect of Canvas.
    virtual void Draw(TCanvas& canvas, const std::string& text, TRect rect, TKcCaptionDrawFlags flags, TColor color,
        std::uint32_t clipOffset);

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcCaption"; }

private:
    void PartChanged(TObject* sender);
    // The block the drawn text needs, its turned text's offsets kept in the
    // effects.
    TRect PlaceText(const std::string& text, const TRect& rect, bool showPrefix, unsigned format);
    // Text as its two lines, when the break falls on it.
    std::optional<std::string> BrokenText(const std::string& text) const;

    TKcAlignment FAlignment = agCenter;
    std::string FCaption;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TKcFxCaption> FFontFX;
    bool FMultiLine = false;
    bool FFallbackToCaption = false;
    std::size_t FLineBreak = 0;
};

// Effect text drawn with the settings of Effects, plain text without them.
void DrawEffectText(TCanvas& canvas, const std::string& text, const TKc3DCaption* effects, const TRect& rect,
    unsigned format, TKcCaptionDrawFlags flags, const TRect* clipRect);

// The DrawText format flags of an alignment.
unsigned AlignmentFormat(TKcAlignment alignment);

// Whether a font has scalable outlines (TrueType or OpenType).
bool IsTrueTypeFont(const TFont& font);

#pragma once

#include "KcObject.h"

#include "Canvas.h"
#include "GraphicsObjects.h"
#include "Rect.h"

#include <cstdint>
#include <memory>
#include <string>

enum TKcAlignment : std::uint8_t {
    agTopLeft,
    agTopCenter,
    agTopRight,
    agCenterLeft,
    agCenter,
    agCenterRight,
    agBottomLeft,
    agBottomCenter,
    agBottomRight,
};

enum TKcThreeDStyle : std::uint8_t {
    tdNone,
    tdSunken,
    tdRaised,
    tdSunkenShadow,
    tdRaisedShadow,
    tdPColorSunken,
    tdPColorRaised,
    tdShadow,
    tdOutline,
    tdExtrude,
    tdExtrudeEnh,
};

enum TKcThreeDOrientation : std::uint8_t { toBottomLeft, toBottomRight, toTopLeft, toTopRight };

enum TKcDisabledStyle : std::uint8_t { dsAuto, dsStandard, ds3d, dsNone };

enum TKcCaptionDrawFlag : std::uint8_t { cdDisabled, cdEnabled, cdSunkenDisabled, cdClip, cdShowPrefix };

// A set of TKcCaptionDrawFlag, one bit per member.
class TKcCaptionDrawFlags {
public:
    constexpr TKcCaptionDrawFlags() = default;
    constexpr TKcCaptionDrawFlags(std::initializer_list<TKcCaptionDrawFlag> flags)
    {
        for (TKcCaptionDrawFlag flag : flags)
            FBits |= std::uint16_t(1u << flag);
    }
    constexpr bool Contains(TKcCaptionDrawFlag flag) const { return FBits & (1u << flag); }
    constexpr std::uint16_t Bits() const { return FBits; }
    friend constexpr bool operator==(TKcCaptionDrawFlags, TKcCaptionDrawFlags) = default;

private:
    std::uint16_t FBits = 0;
};

// Text effects: the 3-D styles, the outline and the letter spacing.
class TKc3DCaption : public TKcObject {
public:
    TKcDisabledStyle DisabledStyle() const { return FDisabledStyle; }
    std::uint8_t LightDepth() const { return FLightDepth; }
    std::uint8_t ShadowDepth() const { return FShadowDepth; }
    TColor LightColor() const { return FLightColor; }
    TColor ShadowColor() const { return FShadowColor; }
    TKcThreeDStyle Style() const { return FStyle; }
    TKcThreeDOrientation Orientation() const { return FOrientation; }
    std::int32_t Tracing() const { return FTracing; }

    void SetDisabledStyle(TKcDisabledStyle value) { SetField(FDisabledStyle, value); }
    void SetLightDepth(std::uint8_t value) { SetField(FLightDepth, value); }
    void SetShadowDepth(std::uint8_t value) { SetField(FShadowDepth, value); }
    void SetLightColor(TColor value) { SetField(FLightColor, value); }
    void SetShadowColor(TColor value) { SetField(FShadowColor, value); }
    void SetStyle(TKcThreeDStyle value) { SetField(FStyle, value); }
    void SetOrientation(TKcThreeDOrientation value) { SetField(FOrientation, value); }
    void SetTracing(std::int32_t value) { SetField(FTracing, value); }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKc3DCaption"; }

protected:
    void CopyEffects(const TKc3DCaption& source);

private:
    TKcDisabledStyle FDisabledStyle = dsAuto;
    std::uint8_t FLightDepth = 1;
    std::uint8_t FShadowDepth = 1;
    TColor FLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    TKcThreeDStyle FStyle = tdNone;
    TKcThreeDOrientation FOrientation = toTopLeft;
    std::int32_t FTracing = 0;
};

// The effects plus rotation and the offsets of the text rectangle.
class TKcFxCaption : public TKc3DCaption {
public:
    std::uint16_t Angle() const { return FAngle; }
    std::uint16_t PosX() const { return FPosX; }
    std::uint16_t PosY() const { return FPosY; }

    // 360 is stored as 0, and reported as a change even when 0 was stored.
    void SetAngle(std::uint16_t value);
    void SetPosX(std::uint16_t value) { SetField(FPosX, value); }
    void SetPosY(std::uint16_t value) { SetField(FPosY, value); }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcFxCaption"; }

private:
    std::uint16_t FAngle = 0;
    std::uint16_t FPosX = 0;
    std::uint16_t FPosY = 0;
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

    void SetAlignment(TKcAlignment value) { SetField(FAlignment, value); }
    void SetCaption(const std::string& value) { SetField(FCaption, value); }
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

    TKcAlignment FAlignment = agCenter;
    std::string FCaption;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TKcFxCaption> FFontFX;
    bool FMultiLine = false;
    bool FFallbackToCaption = false;
};

// The DrawText format flags of an alignment.
unsigned AlignmentFormat(TKcAlignment alignment);

// Whether a font has scalable outlines (TrueType or OpenType).
bool IsTrueTypeFont(const TFont& font);

/*
 * Holds the outline settings of a shape; the setters report a change only when the value differs,
 * while Assign reports once for the whole set.
 */
#pragma once

#include "KcObject.h"

#include <cstdint>

// sbNormal outlines in Color alone. The other two add light and shadow edges, with the two colours
// swapped for sbInset.
enum TKcSimpleBevelStyle : std::uint8_t { sbNormal, sbInset, sbOffset };

// Pen width of a shape's outline and the colours of its edges.
class TKcSimpleBevel : public TKcObject {
public:
    std::uint8_t Width() const { return FWidth; }
    TKcSimpleBevelStyle Style() const { return FStyle; }
    TColor Color() const { return FColor; }
    TColor LightColor() const { return FLightColor; }
    TColor ShadowColor() const { return FShadowColor; }

    void SetWidth(std::uint8_t value) { SetField(FWidth, value); }
    void SetStyle(TKcSimpleBevelStyle value) { SetField(FStyle, value); }
    void SetColor(TColor value) { SetField(FColor, value); }
    void SetLightColor(TColor value) { SetField(FLightColor, value); }
    void SetShadowColor(TColor value) { SetField(FShadowColor, value); }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcSimpleBevel"; }

private:
    // A toothed shape is outlined 1 wide whatever this says, except that 0 clears the outline pen.
    std::uint8_t FWidth = 2;
    TKcSimpleBevelStyle FStyle = sbNormal;
    TColor FColor = clBlack;
    TColor FLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
};

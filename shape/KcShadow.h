#pragma once

#include "KcObject.h"

#include <cstdint>

enum TKcShadowStyle : std::uint8_t { hssNone, hssSolid, hssTracing };

// A drop shadow to the right of and below a shape.
class TKcShadow : public TKcObject {
public:
    TColor Color() const { return FColor; }
    std::uint8_t Depth() const { return FDepth; }
    TKcShadowStyle Style() const { return FStyle; }

    void SetColor(TColor value) { SetField(FColor, value); }
    void SetDepth(std::uint8_t value) { SetField(FDepth, value); }
    void SetStyle(TKcShadowStyle value) { SetField(FStyle, value); }

    // The depth that counts for drawing: none when the shadow is off.
    int EffectiveDepth() const { return FStyle == hssNone ? 0 : FDepth; }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcShadow"; }

private:
    TColor FColor = clBtnShadow;
    std::uint8_t FDepth = 6;
    TKcShadowStyle FStyle = hssSolid;
};

#pragma once

#include "Color.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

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

// A turn of the text in degrees and where its reference corner sits in
// the text rectangle.
struct TTextPlacement {
    std::uint16_t Angle = 0;
    std::uint16_t PosX = 0;
    std::uint16_t PosY = 0;
};

// Text effects as drawn: the 3-D styles, the outline and the letter
// spacing. Only effects with a Placement turn and shift their text.
struct TTextEffects {
    TKcDisabledStyle DisabledStyle = dsAuto;
    std::uint8_t LightDepth = 1;
    std::uint8_t ShadowDepth = 1;
    TColor LightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;
    TKcThreeDStyle Style = tdNone;
    TKcThreeDOrientation Orientation = toTopLeft;
    std::int32_t Tracing = 0;
    std::optional<TTextPlacement> Placement;
};

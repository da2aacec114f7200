#pragma once

#include "PatternScale.h"

// What the saw and the wood allow, as lengths in pattern pixels.
struct TCuttingSettings {
    // Wood left across a letter's stroke so that what it closes in stays attached.
    bool BridgeIslands = true;
    double BridgeWidth = PatternPixelsPerInch / 16.0;
    // Thinner wood breaks under the blade.
    double MinimumWall = 0.6 / MillimetresPerInch * PatternPixelsPerInch;
    // A cut narrower than the blade's kerf cannot be followed.
    double Blade = 0.5 / MillimetresPerInch * PatternPixelsPerInch;
    // Wood kept all round the key-ring hole: the ring pulls on it.
    double HoleClearance = PatternPixelsPerInch / 8.0;
    // Wood kept inside the rim, which is knocked and sanded.
    double RimClearance = PatternPixelsPerInch / 16.0;
    // The bit that drills the hole the blade is threaded through.
    double Drill = PatternPixelsPerInch / 16.0;

    bool operator==(const TCuttingSettings&) const = default;
};

#pragma once

#include "PatternSettings.h"

#include <cmath>

// A design with every setting away from the window's start, and lengths
// that no short decimal holds, each within its range.
inline TPatternSettings UnusualDesign()
{
    TPatternSettings settings = StoredPatternSettings();
    settings.Text = "Zoë Ångström";
    settings.LineBreak = 4;
    settings.TextSize = 97;
    settings.OvalLength = 701;
    settings.TextPosition = 13;
    settings.LetterSpacing = 7;
    settings.FontFamily = "DejaVu Serif";
    settings.FontStyle = "Bold";
    settings.Cutting.BridgeIslands = false;
    settings.Cutting.BridgeWidth = 1.0 / 3.0 * 37.0;
    settings.Cutting.MinimumWall = std::nextafter(4.5354330708661417, 10.0);
    settings.Cutting.Blade = 0.1 / 25.4 * 192.0;
    settings.Cutting.HoleClearance = 24.000000000000004;
    settings.Cutting.RimClearance = 1e-1 * 123.456789;
    settings.Cutting.Drill = 3.0000000000000004;
    return settings;
}

#pragma once

#include "CuttingSettings.h"
#include "PatternUnits.h"

#include <string>

class TKcBaseShape;

// What the settings panel decides about the pattern. The window's handlers
// and the command line write them through the same functions below, so one
// set of values draws one pattern wherever it is drawn.
struct TPatternSettings {
    std::string Text;
    int TextSize = 0; // points
    int OvalLength = 0; // pattern pixels, two to a real pixel
    int TextPosition = 0; // pattern pixels
    int LetterSpacing = 0; // pattern pixels after every character
    std::string FontFamily; // empty: the stencil face
    TCuttingSettings Cutting;
};

// The settings the window starts with: its stored sliders and the stored caption.
TPatternSettings StoredPatternSettings();

void SetPatternText(TKcBaseShape& pattern, const std::string& text);
void SetPatternTextSize(TKcBaseShape& pattern, int points);
void SetPatternOvalLength(TKcBaseShape& pattern, int pixels);
void SetPatternTextPosition(TKcBaseShape& pattern, int pixels);
void SetPatternLetterSpacing(TKcBaseShape& pattern, int pixels);
// An installed family, or the stencil face for none.
void SetPatternFont(TKcBaseShape& pattern, const std::string& family);

// The largest letter size on the Text Size slider at which the name leaves
// the minimum wall to the rim and to the key-ring hole, for the pattern's
// length, position and spacing as they are; the slider's least when none
// does. The pattern keeps its size, and draws its letters unbridged until
// it is cut again.
int FittedTextSize(TKcBaseShape& pattern, const TCuttingSettings& cutting);

// All of them, in the order Reset puts the sliders back.
void ApplyPatternSettings(TKcBaseShape& pattern, const TPatternSettings& settings);

// The back always has the front's size.
void MatchBackSide(TKcBaseShape& back, const TKcBaseShape& front);

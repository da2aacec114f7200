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

// Where Fit Text to Oval puts the letters: their size and position.
struct TFittedText {
    int TextSize = 0;
    int TextPosition = 0;
};

// The largest letter size on the Text Size slider at which the name,
// centred in the wood between the key-ring hole's clearance and the rim's
// at the far end, keeps the clearances (and at least the minimum wall) to
// the rim and the hole, for the pattern's length and spacing as they are;
// the slider's least when none does. The pattern keeps its size and
// position, and draws its letters unbridged until it is cut again.
TFittedText FittedText(TKcBaseShape& pattern, const TCuttingSettings& cutting);

// All of them, in the order Reset puts the sliders back.
void ApplyPatternSettings(TKcBaseShape& pattern, const TPatternSettings& settings);

// The back always has the front's size.
void MatchBackSide(TKcBaseShape& back, const TKcBaseShape& front);

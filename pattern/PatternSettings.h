#pragma once

#include "CuttingSettings.h"
#include "LengthUnits.h"
#include "PatternUnits.h"

#include <cstddef>
#include <string>

class TFont;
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
    // The family's style as fontconfig names it ("Bold", "Light Italic");
    // empty: the family's regular one.
    std::string FontStyle;
    TCuttingSettings Cutting;
    // Where fitting set a name on two lines: the byte offset of the space
    // between them; 0 keeps the name on one line. It breaks only Text.
    std::size_t LineBreak = 0;
};

// The settings the window starts with: its stored sliders and the stored caption.
TPatternSettings StoredPatternSettings();

void SetPatternText(TKcBaseShape& pattern, const std::string& text);
void SetPatternTextSize(TKcBaseShape& pattern, int points);
void SetPatternOvalLength(TKcBaseShape& pattern, int pixels);
void SetPatternTextPosition(TKcBaseShape& pattern, int pixels);
void SetPatternLetterSpacing(TKcBaseShape& pattern, int pixels);
// An installed family in one of its styles (empty: its regular face), or
// the stencil face for no family, whatever the style.
void SetPatternFont(TKcBaseShape& pattern, const std::string& family, const std::string& style = {});
// The same face on any font, so that whatever shows a face offered for the
// pattern shows the one the pattern will draw.
void SetPatternFace(TFont& font, const std::string& family, const std::string& style = {});
// The face as a message names it: "DejaVu Sans Bold", or "the stencil face".
std::string PatternFaceName(const std::string& family, const std::string& style);
// The name on two lines, broken at the space at byte At; 0 for one line.
// New text is on one line again.
void SetPatternLineBreak(TKcBaseShape& pattern, std::size_t at);

// Where Fit Text to Oval puts the letters: their size and position, the
// oval's length when it had to grow, and the space the name breaks at when
// it is set on two lines; whether the pattern has no cutting problem then,
// and how many are left when it has.
struct TFittedText {
    int TextSize = 0;
    int TextPosition = 0;
    int OvalLength = 0;
    std::size_t LineBreak = 0;
    int LetterSpacing = 0;
    // Whether the letters were spaced further apart than they were.
    bool Spaced = false;
    std::size_t ProblemsLeft = 0;
    // Cuts the letters leave too narrow for the drill: no size or length
    // fitting chooses widens a face's strokes enough, so they are told apart.
    std::size_t TooNarrowToDrill = 0;

    bool Fits() const { return ProblemsLeft == 0; }
    // Nothing at all left to cut wrong.
    bool Clean() const { return Fits() && TooNarrowToDrill == 0; }
};

// The name centred in the wood between the key-ring hole's clearance and
// the rim's at the far end, at the largest letter size on the Text Size
// slider that keeps the clearances (and at least the minimum wall) to the
// rim and the hole. Where walls between cuts are left too thin, the
// letters are spaced up to a few pixels further apart, as far as leaves
// nothing wrong. When that leaves any cutting problem (larger letters
// only help the others: walls between letters, the blade, thin bridges),
// the oval is lengthened, as little as will do and at most to the Oval
// Length slider's end. A name with a space that leaves a problem even
// then is set on two lines, broken at the space that makes them most
// alike in width, and fitted again the same way. Failing that, the
// longest oval with the fewest problems, on one line unless two leave
// fewer. Islands the cutting settings leave unbridged on purpose are no
// problem here. The pattern keeps its size, position, length and lines,
// and draws its letters unbridged until it is cut again.
TFittedText FittedText(TKcBaseShape& pattern, const TCuttingSettings& cutting);

// What fitting made of a pattern whose oval was LengthBefore pattern pixels
// long, in plain words: "letters fitted at size 80", after "set on two
// lines" when it was, with the longer oval when it grew, or that the name
// does not fit and what is left; and how many cuts are too narrow to drill.
std::string DescribeFit(const TFittedText& fitted, int lengthBefore, TLengthUnit unit);

// All of them, in the order Reset puts the sliders back.
void ApplyPatternSettings(TKcBaseShape& pattern, const TPatternSettings& settings);

// The back always has the front's size.
void MatchBackSide(TKcBaseShape& back, const TKcBaseShape& front);

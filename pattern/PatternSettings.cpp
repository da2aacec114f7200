#include "PatternSettings.h"

#include "KcBaseShape.h"
#include "LetterFit.h"
#include "PatternLayout.h"
#include "StoredLayout.h"

#include <cstdint>

TPatternSettings StoredPatternSettings()
{
    TPatternSettings settings;
    settings.Text = std::string(StoredControl("shape1").Caption);
    settings.TextSize = StoredSlider(PatternSlider::Size).Position;
    settings.OvalLength = StoredSlider(PatternSlider::Length).Position;
    settings.TextPosition = StoredSlider(PatternSlider::Position).Position;
    settings.LetterSpacing = StoredSlider(PatternSlider::Spacing).Position;
    return settings;
}

void SetPatternText(TKcBaseShape& pattern, const std::string& text) { pattern.Caption().SetCaption(text); }

void SetPatternTextSize(TKcBaseShape& pattern, int points) { pattern.Caption().Font().SetSize(points); }

void SetPatternOvalLength(TKcBaseShape& pattern, int pixels) { pattern.SetWidth(pixels); }

void SetPatternTextPosition(TKcBaseShape& pattern, int pixels)
{
    pattern.Caption().FontFX().SetPosX(static_cast<std::uint16_t>(pixels));
}

void SetPatternLetterSpacing(TKcBaseShape& pattern, int pixels) { pattern.Caption().FontFX().SetTracing(pixels); }

void SetPatternFont(TKcBaseShape& pattern, const std::string& family)
{
    TFont& font = pattern.Caption().Font();
    if (family.empty()) {
        font.SetName(StencilFaceName);
        font.SetStyle(fsBold);
    } else {
        font.SetName(family);
        font.SetStyle(0);
    }
}

int FittedTextSize(TKcBaseShape& pattern, const TCuttingSettings& cutting)
{
    // Fitting reads the letters as the font draws them.
    pattern.SetOutlineCutter(nullptr);
    const TStoredSlider& slider = StoredSlider(PatternSlider::Size);
    return FitLetterSize(
        pattern, [&](int points) { SetPatternTextSize(pattern, points); }, pattern.Caption().Font().Size(),
        slider.Min, slider.Max, PrintedHole, cutting.MinimumWall);
}

void ApplyPatternSettings(TKcBaseShape& pattern, const TPatternSettings& settings)
{
    SetPatternFont(pattern, settings.FontFamily);
    SetPatternText(pattern, settings.Text);
    SetPatternTextSize(pattern, settings.TextSize);
    SetPatternOvalLength(pattern, settings.OvalLength);
    SetPatternTextPosition(pattern, settings.TextPosition);
    SetPatternLetterSpacing(pattern, settings.LetterSpacing);
}

void MatchBackSide(TKcBaseShape& back, const TKcBaseShape& front)
{
    back.SetWidth(front.Width());
    back.SetHeight(front.Height());
}

#include "PatternSettings.h"

#include "KcBaseShape.h"
#include "LetterFit.h"
#include "PatternCutting.h"
#include "PatternLayout.h"
#include "PatternOutlines.h"
#include "StoredLayout.h"

#include "FontFamilies.h"
#include "FontMapping.h"
#include "TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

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

void SetPatternLineBreak(TKcBaseShape& pattern, std::size_t at) { pattern.Caption().SetLineBreak(at); }

void SetPatternFont(TKcBaseShape& pattern, const std::string& family, const std::string& style)
{
    SetPatternFace(pattern.Caption().Font(), family, style);
}

std::string PatternFaceName(const std::string& family, const std::string& style)
{
    return family.empty() ? "the stencil face" : FaceName(family, style);
}

void SetPatternFace(TFont& font, const std::string& family, const std::string& style)
{
    if (family.empty()) {
        font.SetName(StencilFaceName);
        font.SetStyle(fsBold);
        font.SetStyleName({});
    } else {
        font.SetName(family);
        font.SetStyle(0);
        font.SetStyleName(style);
    }
}

namespace {

std::optional<double> LettersMiddle(TKcBaseShape& pattern)
{
    QRectF letters;
    for (const TStrokedPath& letter : ReadPatternOutlines(pattern).Letters)
        letters |= letter.Path.boundingRect();
    return letters.isEmpty() ? std::nullopt : std::optional(letters.center().x());
}

// How far the letters move for a step of the Text Position slider,
// measured rather than assumed; none when they do not move at all.
std::optional<double> LetterMoveForAStep(TKcBaseShape& pattern)
{
    const TStoredSlider& slider = StoredSlider(PatternSlider::Position);
    const int now = pattern.Caption().FontFX().PosX();
    const int step = now + 20 <= slider.Max ? 20 : -20;
    const std::optional<double> here = LettersMiddle(pattern);
    SetPatternTextPosition(pattern, now + step);
    const std::optional<double> there = LettersMiddle(pattern);
    SetPatternTextPosition(pattern, now);
    if (!here || !there || std::abs(*there - *here) < 1)
        return std::nullopt;
    return (*there - *here) / step;
}

// The position on the Text Position slider that puts the middle of the
// letters as drawn in the middle of the wood they may take: from the
// hole's clearance to the rim's at the far end.
int CentredTextPosition(TKcBaseShape& pattern, const TEdgeWalls& walls, std::optional<double> perStep)
{
    const int now = pattern.Caption().FontFX().PosX();
    const std::optional<double> here = LettersMiddle(pattern);
    if (!perStep || !here)
        return now;
    const double middle = (PrintedHole.Right + walls.Hole + pattern.Width() - walls.Rim) / 2;
    const TStoredSlider& slider = StoredSlider(PatternSlider::Position);
    return std::clamp(int(std::lround(now + (middle - *here) / *perStep)), slider.Min, slider.Max);
}

// Puts a pattern's lines, letter size, position and length back however
// fitting ends.
class PlacementRestorer {
public:
    explicit PlacementRestorer(TKcBaseShape& pattern)
        : FPattern(pattern)
        , FLineBreak(pattern.Caption().LineBreak())
        , FSize(pattern.Caption().Font().Size())
        , FPosition(pattern.Caption().FontFX().PosX())
        , FLength(pattern.Width())
        , FSpacing(pattern.Caption().FontFX().Tracing())
    {
    }
    ~PlacementRestorer()
    {
        SetPatternLetterSpacing(FPattern, FSpacing);
        SetPatternLineBreak(FPattern, FLineBreak);
        SetPatternOvalLength(FPattern, FLength);
        SetPatternTextSize(FPattern, FSize);
        SetPatternTextPosition(FPattern, FPosition);
        FPattern.SetOutlineCutter(nullptr);
    }
    PlacementRestorer(const PlacementRestorer&) = delete;
    PlacementRestorer& operator=(const PlacementRestorer&) = delete;

private:
    TKcBaseShape& FPattern;
    std::size_t FLineBreak;
    int FSize;
    int FPosition;
    int FLength;
    int FSpacing;
};

// What is wrong with the pattern as it stands: islands the cutting
// settings leave unbridged on purpose are not. Nor is a cut too narrow for
// the drill, which the face's strokes decide more than any size or length
// fitting could choose: it is told with the fitted pattern, and a finer
// drill is the cure.
std::vector<TCuttingProblem> ProblemsLeft(TKcBaseShape& pattern, const TCuttingSettings& cutting)
{
    std::vector<TCuttingProblem> problems = CutShape(pattern, PrintedHole, cutting).Problems;
    std::erase_if(problems, [&cutting](const TCuttingProblem& problem) {
        return problem.Kind == TCuttingProblemKind::TooNarrowToDrill
            || (!cutting.BridgeIslands && problem.Kind == TCuttingProblemKind::IslandLeft);
    });
    return problems;
}

// Letter spacing tried beyond what the pattern has, a pixel at a time,
// where letters come too close to each other: a woodworker spaces them
// before making them smaller or the key chain longer.
constexpr int mostExtraSpacing = 4;

// The first lengthening of an oval tried, pattern pixels: a millimetre.
constexpr int firstLengthening = 8;

struct TSizeRange {
    int Smallest, Largest;
};

// The largest clearance-keeping size in Sizes on an oval Length long,
// centred, and what is left wrong with it; when SpaceApart, letters spaced
// further apart than Spacing, up to a few pixels, when walls between cuts
// are left too thin and more spacing leaves nothing wrong.
TFittedText FitOnLength(TKcBaseShape& pattern, const TCuttingSettings& cutting, int length, int spacing,
    bool spaceApart, TSizeRange sizes, std::optional<double> moveForAStep)
{
    SetPatternOvalLength(pattern, length);
    const TEdgeWalls walls{
        std::max(cutting.RimClearance, cutting.MinimumWall), std::max(cutting.HoleClearance, cutting.MinimumWall)};
    const auto fitSpaced = [&](int letterSpacing, int largest) {
        SetPatternLetterSpacing(pattern, letterSpacing);
        // Fitting reads the letters as the font draws them.
        pattern.SetOutlineCutter(nullptr);
        // Each size tried is centred first: smaller letters move with the middle.
        const auto place = [&](int points) {
            SetPatternTextSize(pattern, points);
            SetPatternTextPosition(pattern, CentredTextPosition(pattern, walls, moveForAStep));
        };
        const int size = FitLetterSize(
            pattern, place, pattern.Caption().Font().Size(), sizes.Smallest, largest, PrintedHole, walls);
        place(size);
        return std::pair{TFittedText{.TextSize = size,
                             .TextPosition = pattern.Caption().FontFX().PosX(),
                             .OvalLength = length,
                             .LineBreak = pattern.Caption().LineBreak(),
                             .LetterSpacing = letterSpacing},
            ProblemsLeft(pattern, cutting)};
    };
    auto [fitted, problems] = fitSpaced(spacing, sizes.Largest);
    fitted.ProblemsLeft = problems.size();
    const auto thinWall = [](const TCuttingProblem& problem) { return problem.Kind == TCuttingProblemKind::ThinWallBetweenCuts; };
    const int most = std::min(spacing + mostExtraSpacing, StoredSlider(PatternSlider::Spacing).Max);
    if (spaceApart && std::any_of(problems.begin(), problems.end(), thinWall))
        for (int wider = spacing + 1; wider <= most; ++wider) {
            // Letters spaced further apart are no larger than before.
            auto [spaced, left] = fitSpaced(wider, fitted.TextSize);
            if (left.empty())
                return spaced;
            // Spacing that makes other things wrong is no help.
            if (!std::all_of(left.begin(), left.end(), thinWall))
                break;
        }
    SetPatternLetterSpacing(pattern, spacing);
    return fitted;
}

// The largest clearance-keeping size on an oval Length long, or, when that
// leaves a problem, on the shortest longer oval where none is left; failing
// that, the longest oval or this one, whichever leaves fewer problems.
TFittedText FitLengthened(TKcBaseShape& pattern, const TCuttingSettings& cutting, int length, int spacing,
    std::optional<double> moveForAStep)
{
    const TStoredSlider& sizeSlider = StoredSlider(PatternSlider::Size);
    const TSizeRange anySize{sizeSlider.Min, sizeSlider.Max};
    const TFittedText asLong = FitOnLength(pattern, cutting, length, spacing, true, anySize, moveForAStep);
    const int longest = StoredSlider(PatternSlider::Length).Max;
    if (asLong.Fits() || asLong.OvalLength >= longest)
        return asLong;
    // Longer by steps that double, from a little, until a length fits: a
    // name just too long is fitted in a few tries; then the shortest that
    // fits is found by halving, to the slider's own step of a pixel. An oval
    // between two has room for letters between theirs in size. Letters are
    // spaced apart on the longest oval only, and stay so.
    TFittedText failing = asLong;
    std::optional<TFittedText> fits;
    for (int step = firstLengthening; !fits; step *= 2) {
        const int next = std::min(longest, failing.OvalLength + step);
        const TFittedText tried = FitOnLength(pattern, cutting, next, spacing, next == longest,
            {std::min(failing.TextSize, anySize.Largest), anySize.Largest}, moveForAStep);
        if (tried.Fits())
            fits = tried;
        else if (next == longest)
            return tried.ProblemsLeft < asLong.ProblemsLeft ? tried : asLong;
        else
            failing = tried;
    }
    // Letters spaced apart for the longest oval may fit a shorter one so
    // spaced: the search is made again with them.
    if (fits->LetterSpacing != spacing)
        return FitLengthened(pattern, cutting, length, fits->LetterSpacing, moveForAStep);
    TFittedText fitting = *fits;
    while (fitting.OvalLength - failing.OvalLength > 1) {
        TFittedText middle = FitOnLength(pattern, cutting,
            failing.OvalLength + (fitting.OvalLength - failing.OvalLength) / 2, fitting.LetterSpacing, false,
            {std::min(failing.TextSize, fitting.TextSize), fitting.TextSize}, moveForAStep);
        (middle.Fits() ? fitting : failing) = middle;
    }
    return fitting;
}

// The space that breaks the pattern's name into the two lines most alike
// in width as its letters are drawn, measured by the wider: that one
// decides how large the letters can be. 0 when no space has letters on
// both sides.
std::size_t BalancedLineBreak(const TKcBaseShape& pattern)
{
    const TKcCaption& caption = pattern.Caption();
    const std::string& text = caption.Caption();
    const int extra = caption.FontFX().Tracing();
    const TTextMetrics metrics = TTextMetrics::Of(ToQFont(caption.Font(), extra), extra);
    const auto width = [&](std::string_view line) { return metrics.Advance(TextFromUtf8(line)); };
    const auto letters = [](std::string_view line) { return line.find_first_not_of(' ') != std::string_view::npos; };
    std::size_t best = 0;
    double narrowest = std::numeric_limits<double>::infinity();
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const std::string_view first = std::string_view(text).substr(0, at);
        const std::string_view second = std::string_view(text).substr(at + 1);
        if (!letters(first) || !letters(second))
            continue;
        if (const double wider = std::max(width(first), width(second)); wider < narrowest) {
            narrowest = wider;
            best = at;
        }
    }
    return best;
}

} // namespace

namespace {

// Counted on the pattern as fitting leaves it, which the caller's restorer
// then puts back.
std::size_t CutsTooNarrowToDrill(TKcBaseShape& pattern, const TFittedText& fitted, const TCuttingSettings& cutting)
{
    SetPatternLineBreak(pattern, fitted.LineBreak);
    SetPatternOvalLength(pattern, fitted.OvalLength);
    SetPatternLetterSpacing(pattern, fitted.LetterSpacing);
    SetPatternTextPosition(pattern, fitted.TextPosition);
    SetPatternTextSize(pattern, fitted.TextSize);
    const std::vector<TCuttingProblem> problems = CutShape(pattern, PrintedHole, cutting).Problems;
    return std::size_t(std::count_if(problems.begin(), problems.end(),
        [](const TCuttingProblem& problem) { return problem.Kind == TCuttingProblemKind::TooNarrowToDrill; }));
}

} // namespace

TFittedText FittedText(TKcBaseShape& pattern, const TCuttingSettings& cutting)
{
    const PlacementRestorer restore(pattern);
    pattern.SetOutlineCutter(nullptr);
    SetPatternLineBreak(pattern, 0);
    const std::optional<double> moveForAStep = LetterMoveForAStep(pattern);
    const int length = pattern.Width();
    const int spacing = pattern.Caption().FontFX().Tracing();
    const auto fitted = [&] {
        const TFittedText oneLine = FitLengthened(pattern, cutting, length, spacing, moveForAStep);
        const std::size_t lineBreak = oneLine.Fits() ? 0 : BalancedLineBreak(pattern);
        if (lineBreak == 0)
            return oneLine;
        // A step of the Text Position slider moves two lines as far as one.
        SetPatternLineBreak(pattern, lineBreak);
        const TFittedText twoLines = FitLengthened(pattern, cutting, length, spacing, moveForAStep);
        return twoLines.Fits() || twoLines.ProblemsLeft < oneLine.ProblemsLeft ? twoLines : oneLine;
    };
    TFittedText result = fitted();
    result.Spaced = result.LetterSpacing != spacing;
    result.TooNarrowToDrill = CutsTooNarrowToDrill(pattern, result, cutting);
    return result;
}

void ApplyPatternSettings(TKcBaseShape& pattern, const TPatternSettings& settings)
{
    SetPatternFont(pattern, settings.FontFamily, settings.FontStyle);
    SetPatternText(pattern, settings.Text);
    SetPatternLineBreak(pattern, settings.LineBreak);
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

std::string DescribeFit(const TFittedText& fitted, int lengthBefore, TLengthUnit unit)
{
    const std::string size = "size " + std::to_string(fitted.TextSize);
    const std::string length = LengthText(fitted.OvalLength, unit);
    const std::string undrillable = fitted.TooNarrowToDrill == 0 ? std::string()
        : fitted.TooNarrowToDrill == 1                               ? ", but 1 cut is too narrow to drill"
                                      : ", but " + std::to_string(fitted.TooNarrowToDrill) + " cuts are too narrow to drill";
    if (fitted.Fits())
        return (fitted.LineBreak ? "set on two lines, letters fitted at " : "letters fitted at ") + size
            + (fitted.Spaced ? " with letter spacing " + std::to_string(fitted.LetterSpacing) : std::string())
            + (fitted.OvalLength != lengthBefore ? " on an oval lengthened to " + length : std::string()) + undrillable;
    const std::string left = fitted.ProblemsLeft == 1 ? "1 cutting problem is left"
                                                      : std::to_string(fitted.ProblemsLeft) + " cutting problems are left";
    return (fitted.LineBreak ? "does not fit: on two lines at " : "does not fit: at ") + size + " on an oval " + length
        + " long, " + left + undrillable;
}

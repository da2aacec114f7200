// The pattern's wood: outlines flattened, the letters' union taken from the
// oval, the connected pieces found and sorted into body and islands.
#include "CutPattern.h"
#include "DrillPoints.h"
#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternCutting.h"
#include "LetterFit.h"
#include "PatternSettings.h"
#include "PatternOutlines.h"
#include "PatternUnits.h"

#include "OutlineFontData.h"

#include <QFontDatabase>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// Twelve letters of the stored pattern's face at Size on the longest oval.
void LoadLongName(TKcShapeControl& shape, int size)
{
    LoadPatternView(shape);
    shape.SetWidth(960);
    shape.Caption().Font().SetSize(size);
    shape.Caption().SetCaption("Bartholomeus");
}

// Twelve letters of a face with closed counters, at the largest size on the
// longest oval.
void LoadLongSolidName(TKcShapeControl& shape)
{
    LoadLongName(shape, 300);
    shape.Caption().Font().SetName("DejaVu Sans");
    shape.Caption().Font().SetStyle(0);
}

void CutRepeatedly(benchmark::State& state, TKcShapeControl& shape)
{
    const TPatternOutlines outlines = ReadPatternOutlines(shape);
    std::size_t pieces = 0;
    for (auto _ : state) {
        const TCutPattern cut(outlines);
        pieces = cut.Pieces().size();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = double(pieces);
}

// The window's stored pattern: NAME in the stencil face on the 624-pixel oval.
void CutStoredPattern(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    CutRepeatedly(state, shape);
}
BENCHMARK(CutStoredPattern)->Unit(benchmark::kMillisecond);

void CutLongSolidName(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadLongSolidName(shape);
    CutRepeatedly(state, shape);
}
BENCHMARK(CutLongSolidName)->Unit(benchmark::kMillisecond);

// Reading the outlines: one paint of the control that draws no pixels.
void ReadStoredPatternOutlines(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPatternOutlines(shape).Letters.size());
}
BENCHMARK(ReadStoredPatternOutlines)->Unit(benchmark::kMillisecond);

// What every change of the pattern costs now: bridging the islands (the
// letters read without bridges, then drawn with them) and every check.
void BridgeAndCheck(benchmark::State& state, TKcShapeControl& shape, const TCuttingSettings& settings = {})
{
    std::size_t problems = 0, bridges = 0;
    for (auto _ : state) {
        const TPatternCut cut = CutShape(shape, PrintedHole, settings);
        problems = cut.Problems.size();
        bridges = cut.Bridges().size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = double(problems);
    state.counters["bridges"] = double(bridges);
}

// Where the cuts of twelve bridged letters are drilled, alone: what it
// adds to every change of the pattern.
void DrillPointsOfLongSolidName(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadLongSolidName(shape);
    const TBridging bridging = BridgeIslands(ReadPatternOutlines(shape), PrintedHole, TCuttingSettings{}.BridgeWidth);
    std::size_t points = 0;
    for (auto _ : state) {
        points = DrillPoints(bridging).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(DrillPointsOfLongSolidName)->Unit(benchmark::kMillisecond);

void BridgeAndCheckStoredPattern(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    BridgeAndCheck(state, shape);
}
BENCHMARK(BridgeAndCheckStoredPattern)->Unit(benchmark::kMillisecond);

void BridgeAndCheckLongSolidName(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadLongSolidName(shape);
    BridgeAndCheck(state, shape);
}
BENCHMARK(BridgeAndCheckLongSolidName)->Unit(benchmark::kMillisecond);

// Twelve letters of the stencil face at a size where its own bridges are
// thinner than the wall: every one of them is widened.
void BridgeAndCheckSmallStencilName(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadLongName(shape, 70);
    BridgeAndCheck(state, shape);
}
BENCHMARK(BridgeAndCheckSmallStencilName)->Unit(benchmark::kMillisecond);

// A face that draws each letter as many overlapping squares, as a broken
// or a hostile font may: what one name of it costs.
void BridgeAndCheckOverlappingSquares(benchmark::State& state)
{
    std::vector<std::vector<QPoint>> squares;
    for (int i = 0; i < state.range(0); ++i) {
        // Scattered, so that their union is riddled with holes.
        const int left = 50 + (i * 397) % 800, bottom = (i * 613) % 700, size = 150;
        squares.push_back({QPoint(left, bottom), QPoint(left, bottom + size), QPoint(left + size, bottom + size),
            QPoint(left + size, bottom)});
    }
    const int font = QFontDatabase::addApplicationFontFromData(OutlineFont("Tansy Squares", {{u'A', 1000, squares}}));
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    shape.Caption().Font().SetName("Tansy Squares");
    shape.Caption().SetCaption("AAAA");
    BridgeAndCheck(state, shape);
    QFontDatabase::removeApplicationFont(font);
}
BENCHMARK(BridgeAndCheckOverlappingSquares)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// A face whose letters each draw many rings: "O" rings one inside the
// next, "o" small rings side by side. Every ring closes in a middle, so
// bridging has as many islands to hold as the face has rings; the same
// name unbridged shows what bridging adds.
void CheckManyRings(benchmark::State& state, char16_t letter, bool bridged)
{
    const int rings = int(state.range(0));
    const int font = QFontDatabase::addApplicationFontFromData(OutlineFont("Tansy Many Rings",
        {{u'O', 1000, ConcentricRings(rings)}, {u'o', 1000, RingGrid(rings)}}));
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    shape.Caption().Font().SetName("Tansy Many Rings");
    shape.Caption().SetCaption(std::string(2, char(letter)));
    TCuttingSettings settings;
    settings.BridgeIslands = bridged;
    BridgeAndCheck(state, shape, settings);
    QFontDatabase::removeApplicationFont(font);
}

void BridgeAndCheckConcentricRings(benchmark::State& state) { CheckManyRings(state, u'O', true); }
void CheckConcentricRingsUnbridged(benchmark::State& state) { CheckManyRings(state, u'O', false); }
void BridgeAndCheckRingGrid(benchmark::State& state) { CheckManyRings(state, u'o', true); }
void CheckRingGridUnbridged(benchmark::State& state) { CheckManyRings(state, u'o', false); }
BENCHMARK(BridgeAndCheckConcentricRings)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CheckConcentricRingsUnbridged)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BridgeAndCheckRingGrid)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CheckRingGridUnbridged)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// Fitting a hundred characters of a CJK face with a wall of two inches:
// growing every letter by the wall took seconds for each size tried.
void FitLongCjkNameToAWideWall(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    shape.Caption().Font().SetName("WenQuanYi Micro Hei");
    QString name;
    for (int i = 0; i < 100; ++i)
        name += QChar(0x4E00 + i * 37);
    shape.Caption().SetCaption(name.toStdString());
    const auto setSize = [&](int points) { SetPatternTextSize(shape, points); };
    for (auto _ : state)
        benchmark::DoNotOptimize(FitLetterSize(shape, setSize, 125, 55, 300, PrintedHole, {2.0 * PatternPixelsPerInch, 2.0 * PatternPixelsPerInch}));
}
BENCHMARK(FitLongCjkNameToAWideWall)->Unit(benchmark::kMillisecond);

// Fit Text to Oval on twelve letters of DejaVu Sans on the stored oval:
// the size that keeps the clearances, centred, then cut and checked, and
// the oval lengthened when a problem is left. On a shape without a widget,
// as the command line fits.
void FitTwelveLetterName(benchmark::State& state, const char* name)
{
    TKcBaseShape shape;
    LoadPatternView(shape);
    TPatternSettings settings = StoredPatternSettings();
    settings.Text = name;
    settings.FontFamily = "DejaVu Sans";
    ApplyPatternSettings(shape, settings);
    TFittedText fitted;
    for (auto _ : state)
        benchmark::DoNotOptimize(fitted = FittedText(shape, settings.Cutting));
    state.counters["size"] = fitted.TextSize;
    state.counters["length"] = fitted.OvalLength;
    state.counters["spacing"] = fitted.LetterSpacing;
    state.counters["problems"] = double(fitted.ProblemsLeft);
}
// Fits the oval as it is; needs a longer oval; needs its letters spaced
// apart and a longer oval: each step more is more sizes tried.
BENCHMARK_CAPTURE(FitTwelveLetterName, AsLong, "Christiansen")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitTwelveLetterName, Lengthened, "Constantinos")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitTwelveLetterName, SpacedAndLengthened, "Bartholomeus")->Unit(benchmark::kMillisecond);

} // namespace

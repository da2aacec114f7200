#include "KcShapeControl.h"
#include "PatternLayout.h"

#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// One export of the stored pattern: paint into a fresh bitmap, build the
// BMP and replace the file on disk, as the Export button does for each side.
void SaveStoredPatternToBitmapFile(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("pattern.bmp"));
    for (auto _ : state)
        shape.SaveToBitmapFile(fileName);
}
BENCHMARK(SaveStoredPatternToBitmapFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

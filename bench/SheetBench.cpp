// A class set of 200 key chains laid out on sheets, by the command-line
// program as a whole process: as many as fit on each page of a PDF, or on
// a laser's bed in one DXF or SVG a sheet. No fitting: the stored oval.
#include "ProcessRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const QTemporaryDir& SheetWorkspace()
{
    static const QTemporaryDir folder;
    return folder;
}

std::string InSheetWorkspace(const QString& name) { return SheetWorkspace().filePath(name).toStdString(); }

void Sheets(benchmark::State& state, const char* output, const char* paper)
{
    QFile names(SheetWorkspace().filePath(QStringLiteral("class.txt")));
    if (!names.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.SkipWithError("cannot write the names file");
        return;
    }
    for (int i = 1; i <= state.range(0); ++i)
        names.write(QStringLiteral("Name %1\n").arg(i).toUtf8());
    names.close();
    for (auto _ : state)
        if (!RunProcess(state, {PATTERN_PROGRAM, "--sheet", "--names", names.fileName().toStdString(), "--paper", paper,
                                   "-o", InSheetWorkspace(QString::fromLatin1(output))}))
            return;
}

void SheetPdf(benchmark::State& state) { Sheets(state, "class.pdf", "letter"); }
BENCHMARK(SheetPdf)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetDxf(benchmark::State& state) { Sheets(state, "bed.dxf", "600x400mm"); }
BENCHMARK(SheetDxf)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetSvg(benchmark::State& state) { Sheets(state, "bed.svg", "600x400mm"); }
BENCHMARK(SheetSvg)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

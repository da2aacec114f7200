#include "KcShapeControl.h"
#include "MainWindow.h"
#include "PageImageTarget.h"
#include "PatternLayout.h"
#include "PrintDialog.h"
#include "Printer.h"
#include "SaveDialog.h"
#include "ScrollBar.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// One side: paint into a fresh bitmap, build the BMP and replace the file.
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
BENCHMARK(SaveStoredPatternToBitmapFile)->Unit(benchmark::kMillisecond);

// One press of Export Pattern, both files, with the save dialog answered at
// once: at the stored oval length, and at the longest (argument: length).
void ExportBothFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("pattern.bmp"));
    const auto previous = TSaveDialog::SetRunner([&](TSaveDialog& dialog) {
        dialog.SetFileName(fileName);
        return true;
    });
    TForm1 form;
    form.ScrollBar2->SetPosition(int(state.range(0)));
    for (auto _ : state)
        form.Button2Click(nullptr);
    TSaveDialog::SetRunner(previous);
}
BENCHMARK(ExportBothFiles)->Arg(624)->Arg(960)->Unit(benchmark::kMillisecond);

// One press of Print Pattern up to the finished page at 600 dots per inch,
// the spooler left out: temporary files, pictures read back, the hole, and
// both patterns stretched onto a Letter page.
void PrintPageComposition(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto previous = TPrintDialog::SetRunner([](TPrinter&) { return true; });
    ScopedPageImage page(Printer(), {5100, 6600}, 600, 600);
    TForm1 form;
    for (auto _ : state)
        form.Button1Click(nullptr);
    TPrintDialog::SetRunner(previous);
    QDir::setCurrent(previousFolder);
}
BENCHMARK(PrintPageComposition)->Unit(benchmark::kMillisecond);

} // namespace

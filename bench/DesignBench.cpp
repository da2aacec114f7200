#include "DesignFile.h"
#include "KcShapeControl.h"
#include "MainWindow.h"
#include "PaintCounter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Two designs that differ in everything the window draws from, so that
// each opening moves every control and cuts the letters anew.
QString WriteDesign(const QTemporaryDir& folder, const char* name, const TPatternSettings& settings)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(DesignJson(settings, TLengthUnit::Millimetres)) < 0)
        throw std::runtime_error("cannot write the bench's design");
    return path;
}

// A design read, checked, set through the controls' handlers, cut once
// and painted on the view.
void DesignOpensAndDraws(benchmark::State& state)
{
    QTemporaryDir folder;
    TPatternSettings ada = StoredPatternSettings();
    ada.Text = "Ada Lovelace";
    ada.TextSize = 80;
    ada.OvalLength = 800;
    ada.FontFamily = "DejaVu Serif";
    TPatternSettings bob = StoredPatternSettings();
    bob.Text = "BOB & ODO";
    bob.TextSize = 110;
    bob.TextPosition = 20;
    bob.Cutting.MinimumWall *= 1.5;
    const QString designs[] = {WriteDesign(folder, "ada.tansywick", ada), WriteDesign(folder, "bob.tansywick", bob)};

    TForm1 form;
    PaintCounter painted(form.shape1);
    form.show();
    while (painted.Count == 0)
        QApplication::processEvents(QEventLoop::AllEvents);
    int next = 0;
    for (auto _ : state) {
        const int before = painted.Count;
        form.OpenDesignFile(designs[next]);
        next = 1 - next;
        while (painted.Count == before)
            QApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(DesignOpensAndDraws)->Unit(benchmark::kMillisecond);

// The file alone: read, parsed and every field checked.
void DesignIsRead(benchmark::State& state)
{
    QTemporaryDir folder;
    TPatternSettings settings = StoredPatternSettings();
    settings.FontFamily = "DejaVu Serif";
    const QString path = WriteDesign(folder, "key.tansywick", settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDesignFile(path));
}
BENCHMARK(DesignIsRead)->Unit(benchmark::kMicrosecond);

} // namespace

// The command-line program as a whole process, beside the general-purpose
// tools a person might otherwise draw the same pattern with.
#include "ProcessRun.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

const QTemporaryDir& Workspace()
{
    static const QTemporaryDir folder;
    return folder;
}

std::string InWorkspace(const char* name) { return Workspace().filePath(QString::fromUtf8(name)).toStdString(); }

// A real copy first: some systems put a wrapper script of the same name ahead on the path.
std::string Tool(const char* name)
{
    QString path = QStandardPaths::findExecutable(QString::fromUtf8(name), {QStringLiteral("/usr/bin")});
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(QString::fromUtf8(name));
    return path.toStdString();
}

void PatternProgramBmp(benchmark::State& state)
{
    for (auto _ : state)
        if (!RunProcess(state, {PATTERN_PROGRAM, "--text", "Anna", "-o", InWorkspace("anna.bmp")}))
            return;
}
BENCHMARK(PatternProgramBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The oval and the name in outlined stencil letters of the same size.
void ImageMagickSamePattern(benchmark::State& state)
{
    const std::string convert = Tool("convert");
    const std::string stencil = "/usr/share/fonts/opentype/allerta/allerta_stencil.otf";
    if (convert.empty() || !QFile::exists(QString::fromStdString(stencil))) {
        state.SkipWithError("ImageMagick or the stencil face is missing: scripts/install-deps bench");
        return;
    }
    for (auto _ : state)
        if (!RunProcess(state,
                {convert, "-size", "624x281", "xc:white", "-fill", "white", "-stroke", "black", "-strokewidth", "1",
                    "-draw", "ellipse 311.5,140 311.5,140 0,360", "-fill", "none", "-font", stencil, "-pointsize",
                    "167", "-gravity", "center", "-annotate", "+0+0", "Anna", "BMP3:" + InWorkspace("magick.bmp")}))
            return;
}
BENCHMARK(ImageMagickSamePattern)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Inkscape drawing the program's own SVG of the pattern into a picture.
void InkscapeSamePattern(benchmark::State& state)
{
    const std::string inkscape = Tool("inkscape");
    if (inkscape.empty()) {
        state.SkipWithError("Inkscape is missing: scripts/install-deps bench");
        return;
    }
    if (!RunProcess(state, {PATTERN_PROGRAM, "--text", "Anna", "-o", InWorkspace("anna.svg")}))
        return;
    for (auto _ : state)
        if (!RunProcess(state, {inkscape, InWorkspace("anna.svg"), "--export-type=png",
                                   "--export-filename=" + InWorkspace("inkscape.png")}))
            return;
}
BENCHMARK(InkscapeSamePattern)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// A class of a hundred, one PDF page a name.
void PatternProgramBatchPdf(benchmark::State& state)
{
    QFile names(Workspace().filePath(QStringLiteral("names.txt")));
    if (!names.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.SkipWithError("cannot write the names file");
        return;
    }
    for (int i = 1; i <= state.range(0); ++i)
        names.write(QStringLiteral("Name %1\n").arg(i).toUtf8());
    names.close();
    for (auto _ : state)
        if (!RunProcess(state, {PATTERN_PROGRAM, "--names", InWorkspace("names.txt"), "-o", InWorkspace("class.pdf")}))
            return;
}
BENCHMARK(PatternProgramBatchPdf)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

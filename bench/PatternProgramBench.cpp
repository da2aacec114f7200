// The command-line program as a whole process, beside the general-purpose
// tools a person might otherwise draw the same pattern with.
#include "ProcessRun.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

std::vector<std::string> PatternProgramCommand()
{
    return {PATTERN_PROGRAM, "--text", "Anna", "-o", InWorkspace("anna.bmp")};
}

// The oval and the name in outlined stencil letters of the same size.
std::vector<std::string> ImageMagickCommand()
{
    const std::string convert = Tool("convert");
    const std::string stencil = "/usr/share/fonts/opentype/allerta/allerta_stencil.otf";
    if (convert.empty() || !QFile::exists(QString::fromStdString(stencil)))
        return {};
    return {convert, "-size", "624x281", "xc:white", "-fill", "white", "-stroke", "black", "-strokewidth", "1",
        "-draw", "ellipse 311.5,140 311.5,140 0,360", "-fill", "none", "-font", stencil, "-pointsize", "167",
        "-gravity", "center", "-annotate", "+0+0", "Anna", "BMP3:" + InWorkspace("magick.bmp")};
}

// Inkscape drawing the program's own SVG of the pattern into a picture of
// the same 624 x 281 pixels (the SVG is in inches, 192 pixels to the inch).
std::vector<std::string> InkscapeCommand()
{
    const std::string inkscape = Tool("inkscape");
    if (inkscape.empty())
        return {};
    return {inkscape, InWorkspace("anna.svg"), "--export-type=png", "--export-dpi=192",
        "--export-filename=" + InWorkspace("inkscape.png")};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs Command and adds how long it took, in milliseconds, to Times.
bool Timed(benchmark::State& state, const std::vector<std::string>& command, std::vector<double>& times)
{
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunProcess(state, command);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return ran;
}

// One BMP as a whole process, alone.
void PatternProgramBmp(benchmark::State& state)
{
    for (auto _ : state)
        if (!RunProcess(state, PatternProgramCommand()))
            return;
}
BENCHMARK(PatternProgramBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The program, ImageMagick and Inkscape each drawing the same pattern, taken
// in turn in every round, so that a machine that slows down or speeds up
// during the run weighs on all three alike. The counters are each tool's
// median in milliseconds and how many times faster the program is.
void OnePatternSideBySide(benchmark::State& state)
{
    const std::vector<std::string> magick = ImageMagickCommand();
    const std::vector<std::string> inkscape = InkscapeCommand();
    if (magick.empty() || inkscape.empty()) {
        state.SkipWithError("ImageMagick, Inkscape or the stencil face is missing: scripts/install-deps bench");
        return;
    }
    if (!RunProcess(state, {PATTERN_PROGRAM, "--text", "Anna", "-o", InWorkspace("anna.svg")}))
        return;
    std::vector<double> ours, magickTimes, inkscapeTimes;
    for (auto _ : state) {
        if (!Timed(state, PatternProgramCommand(), ours) || !Timed(state, magick, magickTimes)
            || !Timed(state, inkscape, inkscapeTimes))
            return;
    }
    const double program = Median(ours);
    state.counters["tansywick_ms"] = program;
    state.counters["imagemagick_ms"] = Median(magickTimes);
    state.counters["inkscape_ms"] = Median(inkscapeTimes);
    state.counters["x_imagemagick"] = Median(magickTimes) / program;
    state.counters["x_inkscape"] = Median(inkscapeTimes) / program;
}
BENCHMARK(OnePatternSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(21);

// A class of a hundred, one PDF page a name; and a thousand and ten
// thousand, whose peak memory should be the hundred's: pages go to the file
// as they are made. Every name is bridged and checked; in a face with
// closed counters each one has islands to bridge.
bool WriteNames(benchmark::State& state, const char* stem)
{
    QFile names(Workspace().filePath(QStringLiteral("names.txt")));
    if (!names.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.SkipWithError("cannot write the names file");
        return false;
    }
    for (int i = 1; i <= state.range(0); ++i)
        names.write(QStringLiteral("%1 %2\n").arg(QLatin1String(stem)).arg(i).toUtf8());
    return true;
}

void BatchPdf(benchmark::State& state, const std::vector<std::string>& face, const char* stem)
{
    if (!WriteNames(state, stem))
        return;
    long peak = 0;
    for (auto _ : state) {
        long run = 0;
        std::vector<std::string> arguments{PATTERN_PROGRAM, "--names", InWorkspace("names.txt"), "-o", InWorkspace("class.pdf")};
        arguments.insert(arguments.end(), face.begin(), face.end());
        if (!RunProcess(state, arguments, &run))
            return;
        peak = std::max(peak, run);
    }
    state.counters["peak_MB"] = double(peak) / 1024;
}

void PatternProgramBatchPdf(benchmark::State& state) { BatchPdf(state, {}, "Name"); }
BENCHMARK(PatternProgramBatchPdf)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void PatternProgramBatchPdfBridged(benchmark::State& state)
{
    BatchPdf(state, {"--font", "DejaVu Sans"}, "Bob");
}
BENCHMARK(PatternProgramBatchPdfBridged)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stored pattern as a DXF for a laser and as the classic BMP, each a
// whole process, in turn in every round; the DXF is bridged, checked and
// written from the cut outlines, the BMP painted.
void StoredPatternDxfBesideBmp(benchmark::State& state)
{
    std::vector<double> dxf, bmp;
    for (auto _ : state) {
        if (!Timed(state, {PATTERN_PROGRAM, "-o", InWorkspace("stored.dxf")}, dxf)
            || !Timed(state, {PATTERN_PROGRAM, "-o", InWorkspace("stored.bmp")}, bmp))
            return;
    }
    state.counters["dxf_ms"] = Median(dxf);
    state.counters["bmp_ms"] = Median(bmp);
    state.counters["dxf_over_bmp"] = Median(dxf) / Median(bmp);
}
BENCHMARK(StoredPatternDxfBesideBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(41);

// A class's names, a DXF file each.
void PatternProgramBatchDxf(benchmark::State& state)
{
    if (!WriteNames(state, "Name"))
        return;
    for (auto _ : state)
        if (!RunProcess(state, {PATTERN_PROGRAM, "--names", InWorkspace("names.txt"), "-o", InWorkspace("{n}-{name}.dxf")}))
            return;
}
BENCHMARK(PatternProgramBatchDxf)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#include "PatternRun.h"

#include "BatchProgress.h"
#include "FileReplace.h"
#include "FontFamilies.h"
#include "FontMapping.h"
#include "KcShapeControl.h"
#include "NamesFile.h"
#include "OutputNames.h"
#include "PatternFiles.h"
#include "PatternPdf.h"
#include "PatternSheet.h"

#include <QFileInfo>

#include <exception>
#include <functional>
#include <new>
#include <set>
#include <sstream>

namespace {

// Everything was written: a check that found problems says so by its status.
int Finished(const TPatternOptions& options, bool problems) { return options.Check && problems ? 3 : 0; }

int Failure(std::FILE* errors, const std::exception& error)
{
    std::fprintf(errors, "tansywick-pattern: %s\n", FailureText(error).c_str());
    return 1;
}

void WriteSide(TKcShapeControl& shape, TPatternFormat format, const QString& fileName, const QString& title)
{
    switch (format) {
    case TPatternFormat::Bmp: WriteBitmapPattern(shape, fileName); break;
    case TPatternFormat::Png: WritePngPattern(shape, fileName); break;
    case TPatternFormat::Svg: WriteSvgPattern(shape, fileName, title); break;
    case TPatternFormat::Pdf: break;
    }
}

// Sets the sheet to one name, its letters fitted when asked, and reports
// what the saw would find wrong; returns whether it found anything.
bool ApplyName(TPatternSheet& sheet, const TPatternOptions& options, const QString& name,
    const std::function<void(const std::string&)>& remark)
{
    TPatternSettings settings = options.Settings;
    settings.Text = name.toStdString();
    sheet.Apply(settings);
    if (options.Fit) {
        settings.TextSize = FittedTextSize(sheet.Front(), settings.Cutting);
        sheet.Apply(settings);
        remark("letters fitted at size " + std::to_string(settings.TextSize));
    }
    const std::vector<TFallbackFace> fallbacks = FallbackFaces(ToQFont(sheet.Front().Caption().Font()), name);
    if (!fallbacks.empty()) {
        const std::string chosen = settings.FontFamily.empty() ? "the stencil face" : settings.FontFamily;
        std::istringstream lines(FallbackReport(fallbacks, chosen));
        for (std::string line; std::getline(lines, line);)
            remark(line);
    }
    const TPatternCut& cut = sheet.Cut();
    for (const TCuttingProblem& problem : cut.Problems)
        remark(DescribeProblem(problem.Kind, settings.Cutting) + " at " + DescribePlace(problem.Where, cut.OvalBounds));
    return !cut.Problems.empty();
}

// One name's files: the front, then the back when asked for. A PDF holds both.
void WritePattern(TPatternSheet& sheet, const TPatternOptions& options, TPaperSize paper, const QString& name,
    const QString& fileName)
{
    if (options.Format == TPatternFormat::Pdf) {
        WriteOutput(fileName, [&](QIODevice& file) {
            TPatternPdf pdf(file, paper, name);
            pdf.AddPage(sheet);
            return pdf.Finish();
        });
        return;
    }
    WriteSide(sheet.Front(), options.Format, fileName, name);
    if (options.Back)
        WriteSide(sheet.Back(), options.Format, BackSideOutputName(fileName), name + QStringLiteral(" (back)"));
}

// Every name's files, refused before anything is written when two names
// would write the same file and the second would silently replace the first.
std::vector<QString> BatchFileNames(const TPatternOptions& options, const std::vector<QString>& names)
{
    std::vector<QString> fileNames;
    std::set<QString> taken;
    for (size_t i = 0; i < names.size(); ++i) {
        const QString fileName = ExpandOutputTemplate(options.Output, names[i], int(i + 1));
        QStringList files{fileName};
        if (options.Back && options.Format != TPatternFormat::Pdf)
            files << BackSideOutputName(fileName);
        for (const QString& file : files)
            if (!taken.insert(QFileInfo(file).absoluteFilePath()).second)
                throw EUsageError(QStringLiteral("two names would write the same file %1; add {n} to -o")
                                      .arg(file).toStdString());
        fileNames.push_back(fileName);
    }
    return fileNames;
}

int RunOnePdf(TPatternSheet& sheet, const TPatternOptions& options, TPaperSize paper,
    const std::vector<QString>& names, std::FILE* errors, bool terminal)
{
    bool problems = false;
    try {
        WriteOutput(options.Output, [&](QIODevice& file) {
            TPatternPdf pdf(file, paper, QStringLiteral("Key chain patterns"));
            TBatchProgress progress(int(names.size()), errors, terminal);
            for (size_t i = 0; i < names.size(); ++i) {
                problems |= ApplyName(sheet, options, names[i],
                    [&](const std::string& remark) { progress.Remark(names[i], remark); });
                pdf.AddPage(sheet);
                progress.Written(int(i + 1), names[i], QStringLiteral("page %1").arg(i + 1));
            }
            return pdf.Finish();
        });
    } catch (const std::exception& error) {
        return Failure(errors, error);
    }
    return Finished(options, problems);
}

} // namespace

std::string FailureText(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "out of memory";
    if (const auto* create = dynamic_cast<const ECreateFileError*>(&error))
        return std::string(create->what()) + ": " + create->Reason();
    return error.what();
}

int RunPattern(const TPatternOptions& options, std::FILE* errors, bool errorsAreTerminal)
{
    TPatternSheet sheet;
    const TPaperSize paper = options.Paper.value_or(LocalePaperSize());
    if (options.NamesFile.isEmpty()) {
        const QString name = QString::fromStdString(options.Settings.Text);
        bool problems = false;
        try {
            problems = ApplyName(
                sheet, options, name, [&](const std::string& remark) { WriteRemark(errors, name, remark); });
            WritePattern(sheet, options, paper, name, ExpandOutputTemplate(options.Output, name, 1));
        } catch (const std::exception& error) {
            return Failure(errors, error);
        }
        return Finished(options, problems);
    }

    const std::vector<QString> names = ReadNamesFile(options.NamesFile);
    if (!IsOutputTemplate(options.Output))
        return RunOnePdf(sheet, options, paper, names, errors, errorsAreTerminal);

    const std::vector<QString> fileNames = BatchFileNames(options, names);
    int failed = 0;
    bool problems = false;
    TBatchProgress progress(int(names.size()), errors, errorsAreTerminal);
    for (size_t i = 0; i < names.size(); ++i) {
        const int number = int(i + 1);
        const QString& fileName = fileNames[i];
        try {
            problems |= ApplyName(
                sheet, options, names[i], [&](const std::string& remark) { progress.Remark(names[i], remark); });
            WritePattern(sheet, options, paper, names[i], fileName);
            progress.Written(number, names[i], fileName);
        } catch (const std::exception& error) {
            ++failed;
            progress.Failed(number, names[i], FailureText(error));
        }
    }
    return failed == 0 ? Finished(options, problems) : 1;
}

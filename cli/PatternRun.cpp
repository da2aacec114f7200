#include "PatternRun.h"

#include "BatchProgress.h"
#include "FileReplace.h"
#include "KcShapeControl.h"
#include "NamesFile.h"
#include "OutputNames.h"
#include "PatternFiles.h"
#include "PatternPdf.h"
#include "PatternSheet.h"

#include <QFileInfo>

#include <exception>
#include <new>
#include <set>

namespace {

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

void ApplyName(TPatternSheet& sheet, const TPatternOptions& options, const QString& name)
{
    TPatternSettings settings = options.Settings;
    settings.Text = name.toStdString();
    sheet.Apply(settings);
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
    try {
        WriteOutput(options.Output, [&](QIODevice& file) {
            TPatternPdf pdf(file, paper, QStringLiteral("Key chain patterns"));
            TBatchProgress progress(int(names.size()), errors, terminal);
            for (size_t i = 0; i < names.size(); ++i) {
                ApplyName(sheet, options, names[i]);
                pdf.AddPage(sheet);
                progress.Written(int(i + 1), names[i], QStringLiteral("page %1").arg(i + 1));
            }
            return pdf.Finish();
        });
    } catch (const std::exception& error) {
        return Failure(errors, error);
    }
    return 0;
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
        sheet.Apply(options.Settings);
        const QString name = QString::fromStdString(options.Settings.Text);
        try {
            WritePattern(sheet, options, paper, name, ExpandOutputTemplate(options.Output, name, 1));
        } catch (const std::exception& error) {
            return Failure(errors, error);
        }
        return 0;
    }

    const std::vector<QString> names = ReadNamesFile(options.NamesFile);
    if (!IsOutputTemplate(options.Output))
        return RunOnePdf(sheet, options, paper, names, errors, errorsAreTerminal);

    const std::vector<QString> fileNames = BatchFileNames(options, names);
    int failed = 0;
    TBatchProgress progress(int(names.size()), errors, errorsAreTerminal);
    for (size_t i = 0; i < names.size(); ++i) {
        const int number = int(i + 1);
        const QString& fileName = fileNames[i];
        try {
            ApplyName(sheet, options, names[i]);
            WritePattern(sheet, options, paper, names[i], fileName);
            progress.Written(number, names[i], fileName);
        } catch (const std::exception& error) {
            ++failed;
            progress.Failed(number, names[i], FailureText(error));
        }
    }
    return failed == 0 ? 0 : 1;
}

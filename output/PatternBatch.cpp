/*
 * Writes a list of names as patterns, either as pages of one PDF or as separate files, and tallies
 * how it went. WriteBatch reuses one sheet: ApplyName sets it to a name and counts the cutting
 * problems, and only then is the sheet drawn to a page or through WritePatternFiles. With one PDF,
 * a failure or a cancel leaves by exception through the file being written. With separate files,
 * the file names are checked for clashes first, and each name's failure is caught and counted by
 * itself.
 */
#include "PatternBatch.h"

#include "CutterFiles.h"
#include "FileReplace.h"
#include "FontFamilies.h"
#include "FontMapping.h"
#include "KcBaseShape.h"
#include "OutputNames.h"
#include "PatternFiles.h"
#include "PatternPdf.h"
#include "PatternSheet.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <new>
#include <set>
#include <sstream>

namespace {

// Writes one side alone, in the formats that hold a single side. The SVG case serves only the
// back, because WritePatternFiles makes an SVG front with CutterSvgPattern. PDF and DXF are made
// from the whole sheet there, so their cases only complete the switch.
QString WriteSide(TKcBaseShape& shape, TPatternFormat format, const QString& fileName, const QString& title)
{
    switch (format) {
    case TPatternFormat::Bmp: return WriteBitmapPattern(shape, fileName);
    case TPatternFormat::Png: return WritePngPattern(shape, fileName);
    case TPatternFormat::Svg: return WriteSvgPattern(shape, fileName, title);
    case TPatternFormat::Pdf:
    case TPatternFormat::Dxf: break;
    }
    return fileName;
}

// A PDF page holds the back beside the front; a DXF holds only cuts, and
// the back is never cut.
bool WritesBackFile(const TBatchJob& job)
{
    return job.Back && job.Format != TPatternFormat::Pdf && job.Format != TPatternFormat::Dxf;
}

// Thrown through the file being written, so that it is abandoned.
struct BatchCancelled {};

} // namespace

// Counted once a name is drawn, before its file is written, so a name whose writing then fails is
// counted here and in Failed too.
void TBatchResult::Drawn(const QString& name, std::size_t problems)
{
    if (problems == 0) {
        ++Clean;
        return;
    }
    NotClean.emplace_back(name, problems);
}

QString CleanReport(const TBatchResult& result)
{
    // Names that failed before they were drawn are in neither tally, so this can be less than the
    // number of names in the batch.
    const int drawn = result.Clean + int(result.NotClean.size());
    if (drawn == 0)
        return {};
    if (result.NotClean.empty())
        return drawn == 1 ? QStringLiteral("The name cuts clean.") : QStringLiteral("All %1 names cut clean.").arg(drawn);
    QStringList names;
    for (const auto& [name, problems] : result.NotClean)
        names << (problems == 1 ? QStringLiteral("%1 (1 problem)").arg(name)
                                : QStringLiteral("%1 (%2 problems)").arg(name).arg(problems));
    const int notClean = int(result.NotClean.size());
    // With 18 clean names and two others this reads "18 of 20 names cut clean; 2 do not: Ann (1
    // problem), Bo (3 problems)."
    return QStringLiteral("%1 of %2 %3 clean; %4 %5 not: %6.")
        .arg(result.Clean)
        .arg(drawn)
        .arg(drawn == 1 ? QStringLiteral("name cuts") : QStringLiteral("names cut"))
        .arg(notClean)
        .arg(notClean == 1 ? QStringLiteral("does") : QStringLiteral("do"))
        .arg(names.join(QStringLiteral(", ")));
}

// Settings is a copy, so what is fitted for one name does not carry over to the next. The sheet is
// left set to this name, ready for the caller to draw.
std::size_t ApplyName(TPatternSheet& sheet, TPatternSettings settings, bool fit, const QString& name,
    TLengthUnit unit, const std::function<void(const std::string&)>& remark)
{
    // Two lines were set for the name they came with, not for this one.
    if (settings.Text != name.toStdString())
        settings.LineBreak = 0;
    settings.Text = name.toStdString();
    // Applied before fitting because FittedText works from the sheet's front, and again afterwards
    // so that the sheet takes on the fitted values.
    sheet.Apply(settings);
    if (fit) {
        const TFittedText fitted = FittedText(sheet.Front(), settings.Cutting);
        // Told before the fitted values are stored, because DescribeFit is given the oval length
        // from before the fit.
        remark(DescribeFit(fitted, settings.OvalLength, unit));
        settings.TextSize = fitted.TextSize;
        settings.TextPosition = fitted.TextPosition;
        settings.OvalLength = fitted.OvalLength;
        settings.LineBreak = fitted.LineBreak;
        settings.LetterSpacing = fitted.LetterSpacing;
        sheet.Apply(settings);
    }
    const std::vector<TFallbackFace> fallbacks = FallbackFaces(ToQFont(sheet.Front().Caption().Font()), name);
    if (!fallbacks.empty()) {
        // The report can run over several lines; each is passed on as a remark of its own.
        std::istringstream lines(FallbackReport(fallbacks, PatternFaceName(settings.FontFamily, settings.FontStyle)));
        for (std::string line; std::getline(lines, line);)
            remark(line);
    }
    // Read after the last Apply, so the problems are those of the letters as fitted.
    const TPatternCut& cut = sheet.Cut();
    for (const TCuttingProblem& problem : cut.Problems)
        remark(DescribeProblem(problem.Kind, settings.Cutting, unit) + " at "
            + DescribePlace(problem.Where, cut.OvalBounds, unit));
    return cut.Problems.size();
}

// The sheet must already be set to the name, as ApplyName leaves it; no settings are applied here.
QString WritePatternFiles(TPatternSheet& sheet, const TBatchJob& job, const QString& name, const QString& fileName)
{
    if (job.Format == TPatternFormat::Pdf) {
        return WriteOutput(fileName, [&](QIODevice& file) {
            TPatternPdf pdf(file, job.Paper, name);
            pdf.AddPage(sheet, job.DrillMarks);
            return pdf.Finish();
        });
    }
    QString where;
    // The cutter's formats, DXF and SVG, are handed the units and the drill marks; the bitmap
    // formats take neither.
    if (job.Format == TPatternFormat::Dxf)
        where = WriteOutput(fileName, DxfPattern(sheet.Cut(), job.Units, job.DrillMarks));
    else if (job.Format == TPatternFormat::Svg)
        where = WriteOutput(fileName, CutterSvgPattern(sheet, job.Units, name, job.DrillMarks));
    else
        where = WriteSide(sheet.Front(), job.Format, fileName, name);
    if (WritesBackFile(job))
        WriteSide(sheet.Back(), job.Format, BackSideOutputName(fileName), name + QStringLiteral(" (back)"));
    return where;
}

QString BatchFileName(const TBatchJob& job, const std::vector<QString>& names, size_t index)
{
    // The index counts from 0 and the number from 1, as the listener hears it: with
    // "{n}-{name}.svg", index 0 and the name Ann give "1-Ann.svg".
    return ExpandOutputTemplate(job.Output, names[index], int(index + 1));
}

namespace {

// Every file the name at Index writes, as absolute paths.
QStringList FilesOf(const TBatchJob& job, const std::vector<QString>& names, size_t index)
{
    // Fronts and backs go into one list, so a back is also checked against other names' fronts:
    // with "{name}.png", the back of Ann and the front of a name "Ann_back" are both
    // "Ann_back.png".
    const QString fileName = BatchFileName(job, names, index);
    QStringList files{QFileInfo(fileName).absoluteFilePath()};
    if (WritesBackFile(job))
        files << QFileInfo(BackSideOutputName(fileName)).absoluteFilePath();
    return files;
}

} // namespace

// Refused before anything is written when two names would write the same
// file and the second would silently replace the first. Only a hash a
// file is kept while checking, and nothing after: a batch's memory must
// not grow with the files it writes. Equal hashes are compared in full.
void CheckBatchFileNames(const TBatchJob& job, const std::vector<QString>& names)
{
    std::vector<std::pair<size_t, size_t>> hashes; // hash, name's index
    hashes.reserve(names.size() * (WritesBackFile(job) ? 2 : 1));
    for (size_t i = 0; i < names.size(); ++i)
        for (const QString& file : FilesOf(job, names, i))
            hashes.emplace_back(qHash(file), i);
    // Sorting brings equal hashes together, so each run from i up to end can be checked by itself.
    // A run of one cannot hold a clash.
    std::sort(hashes.begin(), hashes.end());
    for (size_t i = 0; i < hashes.size();) {
        size_t end = i + 1;
        while (end < hashes.size() && hashes[end].first == hashes[i].first)
            ++end;
        if (end - i > 1) {
            std::set<QString> taken;
            // The paths were not kept, so they are worked out again for the names in this run. A
            // path with another hash belongs to another run and is passed over.
            for (size_t k = i; k < end; ++k)
                for (const QString& file : FilesOf(job, names, hashes[k].second))
                    if (qHash(file) == hashes[i].first && !taken.insert(file).second)
                        throw EBatchError(
                            QStringLiteral("two names would write the same file %1; add {n} to the file name")
                                .arg(file)
                                .toStdString());
        }
        i = end;
    }
}

TBatchResult WriteBatch(const TBatchJob& job, const std::vector<QString>& names, TBatchListener& listener)
{
    TPatternSheet sheet;
    TBatchResult result;
    // The function returned here holds the name by reference, so it must not outlive the list of
    // names; it is used for one ApplyName call.
    const auto remarks = [&](int number, const QString& name) {
        return [&listener, number, &name](const std::string& remark) { listener.Remark(number, name, remark); };
    };
    if (!IsOutputTemplate(job.Output)) {
        try {
            WriteOutput(job.Output, [&](QIODevice& file) {
                TPatternPdf pdf(file, job.Paper, QStringLiteral("Key chain patterns"));
                for (size_t i = 0; i < names.size(); ++i) {
                    if (listener.Cancelled())
                        throw BatchCancelled();
                    const int number = int(i + 1);
                    result.Drawn(names[i],
                        ApplyName(sheet, job.Settings, job.Fit, names[i], job.Units, remarks(number, names[i])));
                    pdf.AddPage(sheet, job.DrillMarks);
                    // Told as each page is made, before the PDF is finished, so a later failure
                    // can still lose pages already told.
                    listener.Written(number, names[i], QStringLiteral("page %1").arg(number));
                }
                return pdf.Finish();
            });
        } catch (const BatchCancelled&) {
            // Written stays 0, although the names drawn before the cancel remain counted in Clean
            // or NotClean.
            result.Cancelled = true;
            return result;
        }
        // Reached only when WriteOutput has returned without throwing, so the pages count as
        // written all together or not at all.
        result.Written = int(names.size());
        return result;
    }

    // Done before the loop, so that a clash between the last two names is found before the first
    // file is written.
    CheckBatchFileNames(job, names);
    for (size_t i = 0; i < names.size(); ++i) {
        if (listener.Cancelled()) {
            result.Cancelled = true;
            break;
        }
        const int number = int(i + 1);
        try {
            result.Drawn(names[i], ApplyName(sheet, job.Settings, job.Fit, names[i], job.Units, remarks(number, names[i])));
            const QString where = WritePatternFiles(sheet, job, names[i], BatchFileName(job, names, i));
            // Counted only after WritePatternFiles has returned, so a throw while drawing or
            // writing leaves the count as it was.
            ++result.Written;
            listener.Written(number, names[i], where);
        } catch (const std::exception& error) {
            // The failure stops here and the loop goes on; the next ApplyName sets the sheet
            // afresh.
            ++result.Failed;
            listener.Failed(number, names[i], error);
        }
    }
    return result;
}

std::string FailureText(const std::exception& error)
{
    // The text a bad_alloc carries is the standard library's own wording, so it is replaced by
    // plain words.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "out of memory";
    if (const auto* create = dynamic_cast<const ECreateFileError*>(&error))
        return std::string(create->what()) + ": " + create->Reason();
    return error.what();
}

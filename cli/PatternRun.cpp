/*
 * Carries out one parsed command line by the first route that applies: a design file, key chains
 * on sheets, a single pattern, or a batch from a names file. JobOf turns the options into the job
 * the last three share, and ProgressListener hands a batch's events to the progress display. Names
 * are read and checked in one try block and written in the next, because the two fail differently:
 * unusable input leaves as EUsageError, which main turns into status 2, while a failed write is
 * told on the error stream and gives status 1.
 */
#include "PatternRun.h"

#include "BatchProgress.h"
#include "DesignFile.h"
#include "FileReplace.h"
#include "FontFamilies.h"
#include "FontMapping.h"
#include "KcBaseShape.h"
#include "NamesFile.h"
#include "OutputNames.h"
#include "PatternBatch.h"
#include "PatternFiles.h"
#include "PatternPdf.h"
#include "PatternSheet.h"
#include "PrintableText.h"
#include "SheetBatch.h"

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
    // Printable also turns a line feed inside the message into "?", so one failure stays one line.
    std::fprintf(errors, "tansywick-pattern: %s\n", Printable(QString::fromStdString(FailureText(error))).constData());
    return 1;
}

// Check, NamesFile and the sheet fields stay out of the job: the functions below act on them
// themselves.
TBatchJob JobOf(const TPatternOptions& options)
{
    TBatchJob job;
    job.Settings = options.Settings;
    job.Fit = options.Fit;
    job.Back = options.Back;
    job.Format = options.Format;
    job.Output = options.Output;
    // A --paper given as a size is held in SheetSize instead, which RunSheets alone applies; here
    // an unset Paper becomes the locale's.
    job.Paper = options.Paper.value_or(LocalePaperSize());
    job.Units = options.Units;
    job.DrillMarks = options.DrillMarks;
    return job;
}

// A batch told on standard error: a line a name, or a bar on a terminal.
class ProgressListener : public TBatchListener {
public:
    ProgressListener(int total, std::FILE* errors, bool terminal)
        : FProgress(total, errors, terminal)
    {
    }
    void Remark(int, const QString& name, const std::string& remark) override { FProgress.Remark(name, remark); }
    void Written(int number, const QString& name, const QString& where) override
    {
        FProgress.Written(number, name, where);
    }
    void Failed(int number, const QString& name, const std::exception& error) override
    {
        // The exception is put into words by FailureText, as in Failure, so a name failing in a
        // batch reads like a single pattern failing.
        FProgress.Failed(number, name, FailureText(error));
    }

private:
    TBatchProgress FProgress;
};

// The key chains laid out on sheets; what went on how many is told last.
int RunSheets(const TPatternOptions& options, std::FILE* errors, bool errorsAreTerminal)
{
    // The options hold the gap in pattern pixels and the sheet job takes inches, so the default
    // comes back as SheetPage::DefaultGap. The sheet itself stays empty until the next line, since
    // its fallback needs the job's paper.
    TSheetJob job{JobOf(options), {}, options.Gap / PatternPixelsPerInch};
    job.Sheet = options.SheetSize.value_or(PaperSheet(job.Batch.Paper));
    std::vector<QString> names;
    try {
        // Without a names file the text is a list of one, so a single key chain takes the same
        // path as many.
        names = options.NamesFile.isEmpty() ? std::vector<QString>{QString::fromStdString(options.Settings.Text)}
                                            : ReadNamesFile(options.NamesFile);
        // Done before the writing starts, so a sheet that cannot serve is refused as a usage error
        // with no file begun.
        CheckSheetHolds(job);
    } catch (const ENamesFileError& error) {
        throw EUsageError(error.what());
    } catch (const ESheetError& error) {
        throw EUsageError(error.what());
    }
    TSheetResult result;
    try {
        ProgressListener listener(int(names.size()), errors, errorsAreTerminal);
        result = WriteSheets(job, names, listener);
    } catch (const ESheetError& error) {
        // An oval fitted longer than the sheet: the file was abandoned whole.
        throw EUsageError(error.what());
    } catch (const std::exception& error) {
        return Failure(errors, error);
    }
    if (const QString clean = CleanReport(result.Batch); !clean.isEmpty())
        std::fprintf(errors, "%s\n", Printable(clean).constData());
    QString summary = SheetSummary(result.Batch.Written, result.Sheets);
    if (job.Batch.Back)
        summary += QStringLiteral(", each followed by a page of their backs");
    // File names are added only when the sheets went to more than one file.
    if (result.Files.size() > 1)
        summary += QStringLiteral(": ") + result.Files.join(QStringLiteral(", "));
    std::fprintf(errors, "%s\n", Printable(summary).constData());
    return Finished(options, result.Batch.Problems());
}

} // namespace

int RunPattern(const TPatternOptions& options, std::FILE* errors, bool errorsAreTerminal)
{
    // Tested first, so a design is written even when Sheet or NamesFile is set, and --check has no
    // say in its status.
    if (options.WriteDesign) {
        try {
            WriteOutput(options.Output, DesignJson(options.Settings, options.Units));
        } catch (const std::exception& error) {
            return Failure(errors, error);
        }
        return 0;
    }
    if (options.Sheet)
        return RunSheets(options, errors, errorsAreTerminal);
    const TBatchJob job = JobOf(options);
    if (options.NamesFile.isEmpty()) {
        TPatternSheet sheet;
        const QString name = QString::fromStdString(options.Settings.Text);
        bool problems = false;
        try {
            // Must come before WritePatternFiles, which takes the sheet filled here. Remarks are
            // told as they arrive; a result above 0 only sets the flag, so the pattern is still
            // written and the status becomes 3 under --check.
            problems = 0 < ApplyName(sheet, job.Settings, job.Fit, name, job.Units,
                [&](const std::string& remark) { WriteRemark(errors, name, remark); });
            const QString fileName = ExpandOutputTemplate(options.Output, name, 1);
            const QString where = WritePatternFiles(sheet, job, name, fileName);
            // Told only when the output ended up somewhere other than the name asked for; standard
            // output is expected to differ and is passed over.
            if (where != fileName && fileName != StandardOutputName)
                std::fprintf(errors, "tansywick-pattern: the pattern went to %s, not to a file\n",
                    Printable(where).constData());
        } catch (const std::exception& error) {
            return Failure(errors, error);
        }
        return Finished(options, problems);
    }

    std::vector<QString> names;
    try {
        names = ReadNamesFile(options.NamesFile, [errors](const QString& note) {
            std::fprintf(errors, "tansywick-pattern: %s\n", Printable(note).constData());
        });
        // Two names on one file are refused before anything is written.
        if (IsOutputTemplate(options.Output))
            CheckBatchFileNames(job, names);
    } catch (const ENamesFileError& error) {
        throw EUsageError(error.what());
    } catch (const EBatchError& error) {
        throw EUsageError(error.what());
    }
    TBatchResult result;
    try {
        ProgressListener listener(int(names.size()), errors, errorsAreTerminal);
        result = WriteBatch(job, names, listener);
    } catch (const std::exception& error) {
        return Failure(errors, error);
    }
    // Nothing is called written without saying which names would not cut.
    if (const QString clean = CleanReport(result); !clean.isEmpty())
        std::fprintf(errors, "%s\n", Printable(clean).constData());
    // A failed name outranks a cutting problem: under --check, one failure plus problems gives 1,
    // and problems alone give 3.
    return result.Failed == 0 ? Finished(options, result.Problems()) : 1;
}

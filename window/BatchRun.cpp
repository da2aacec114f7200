/*
 * Decides whether a batch can go to a given output name, words the sheet choice and the offered
 * file name, and turns a batch's outcome into a report. A TBatchRun hands itself to the sheet
 * writer as listener, so progress, stop requests and failures pass through it to the two
 * callbacks. WriteOnSheets leaves the page count and file names in the object, and Report reads
 * them along with the failures, so Report comes after the writing. Nothing here clears that state,
 * so each batch needs a TBatchRun of its own.
 */
#include "BatchRun.h"

#include "OutputNames.h"
#include "PatternFormats.h"
#include "SheetBatch.h"

#include <QFileInfo>

namespace {

// An empty optional equals none of the three, so a file name of no known format is no sheet format
// either.
bool SheetFormat(std::optional<TPatternFormat> format)
{
    return format == TPatternFormat::Pdf || format == TPatternFormat::Svg || format == TPatternFormat::Dxf;
}

} // namespace

std::optional<QString> BatchOutputRefusal(const QString& output, bool sheets)
{
    const std::optional<TPatternFormat> format = FormatOfFileName(output);
    const bool eachName = IsOutputTemplate(output);
    if (eachName && !format)
        return QStringLiteral("Nothing written: %1 does not end in .pdf, .png, .svg, .dxf or .bmp.").arg(output);
    if (sheets && !SheetFormat(format))
        return QStringLiteral("Nothing written: as many as fit on each page go into a PDF, an SVG or a DXF.");
    if (sheets && eachName)
        return QStringLiteral("Nothing written: as many as fit on each page go into one file; take {name} and {n} "
                              "out of its name.");
    // Sheets are settled here, before the rule that only a PDF takes many names: "keys.svg" passes
    // with sheets and is refused without them.
    if (sheets)
        return std::nullopt;
    // A name with no known ending is refused here too, since an empty format also differs from
    // Pdf.
    if (!eachName && format != TPatternFormat::Pdf)
        return QStringLiteral("Nothing written: many names go into one file only as a PDF; for a file a name, "
                              "put {name} or {n} in the file name.");
    return std::nullopt;
}

QString SheetChoiceText(std::size_t names, const TPatternSettings& settings, bool fit)
{
    const QString choice = QStringLiteral("As many as fit on each page");
    if (names == 0)
        return choice;
    const QSizeF size = KeyChainInches(settings);
    try {
        // With three pages and fit set, the text ends in "(at least 3 pages)".
        const int pages = SheetsFor(PaperSheet(LocalePaperSize()), SheetPage::DefaultGap, int(names), size.width(),
            size.height());
        return choice
            + QStringLiteral(" (%1%2 %3)")
                  .arg(fit ? QStringLiteral("at least ") : QString())
                  .arg(pages)
                  .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    } catch (const ESheetError&) {
        return choice + QStringLiteral(" (the oval is larger than the paper)");
    }
}

// On sheets only the suffix survives, without the folder: "out/Anna.svg" becomes "Key chains.svg".
// A format that sheets cannot take, such as "Anna.png", is offered unchanged.
QString OfferedOutputName(const QString& offered, bool sheets)
{
    const QString suffix = QFileInfo(offered).suffix();
    if (!sheets || !SheetFormat(FormatOfFileName(offered)))
        return offered;
    return QStringLiteral("Key chains.") + suffix;
}

TBatchResult TBatchRun::WriteOnSheets(const TBatchJob& job, const std::vector<QString>& names)
{
    TSheetJob sheets{job, PaperSheet(job.Paper), SheetPage::DefaultGap};
    const TSheetResult result = WriteSheets(sheets, names, *this);
    // A count above zero is what makes Report describe sheets instead of a page a name.
    FSheets = result.Sheets;
    FSheetFiles = result.Files;
    return result.Batch;
}

// Both callbacks must be set, because calling an empty std::function throws
// std::bad_function_call.
TBatchRun::TBatchRun(std::function<void(int)> finished, std::function<bool()> stopAsked)
    : FFinished(std::move(finished))
    , FStopAsked(std::move(stopAsked))
{
}

void TBatchRun::Failed(int number, const QString& name, const std::exception& error)
{
    // The name and the error go into one arg call, so a "%3" typed in a name is not taken for a
    // placeholder.
    FFailures << QStringLiteral("%1 %2: %3").arg(number).arg(name, QString::fromStdString(FailureText(error)));
    FFinished(number);
}

QString TBatchRun::Report(const QString& output, const TBatchResult& result, int total) const
{
    QStringList report;
    if (FSheets > 0 && !result.Cancelled) {
        report << QStringLiteral("Wrote %1 to %2.").arg(SheetSummary(result.Written, FSheets),
                      FSheetFiles.join(QStringLiteral(", ")));
    } else if (!IsOutputTemplate(output)) {
        report << (result.Cancelled
                ? QStringLiteral("Cancelled: nothing written. The PDF is written only when all its pages are made.")
                : QStringLiteral("Wrote %1 names to %2, a page a name.").arg(result.Written).arg(output));
    } else {
        const QString folder = QFileInfo(output).absolutePath();
        report << QStringLiteral("Wrote %1 of %2 names to %3.").arg(result.Written).arg(total).arg(folder);
        // Written and failed together are the names tried: 5 written and 2 failed gives "Cancelled
        // after 7 names".
        if (result.Cancelled)
            report << QStringLiteral("Cancelled after %1 names; the files written are whole.")
                          .arg(result.Written + result.Failed);
        if (result.Failed > 0) {
            report << QStringLiteral("%1 not written:").arg(result.Failed);
            report << FFailures;
        }
    }
    // A cancelled PDF was never written: what its pages would cut is moot.
    if (!(result.Cancelled && !IsOutputTemplate(output)))
        if (const QString clean = CleanReport(result); !clean.isEmpty())
            report << clean;
    return report.join(u'\n');
}

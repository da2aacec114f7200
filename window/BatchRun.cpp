#include "BatchRun.h"

#include "OutputNames.h"
#include "PatternFormats.h"

#include <QFileInfo>

std::optional<QString> BatchOutputRefusal(const QString& output)
{
    const std::optional<TPatternFormat> format = FormatOfFileName(output);
    const bool eachName = IsOutputTemplate(output);
    if (eachName && !format)
        return QStringLiteral("Nothing written: %1 does not end in .pdf, .png, .svg, .dxf or .bmp.").arg(output);
    if (!eachName && format != TPatternFormat::Pdf)
        return QStringLiteral("Nothing written: many names go into one file only as a PDF; for a file a name, "
                              "put {name} or {n} in the file name.");
    return std::nullopt;
}

TBatchRun::TBatchRun(std::function<void(int)> finished, std::function<bool()> stopAsked)
    : FFinished(std::move(finished))
    , FStopAsked(std::move(stopAsked))
{
}

void TBatchRun::Failed(int number, const QString& name, const std::exception& error)
{
    FFailures << QStringLiteral("%1 %2: %3").arg(number).arg(name, QString::fromStdString(FailureText(error)));
    FFinished(number);
}

QString TBatchRun::Report(const QString& output, const TBatchResult& result, int total) const
{
    QStringList report;
    if (!IsOutputTemplate(output)) {
        report << (result.Cancelled
                ? QStringLiteral("Cancelled: nothing written. The PDF is written only when all its pages are made.")
                : QStringLiteral("Wrote %1 names to %2, a page a name.").arg(result.Written).arg(output));
    } else {
        const QString folder = QFileInfo(output).absolutePath();
        report << QStringLiteral("Wrote %1 of %2 names to %3.").arg(result.Written).arg(total).arg(folder);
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

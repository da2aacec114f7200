#include "TrueSizeOutput.h"

#include "Canvas.h"
#include "FileReplace.h"
#include "MessageDialog.h"
#include "OutputNames.h"
#include "PainterStateSaver.h"
#include "PatternBatch.h"
#include "PatternFormats.h"
#include "PatternPage.h"
#include "PatternSheet.h"
#include "PrintDialog.h"
#include "Printer.h"
#include "SaveDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintDevice>

#include <algorithm>

namespace {

// The name decides; a raster name was surely a slip of the keyboard, and
// a PDF under it would not open as what it claims to be.
TPatternFormat TrueSizeFormatOf(const QString& fileName)
{
    const std::optional<TPatternFormat> format = FormatOfFileName(fileName);
    if (format == TPatternFormat::Bmp || format == TPatternFormat::Png)
        throw Exception(QStringLiteral("%1: a pattern at true size is written as PDF, SVG or DXF, not %2")
                            .arg(QFileInfo(fileName).fileName(), FormatName(*format))
                            .toStdString());
    return format.value_or(TPatternFormat::Pdf);
}

// Dots per inch of the page the printer's canvas draws on: the printer's
// own where it says, else the device's.
double DotsPerInch(int printerSays, int deviceSays) { return printerSays > 0 ? printerSays : deviceSays; }

// The name's own file, where the last one went, as the last one was
// written: offering the last file itself made Enter replace another
// design.
QString OfferedName(const QString& last, const std::string& text)
{
    const QFileInfo previous(last);
    const std::optional<TPatternFormat> written = FormatOfFileName(last);
    const bool cutter = written == TPatternFormat::Svg || written == TPatternFormat::Dxf;
    const QString format = cutter ? previous.suffix().toLower() : QStringLiteral("pdf");
    const QString name = text.empty() ? QStringLiteral("pattern") : SafeFileNamePart(QString::fromStdString(text));
    const QString file = name + u'.' + format;
    return last.isEmpty() ? file : QDir(previous.absolutePath()).filePath(file);
}

} // namespace

void ExportTrueSize(TSaveDialog& dialog, const TPatternSettings& settings, TLengthUnit unit)
{
    dialog.SetDefaultExt(QStringLiteral("pdf"));
    dialog.SetFilter(
        QStringLiteral("PDF documents (*.pdf)|*.pdf|SVG drawings (*.svg)|*.svg|DXF drawings (*.dxf)|*.dxf"));
    dialog.SetConfirmOverwrite(true);
    dialog.SetFileName(OfferedName(dialog.FileName(), settings.Text));
    if (!dialog.Execute())
        return;
    const QString fileName = dialog.FileName();
    TBatchJob job;
    job.Settings = settings;
    job.Format = TrueSizeFormatOf(fileName);
    job.Output = fileName;
    job.Paper = LocalePaperSize();
    job.Units = unit;
    TPatternSheet sheet;
    sheet.Apply(settings);
    QString where;
    try {
        where = WritePatternFiles(sheet, job, QString::fromStdString(settings.Text), fileName);
    } catch (const ECreateFileError& error) {
        // The reason is what the user can act on.
        throw Exception(FailureText(error));
    }
    ShowMessageDialog(QStringLiteral("Export at True Size"),
        QStringLiteral("The pattern at true size is written to %1.").arg(QDir::toNativeSeparators(where)),
        TMsgDlgType::mtInformation);
}

void PrintTrueSize(TPrintDialog& dialog, const TPatternSettings& settings)
{
    if (!dialog.Execute())
        return;
    TPrinter& printer = Printer();
    if (printer.Printing())
        throw Exception("Printing in progress");
    TPatternSheet sheet;
    sheet.Apply(settings);

    printer.BeginDoc();
    TPrintJob job(printer);
    QPainter& painter = printer.Canvas().Painter();
    {
        const PainterStateSaver saved(painter);
        // One unit is one printer dot each way.
        const double dotsX = DotsPerInch(printer.LogPixelsX(), painter.device()->logicalDpiX());
        const double dotsY = DotsPerInch(printer.LogPixelsY(), painter.device()->logicalDpiY());
        // The page stands where the PDF has it on the paper, unless the
        // margins are wider than its own: then at the margins' corner.
        const QPointF corner = printer.Target().PrintableCorner();
        painter.translate(-std::min(corner.x(), PatternPage::FrontLeft) * dotsX,
            -std::min(corner.y(), PatternPage::FrontTop) * dotsY);
        painter.scale(1.0, dotsY / dotsX);
        PaintPatternPage(painter, dotsX, sheet);
    }
    job.End();
}

#include "Printer.h"

#include "Canvas.h"
#include "Object.h"
#include "PrintQueue.h"

#include <QCoreApplication>
#include <QPrinter>

#include <utility>

TDevicePrintTarget::TDevicePrintTarget(QPrinter& printer, TResolutionSource resolution)
    : FPrinter(printer)
    , FResolution(std::move(resolution))
{
}

int TDevicePrintTarget::DotsPerInchX() const
{
    const auto dpi = FResolution(FPrinter);
    return dpi ? dpi->X : 0;
}

int TDevicePrintTarget::DotsPerInchY() const
{
    const auto dpi = FResolution(FPrinter);
    return dpi ? dpi->Y : 0;
}

int TDevicePrintTarget::BitsPerPixel() const { return FPrinter.depth(); }

void TPrintTarget::AbandonDocument() noexcept
{
    try {
        EndDocument();
    } catch (const std::exception&) {
        // The failure that abandoned the document is the one reported.
    }
}

QPaintDevice* TDevicePrintTarget::BeginDocument()
{
    const auto dpi = FResolution(FPrinter);
    // Page sizes and margins are kept in real units, so they survive the
    // change of resolution; the origin stays at the printable area's corner.
    if (dpi)
        FPrinter.setResolution(dpi->X);
    FPrinter.setFullPage(false);
    FPrinter.setDocName(QString());

    QPaintDevice* page = &FPrinter;
    const QString fileName = FPrinter.outputFileName();
    if (!fileName.isEmpty()) {
        try {
            FFile = std::make_unique<TFileReplacement>(fileName);
        } catch (const Exception&) {
            throw Exception("Printer selected is not valid");
        }
        // The document the printer would write, page, margins and all.
        FPdf.emplace(&FFile->Device());
        FPdf->setPageLayout(FPrinter.pageLayout());
        FPdf->setResolution(FPrinter.resolution());
        FPdf->setPdfVersion(FPrinter.pdfVersion());
        FPdf->setCreator(FPrinter.creator());
        FPdf->setTitle(FPrinter.docName());
        page = &*FPdf;
    } else if (FPrinter.outputFormat() == QPrinter::NativeFormat) {
        CheckAcceptingJobs(FPrinter.printerName());
    }

    FPainter.emplace();
    if (!FPainter->begin(page)) {
        FPainter.reset();
        FPdf.reset();
        FFile.reset();
        throw Exception("Printer selected is not valid");
    }
    if (dpi && dpi->Y != dpi->X)
        FPainter->scale(1.0, double(dpi->X) / dpi->Y);
    return page;
}

void TDevicePrintTarget::EndDocument()
{
    if (!FPainter)
        return;
    const bool ended = FPainter->end();
    FPainter.reset();
    FPdf.reset();
    if (FFile) {
        // Gone once ended, whatever the outcome: uncommitted, it is removed.
        const std::unique_ptr<TFileReplacement> file = std::move(FFile);
        if (!ended)
            file->RaiseWriteError();
        file->Commit();
        return;
    }
    const QString queue = FPrinter.printerName();
    const QPrinter::PrinterState state = FPrinter.printerState();
    if (!ended || state == QPrinter::Error || state == QPrinter::Aborted)
        throw Exception("The printer " + queue.toStdString() + " did not take the job");
    if (FPrinter.outputFormat() == QPrinter::NativeFormat)
        CheckJobTaken(queue);
}

void TDevicePrintTarget::AbandonDocument() noexcept
{
    if (!FPainter)
        return;
    // Qt hands a queue whatever was drawn; a file is spared the half page.
    FPainter->end();
    FPainter.reset();
    FPdf.reset();
    FFile.reset();
}

QPointF TDevicePrintTarget::PrintableCorner() const
{
    // BeginDocument keeps the page's origin at the margins' corner.
    return FPrinter.pageLayout().paintRect(QPageLayout::Inch).topLeft();
}

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() { AbandonDoc(); }

QPrinter& TPrinter::Device()
{
    if (!FDevice)
        FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FDevice;
}

void TPrinter::SetTarget(std::unique_ptr<TPrintTarget> target)
{
    AbandonDoc();
    FTarget = std::move(target);
}

TPrintTarget& TPrinter::Target()
{
    if (FTarget)
        return *FTarget;
    if (!FDeviceTarget)
        FDeviceTarget = std::make_unique<TDevicePrintTarget>(Device());
    return *FDeviceTarget;
}

int TPrinter::LogPixelsX() { return Target().DotsPerInchX(); }

int TPrinter::LogPixelsY() { return Target().DotsPerInchY(); }

void TPrinter::BeginDoc()
{
    if (FPrinting)
        throw Exception("Printing in progress");
    TPrintTarget& target = Target();
    QPaintDevice* page = target.BeginDocument();
    try {
        if (QPainter* painter = target.DocumentPainter())
            FCanvas = std::make_unique<TCanvas>(*painter);
        else
            FCanvas = std::make_unique<TCanvas>(page);
    } catch (...) {
        target.AbandonDocument();
        throw;
    }
    FPrinting = true;
}

void TPrinter::EndDoc()
{
    if (!FPrinting)
        return;
    // The canvas goes first: its painter, when it has one of its own, must
    // be done with the page before the target ends the document.
    FPrinting = false;
    FCanvas.reset();
    Target().EndDocument();
}

void TPrinter::AbandonDoc() noexcept
{
    if (!FPrinting)
        return;
    FPrinting = false;
    FCanvas.reset();
    Target().AbandonDocument();
}

TCanvas& TPrinter::Canvas()
{
    if (!FPrinting)
        throw Exception("Printing not in progress");
    return *FCanvas;
}

namespace {

TPrinter* applicationPrinter = nullptr;

void ReleaseApplicationPrinter()
{
    delete applicationPrinter;
    applicationPrinter = nullptr;
}

} // namespace

TPrinter& Printer()
{
    if (!applicationPrinter) {
        applicationPrinter = new TPrinter;
        // A QPrinter must go while the application still stands.
        qAddPostRoutine(ReleaseApplicationPrinter);
    }
    return *applicationPrinter;
}

TPrintJob::TPrintJob(TPrinter& printer)
    : FPrinter(printer)
{
}

TPrintJob::~TPrintJob() { FPrinter.AbandonDoc(); }

void TPrintJob::End() { FPrinter.EndDoc(); }

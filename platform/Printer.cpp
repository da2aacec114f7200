/*
 * Runs print documents: TPrinter opens one on its current target, hands out a canvas for the page
 * and takes both down in EndDoc. TDevicePrintTarget does the work for a QPrinter and keeps one
 * painter begun on it from BeginDocument to EndDocument. EndDoc is also reached from the
 * destructor, SetTarget and TPrintJob, so it has to bear being called with nothing open.
 */
#include "Printer.h"

#include "Canvas.h"
#include "Object.h"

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
    // The source is asked anew on each call and no answer is kept.
    const auto dpi = FResolution(FPrinter);
    return dpi ? dpi->X : 0;
}

int TDevicePrintTarget::DotsPerInchY() const
{
    const auto dpi = FResolution(FPrinter);
    return dpi ? dpi->Y : 0;
}

int TDevicePrintTarget::BitsPerPixel() const { return FPrinter.depth(); }

QPaintDevice* TDevicePrintTarget::BeginDocument()
{
    const auto dpi = FResolution(FPrinter);
    // Page sizes and margins are kept in real units, so they survive the
    // change of resolution; the origin stays at the printable area's corner.
    if (dpi)
        FPrinter.setResolution(dpi->X);
    FPrinter.setFullPage(false);
    FPrinter.setDocName(QString());

    // Built in place, since a QPainter can be neither copied nor moved. If begin fails, the reset
    // makes DocumentPainter return null again.
    FPainter.emplace();
    if (!FPainter->begin(&FPrinter)) {
        FPainter.reset();
        throw Exception("Printer selected is not valid");
    }
    // The device now runs at the horizontal resolution both ways. At 600 by 300 dpi y is scaled by
    // 2, so 300 units down become 600 device units, which is one inch.
    if (dpi && dpi->Y != dpi->X)
        FPainter->scale(1.0, double(dpi->X) / dpi->Y);
    return &FPrinter;
}

void TDevicePrintTarget::EndDocument()
{
    if (!FPainter)
        return;
    FPainter->end();
    FPainter.reset();
}

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() { EndDoc(); }

QPrinter& TPrinter::Device()
{
    if (!FDevice)
        FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FDevice;
}

void TPrinter::SetTarget(std::unique_ptr<TPrintTarget> target)
{
    // This comes before the assignment because EndDoc ends the document on whatever Target()
    // returns, and that must still be the target that began it.
    EndDoc();
    FTarget = std::move(target);
}

TPrintTarget& TPrinter::Target()
{
    if (FTarget)
        return *FTarget;
    // The device target holds a reference to the QPrinter, so FDevice is made once and never
    // replaced, and is declared before FDeviceTarget so that it is destroyed after it.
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
    // FPrinting is still false here, so EndDoc would do nothing; a document whose canvas cannot be
    // made has to be ended by hand.
    try {
        if (QPainter* painter = target.DocumentPainter())
            FCanvas = std::make_unique<TCanvas>(*painter);
        else
            FCanvas = std::make_unique<TCanvas>(page);
    } catch (...) {
        target.EndDocument();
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

TCanvas& TPrinter::Canvas()
{
    if (!FPrinting)
        throw Exception("Printing not in progress");
    return *FCanvas;
}

namespace {

TPrinter* applicationPrinter = nullptr;

// Deleting the printer also ends a document still open, through its destructor.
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

TPrintJob::~TPrintJob() { FPrinter.EndDoc(); }

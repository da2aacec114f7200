#pragma once

#include "FileReplace.h"
#include "PrinterResolution.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;
class QPrinter;
class TCanvas;

// What a print job draws on. The real one is a QPrinter; tests give a page image.
class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;
    virtual int DotsPerInchX() const = 0; // 0 when unknown
    virtual int DotsPerInchY() const = 0;
    virtual int BitsPerPixel() const { return 32; }
    // Starts the document (empty title) and its first page; the page's origin is
    // the printable area's top-left corner, one unit = one printer dot.
    virtual QPaintDevice* BeginDocument() = 0;
    // Ends the page and the document; raises an Exception when the document
    // did not reach its printer or file. Either way the document is over.
    virtual void EndDocument() = 0;
    // Ends a document that is not to be reported on, because its drawing
    // failed and that failure is what the user is told; where the target
    // can, it keeps the document from replacing anything. Never raises.
    virtual void AbandonDocument() noexcept;

    // Where BeginDocument's origin lies on the paper, in inches from its
    // top-left corner: the printer's margins.
    virtual QPointF PrintableCorner() const { return {}; }

    // The painter the target keeps begun on the page while the document is
    // open, where ending it is what ends the document; the page's canvas
    // then draws through it. Null lets the canvas paint the page itself.
    virtual QPainter* DocumentPainter() { return nullptr; }
};

// A QPrinter as a print target. Qt keeps a resolution of its own whatever
// the printer does, so the printer's own is set on it before the document
// begins; when the printer's dots are not square the painter is scaled so
// that one unit is still one dot both ways.
//
// Qt reports neither a PDF file it could not write nor a job CUPS refused,
// so the target checks both. Printing to a file writes the page through
// Qt's PDF writer to a new file beside the chosen name, which takes the
// name only once the document is whole; printing to a queue asks the queue
// first whether it takes jobs, and CUPS afterwards whether it took this one.
class TDevicePrintTarget : public TPrintTarget {
public:
    using TResolutionSource = std::function<std::optional<TDotsPerInch>(QPrinter&)>;

    explicit TDevicePrintTarget(QPrinter& printer, TResolutionSource resolution = PrinterDotsPerInch);

    int DotsPerInchX() const override;
    int DotsPerInchY() const override;
    int BitsPerPixel() const override;
    // Raises "Printer selected is not valid" when the printer cannot be
    // opened, and "The printer <name> is not accepting jobs" for a queue
    // that refuses them.
    QPaintDevice* BeginDocument() override;
    // Raises "Cannot write file <name>: why" for a file, "The printer <name>
    // did not take the job: why" for a queue.
    void EndDocument() override;
    void AbandonDocument() noexcept override;
    QPointF PrintableCorner() const override;
    QPainter* DocumentPainter() override { return FPainter ? &*FPainter : nullptr; }

private:
    QPrinter& FPrinter;
    TResolutionSource FResolution;
    std::unique_ptr<TFileReplacement> FFile;
    std::optional<QPdfWriter> FPdf;
    std::optional<QPainter> FPainter;
};

// The application's one printer object.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QPrinter& Device(); // the real printer the dialog sets up
    // Null: back to the real printer (Device()). An open document is ended
    // first, so its canvas never outlives the page it draws on.
    void SetTarget(std::unique_ptr<TPrintTarget> target);
    TPrintTarget& Target();
    int LogPixelsX(); // = Target().DotsPerInchX()
    int LogPixelsY();
    bool Printing() const { return FPrinting; }
    void BeginDoc(); // throws Exception("Printing in progress") while a document is open
    // Ends page and document, raising when the document did not print (see
    // TPrintTarget::EndDocument); no-op when none is open.
    void EndDoc();
    // Ends page and document without a word: see TPrintTarget::AbandonDocument.
    void AbandonDoc() noexcept;
    TCanvas& Canvas(); // the page's canvas between BeginDoc and EndDoc

private:
    std::unique_ptr<QPrinter> FDevice;
    std::unique_ptr<TPrintTarget> FDeviceTarget;
    std::unique_ptr<TPrintTarget> FTarget;
    std::unique_ptr<TCanvas> FCanvas;
    bool FPrinting = false;
};

// The application's printer; needs the application object, and goes with it.
TPrinter& Printer();

// The printer's document from BeginDoc on: End() ends it and reports a
// failure; a scope left without End(), as when drawing throws, abandons it.
// Make it once BeginDoc has succeeded: made before, a BeginDoc refused with
// "Printing in progress" would end the other print's document.
class TPrintJob {
public:
    explicit TPrintJob(TPrinter& printer);
    ~TPrintJob();
    void End();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

private:
    TPrinter& FPrinter;
};

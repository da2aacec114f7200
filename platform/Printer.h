#pragma once

#include "PrinterResolution.h"

#include <QPainter>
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
    virtual void EndDocument() = 0; // ends the page and the document

    // The painter the target keeps begun on the page while the document is
    // open, where ending it is what ends the document; the page's canvas
    // then draws through it. Null lets the canvas paint the page itself.
    virtual QPainter* DocumentPainter() { return nullptr; }
};

// A QPrinter as a print target. Qt keeps a resolution of its own whatever
// the printer does, so the printer's own is set on it before the document
// begins; when the printer's dots are not square the painter is scaled so
// that one unit is still one dot both ways.
class TDevicePrintTarget : public TPrintTarget {
public:
    using TResolutionSource = std::function<std::optional<TDotsPerInch>(QPrinter&)>;

    explicit TDevicePrintTarget(QPrinter& printer, TResolutionSource resolution = PrinterDotsPerInch);

    int DotsPerInchX() const override;
    int DotsPerInchY() const override;
    int BitsPerPixel() const override;
    // Raises "Printer selected is not valid" when the printer cannot be opened.
    QPaintDevice* BeginDocument() override;
    void EndDocument() override;
    QPainter* DocumentPainter() override { return FPainter ? &*FPainter : nullptr; }

private:
    QPrinter& FPrinter;
    TResolutionSource FResolution;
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
    void EndDoc();   // ends page and document; no-op when none is open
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

// Ends the printer's document when it goes out of scope, also when drawing
// throws. Make it once BeginDoc has succeeded: made before, a BeginDoc
// refused with "Printing in progress" would end the other print's document.
class TPrintJob {
public:
    explicit TPrintJob(TPrinter& printer);
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

private:
    TPrinter& FPrinter;
};

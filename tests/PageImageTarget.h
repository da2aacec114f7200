#pragma once

#include "Printer.h"

#include <QImage>
#include <QSize>
#include <memory>

// A printer page as an image: white at every BeginDocument, at the dots
// per inch given, counting the documents begun and ended. Nothing reaches
// a real printer.
class PageImageTarget : public TPrintTarget {
public:
    PageImageTarget(QSize size, int dotsPerInchX, int dotsPerInchY, int bitsPerPixel = 32)
        : Page(size, QImage::Format_RGB32)
        , FDotsPerInchX(dotsPerInchX)
        , FDotsPerInchY(dotsPerInchY)
        , FBitsPerPixel(bitsPerPixel)
    {
        // Dots per metre are whole numbers: 600 dpi is stored as 23,622.
        Page.setDotsPerMeterX(qRound(dotsPerInchX / 0.0254));
        Page.setDotsPerMeterY(qRound(dotsPerInchY / 0.0254));
        Page.fill(Qt::white);
    }

    int DotsPerInchX() const override { return FDotsPerInchX; }
    int DotsPerInchY() const override { return FDotsPerInchY; }
    int BitsPerPixel() const override { return FBitsPerPixel; }

    QPaintDevice* BeginDocument() override
    {
        ++Begun;
        Page.fill(Qt::white);
        return &Page;
    }
    void EndDocument() override { ++Ended; }

    bool Open() const { return Begun > Ended; }

    QImage Page;
    int Begun = 0;
    int Ended = 0;

private:
    int FDotsPerInchX;
    int FDotsPerInchY;
    int FBitsPerPixel;
};

// Gives Printer a page image for as long as it lives, then hands it back
// the real printer.
class ScopedPageImage {
public:
    explicit ScopedPageImage(TPrinter& printer, QSize size = {3300, 2700}, int dotsPerInchX = 600,
        int dotsPerInchY = 600)
        : FPrinter(printer)
    {
        auto target = std::make_unique<PageImageTarget>(size, dotsPerInchX, dotsPerInchY);
        Target = target.get();
        FPrinter.SetTarget(std::move(target));
    }
    ~ScopedPageImage() { FPrinter.SetTarget(nullptr); }
    ScopedPageImage(const ScopedPageImage&) = delete;
    ScopedPageImage& operator=(const ScopedPageImage&) = delete;

    PageImageTarget* Target;

private:
    TPrinter& FPrinter;
};

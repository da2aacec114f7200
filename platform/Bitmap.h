#pragma once

#include "Canvas.h"

#include <QImage>
#include <memory>

// An off-screen picture in the display's pixel format, white when created
// or enlarged, with a canvas that draws on it.
class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Empty() const { return FImage.isNull(); }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    // Bits per pixel the bitmap stands for: the display's when it was made.
    int BitsPerPixel() const { return FBitsPerPixel; }

    TCanvas& Canvas();
    // The pixels, with any drawing in progress finished.
    const QImage& Image();
    // The pixels for direct editing, with any drawing in progress finished.
    QImage& EditImage();
    void Assign(const QImage& image);

private:
    QImage FImage;
    int FBitsPerPixel;
    std::unique_ptr<TCanvas> FCanvas;
};

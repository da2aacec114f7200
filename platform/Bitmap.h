#pragma once

#include "Canvas.h"

#include <QImage>
#include <QString>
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

    // The size as set, also while the other side is still zero and there
    // are no pixels yet (set the width, then the height).
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FImage.isNull(); }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    // Bits per pixel the bitmap stands for: the display's when it was made,
    // the file's when it was loaded. The pixels themselves stay 32-bit; the
    // depth is the one a saved file gets.
    int BitsPerPixel() const { return FBitsPerPixel; }
    // 1, 4, 8, 16, 24 or 32; anything else raises Exception.
    void SetBitsPerPixel(int bits);

    // Writes the bitmap as a BMP file at BitsPerPixel, replacing any file of
    // that name in one step (see ReplaceFileContents).
    void SaveToFile(const QString& fileName);
    // The same BMP file onto Device; false when a write fails.
    bool WriteTo(QIODevice& device);
    // Reads a BMP file; a malformed one raises Exception and leaves the
    // bitmap as it was.
    void LoadFromFile(const QString& fileName);

    TCanvas& Canvas();
    // The pixels, with any drawing in progress finished.
    const QImage& Image();
    // The pixels for direct editing, with any drawing in progress finished.
    QImage& EditImage();
    void Assign(const QImage& image);

private:
    QImage FImage;
    int FWidth = 0;
    int FHeight = 0;
    int FBitsPerPixel;
    std::unique_ptr<TCanvas> FCanvas;
};

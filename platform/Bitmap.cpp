/*
 * Keeps a 32-bit QImage, a size that may be set before there are pixels, and the depth a saved
 * file gets. The canvas is made on first use and points at the FImage member, so it survives a
 * change of image. Its painter does not: code that replaces the pixels or hands them out calls
 * Release first, and the next drawing call opens a new painter.
 */
#include "Bitmap.h"

#include "BmpFile.h"
#include "FileReplace.h"
#include "Screen.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

namespace {

// Painting into ARGB32 is ten times slower than RGB32 for the same pixels.
constexpr QImage::Format pixelFormat = QImage::Format_RGB32;

// Beyond this a bitmap is refused rather than allocated.
constexpr qint64 maxPixels = qint64(1) << 28;

} // namespace

TBitmap::TBitmap()
    : FBitsPerPixel(Screen::BitsPerPixel())
{
}

TBitmap::TBitmap(int width, int height)
    : TBitmap()
{
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    if (FCanvas)
        FCanvas->Release();
    if (width == 0 || height == 0) {
        FImage = QImage();
    } else {
        // Multiplied in 64 bits, as 65536 x 65536 would overflow an int. Both refusals come before
        // the image or the size changes.
        if (qint64(width) * height > maxPixels)
            throw Exception("Out of system resources");
        QImage resized(width, height, pixelFormat);
        if (resized.isNull())
            throw Exception("Out of system resources");
        resized.fill(Qt::white);
        if (!FImage.isNull()) {
            QPainter copy(&resized);
            copy.drawImage(0, 0, FImage);
        }
        FImage = std::move(resized);
    }
    // On an empty bitmap SetWidth(100) passes through 100 x 0 without pixels; SetHeight(50) then
    // finds the width kept and makes 100 x 50.
    FWidth = width;
    FHeight = height;
}

TCanvas& TBitmap::Canvas()
{
    if (FImage.isNull())
        throw Exception("Canvas does not allow drawing");
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(&FImage);
    return *FCanvas;
}

const QImage& TBitmap::Image()
{
    if (FCanvas)
        FCanvas->Release();
    return FImage;
}

QImage& TBitmap::EditImage()
{
    if (FCanvas)
        FCanvas->Release();
    return FImage;
}

void TBitmap::Assign(const QImage& image)
{
    if (FCanvas)
        FCanvas->Release();
    FImage = image.isNull() ? QImage() : image.convertToFormat(pixelFormat);
    FWidth = FImage.width();
    FHeight = FImage.height();
}

void TBitmap::SetBitsPerPixel(int bits)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw Exception("Invalid pixel format: " + std::to_string(bits) + " bits per pixel");
    FBitsPerPixel = bits;
}

void TBitmap::SaveToFile(const QString& fileName)
{
    ReplaceFileContents(fileName, [this](QIODevice& file) { return WriteTo(file); });
}

// Image() ends any open painter, so the encoder sees finished pixels.
bool TBitmap::WriteTo(QIODevice& device) { return Bmp::Encoder(Image(), FBitsPerPixel).WriteTo(device); }

void TBitmap::LoadFromFile(const QString& fileName)
{
    const std::string name = fileName.toStdString();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Cannot open file " + name);
    // Bounded, so a device or an endless pipe under the name cannot eat memory.
    const QByteArray data = file.read(Bmp::MaxFileSize + 1);
    // One byte more than the limit was asked for, so a longer file shows here.
    if (data.size() > Bmp::MaxFileSize)
        throw Exception(name + ": the file is too large for a bitmap");
    Bmp::Decoded decoded;
    try {
        decoded = Bmp::Decode(data);
    } catch (const Exception& error) {
        throw Exception(name + ": " + error.what());
    }
    // Assign leaves the depth alone, so the file's own is stored after it.
    Assign(decoded.Image);
    FBitsPerPixel = decoded.BitsPerPixel;
}

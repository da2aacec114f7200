#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

// Windows BMP files: a file header, a 40-byte information header, a colour
// table at 8 bits per pixel or fewer, then the pixel rows bottom-up, each
// padded to a multiple of four bytes. All numbers little-endian.
namespace Bmp {

inline constexpr int FileHeaderSize = 14;
inline constexpr int InfoHeaderSize = 40;

// A forged header must not make us allocate gigabytes; a picture of this
// program is a few hundred pixels each way.
inline constexpr qint64 MaxSide = 32768;
inline constexpr qint64 MaxPixels = qint64(64) * 1024 * 1024;
// Room for the largest picture read, with any headers and trailing data.
inline constexpr qint64 MaxFileSize = MaxPixels * 4 + 1024 * 1024;

// Bytes in one stored row of pixels.
qint64 RowStride(qint64 width, int bitsPerPixel);

// The colour table written at 1, 4 and 8 bits per pixel: black and white,
// the sixteen standard colours, or a 6 x 6 x 6 colour cube with a grey ramp.
QList<QRgb> Palette(int bitsPerPixel);

// The file for Image at BitsPerPixel (1, 4, 8, 16, 24 or 32). At 16 bits
// the layout is 5-5-5; at 8 bits or fewer each pixel becomes the nearest
// colour of the table. Making one raises Exception for an empty image, an
// unsupported depth or a picture too large, before anything is written.
class Encoder {
public:
    Encoder(const QImage& image, int bitsPerPixel);

    // The file, a few rows at a time, so that no second copy of a large
    // picture is ever made; false when the device refuses a write.
    bool WriteTo(QIODevice& device) const;

private:
    QImage FImage;
    QImage FIndexed;
    QList<QRgb> FTable;
    int FBits;
    qint64 FStride;
    qint64 FPixelOffset;
    qint64 FFileSize;
};

struct Decoded {
    QImage Image; // Format_RGB32
    int BitsPerPixel = 0;
};

// Reads an uncompressed BMP (1, 4, 8, 16, 24 or 32 bits per pixel, 16 and 32
// also with bit-field masks, bottom-up or top-down). Anything malformed or
// unsupported raises Exception naming the problem; no byte outside Data is
// ever read.
Decoded Decode(const QByteArray& data);

} // namespace Bmp

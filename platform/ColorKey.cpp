/*
 * Makes chosen pixels of a picture transparent, picked by their own colour or by a mask. Both
 * functions hand a per-pixel test to one shared loop and return a new image.
 */
#include "ColorKey.h"

namespace {

// Every pixel of an ARGB32 copy of Image for which Clear(x, y, pixel) holds
// becomes transparent.
template <class Clear>
QImage Cleared(const QImage& image, Clear clear)
{
    // The loop below writes whole QRgb values, so it needs 32-bit pixels with an alpha channel.
    QImage cleared = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cleared.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(cleared.scanLine(y));
        for (int x = 0; x < cleared.width(); ++x)
            if (clear(x, y, line[x]))
                line[x] = 0;
    }
    return cleared;
}

} // namespace

QImage WithTransparentKey(const QImage& image, QRgb key)
{
    return Cleared(image, [key](int, int, QRgb pixel) { return SameColor(pixel, key); });
}

QImage WithTransparentOutside(const QImage& image, const QImage& mask, QRgb keep)
{
    const QImage fitted = image.size() == mask.size() ? image : image.copy(0, 0, mask.width(), mask.height());
    // RGB32 lets the mask's scan lines be read as QRgb.
    const QImage maskPixels = mask.convertToFormat(QImage::Format_RGB32);
    return Cleared(fitted, [&](int x, int y, QRgb) {
        return !SameColor(reinterpret_cast<const QRgb*>(maskPixels.constScanLine(y))[x], keep);
    });
}

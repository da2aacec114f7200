#pragma once

#include <QImage>
#include <QRgb>

// Colour-key transparency, as pictures drawn over a background use it.
// Only the colour counts: alpha bits a format keeps are ignored.

inline bool SameColor(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// Image with every pixel of the Key colour made fully transparent.
QImage WithTransparentKey(const QImage& image, QRgb key);

// Image, cut to Mask's size, fully transparent wherever Mask is not of the
// Keep colour.
QImage WithTransparentOutside(const QImage& image, const QImage& mask, QRgb keep);

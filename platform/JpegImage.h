#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a baseline or progressive JPEG (grayscale or colour) with libjpeg
// into a Format_RGB32 image. A corrupt, truncated or unsupported picture
// raises Exception naming the problem; libjpeg is never allowed to end the
// program.
QImage DecodeJpeg(const QByteArray& data);

// Reads the file and decodes it as DecodeJpeg does; errors name the file.
QImage LoadJpegFile(const QString& path);

/*
 * Writes one side of a pattern as a bitmap, a PNG or an SVG. The PNG and the SVG are built whole
 * in memory before ReplaceFileContents is called.
 */
#include "PatternFiles.h"

#include "Bitmap.h"
#include "Canvas.h"
#include "FileReplace.h"
#include "KcShapeControl.h"
#include "PatternSettings.h"
#include "SvgDocument.h"

#include <QBuffer>
#include <QImageWriter>

void WriteBitmapPattern(TKcShapeControl& shape, const QString& fileName) { shape.SaveToBitmapFile(fileName); }

void WritePngPattern(TKcShapeControl& shape, const QString& fileName)
{
    TBitmap bitmap;
    shape.PaintToBitmap(bitmap);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encoding throws here, before the existing file is touched.
    if (!writer.write(bitmap.Image()))
        throw Exception("Cannot encode " + fileName.toStdString() + ": " + writer.errorString().toStdString());
    ReplaceFileContents(fileName, png);
}

void WriteSvgPattern(TKcShapeControl& shape, const QString& fileName, const QString& title)
{
    TSvgDocument document(shape.size(), PatternPixelsPerInch, title);
    {
        // The inner block ends the canvas's life before Data() is read from the document it paints
        // on.
        TCanvas canvas(&document);
        shape.PaintOnCanvas(canvas);
    }
    ReplaceFileContents(fileName, document.Data());
}

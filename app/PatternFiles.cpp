/*
 * Paints a pattern shape as BMP, PNG or SVG and sends the bytes to standard output or a named
 * file. Each format's function paints into memory first, so a failure while painting leaves the
 * destination untouched. Both WriteOutput forms end in the one taking a callback, where the name
 * StandardOutputName selects the descriptor.
 */
#include "PatternFiles.h"

#include "Bitmap.h"
#include "Canvas.h"
#include "KcShapeControl.h"
#include "PatternSettings.h"
#include "SvgDocument.h"

#include <QBuffer>
#include <QImageWriter>

#include <unistd.h>

void WriteOutput(const QString& fileName, const TFileWriter& write)
{
    if (fileName == StandardOutputName)
        WriteToDescriptor(STDOUT_FILENO, "standard output", write);
    else
        ReplaceFileContents(fileName, write);
}

void WriteOutput(const QString& fileName, const QByteArray& contents)
{
    // A short write counts as failure, as does the -1 of a refused one.
    WriteOutput(fileName, [&contents](QIODevice& file) { return file.write(contents) == contents.size(); });
}

void WriteBitmapPattern(TKcShapeControl& shape, const QString& fileName)
{
    TBitmap bitmap;
    shape.PaintToBitmap(bitmap);
    WriteOutput(fileName, [&bitmap](QIODevice& file) { return bitmap.WriteTo(file); });
}

void WritePngPattern(TKcShapeControl& shape, const QString& fileName)
{
    TBitmap bitmap;
    shape.PaintToBitmap(bitmap);
    // Encoded first, so that a failed write is told apart from a failed encoding.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(bitmap.Image()))
        throw Exception("Cannot encode " + fileName.toStdString() + ": " + writer.errorString().toStdString());
    WriteOutput(fileName, png);
}

void WriteSvgPattern(TKcShapeControl& shape, const QString& fileName, const QString& title)
{
    TSvgDocument document(shape.size(), PatternPixelsPerInch, title);
    {
        // The block destroys the canvas before Data() is read, so nothing is still painting on the
        // document.
        TCanvas canvas(&document);
        shape.PaintOnCanvas(canvas);
    }
    WriteOutput(fileName, document.Data());
}

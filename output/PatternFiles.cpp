/*
 * Paints one side of a pattern in memory and sends the result through WriteOutput, which alone
 * chooses between standard output and a file on disk. Painting comes before WriteOutput is called,
 * so a failure to paint leaves an existing file untouched.
 */
#include "PatternFiles.h"

#include "Bitmap.h"
#include "Canvas.h"
#include "KcBaseShape.h"
#include "PatternSettings.h"
#include "SvgDocument.h"

#include <QBuffer>
#include <QImageWriter>

#include <unistd.h>

QString WriteOutput(const QString& fileName, const TFileWriter& write)
{
    if (fileName != StandardOutputName)
        return ReplaceFileContents(fileName, write);
    WriteToDescriptor(STDOUT_FILENO, "standard output", write);
    return QStringLiteral("standard output");
}

QString WriteOutput(const QString& fileName, const QByteArray& contents)
{
    // QIODevice::write returns the bytes taken, or -1 on error, so a short write is reported as a
    // failure just as an error is.
    return WriteOutput(fileName, [&contents](QIODevice& file) { return file.write(contents) == contents.size(); });
}

QString WriteBitmapPattern(TKcBaseShape& shape, const QString& fileName)
{
    TBitmap bitmap;
    shape.PaintToBitmap(bitmap);
    return WriteOutput(fileName, [&bitmap](QIODevice& file) { return bitmap.WriteTo(file); });
}

QString WritePngPattern(TKcBaseShape& shape, const QString& fileName)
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
    return WriteOutput(fileName, png);
}

QString WriteSvgPattern(TKcBaseShape& shape, const QString& fileName, const QString& title)
{
    TSvgDocument document(shape.Size(), PatternPixelsPerInch, title);
    {
        // The inner block ends the canvas before the document's data is read below.
        TCanvas canvas(&document);
        shape.PaintOnCanvas(canvas);
    }
    return WriteOutput(fileName, document.Data());
}

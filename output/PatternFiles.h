#pragma once

#include "FileReplace.h"

#include <QByteArray>
#include <QString>

class TKcBaseShape;

// The name that stands for standard output.
inline const QString StandardOutputName = QStringLiteral("-");

// Where a file's contents go: standard output for "-", otherwise the file
// replaced in one step (a device or a pipe is written into). Returns what
// took them, as ReplaceFileContents tells it.
QString WriteOutput(const QString& fileName, const TFileWriter& write);
// The same for contents made whole beforehand.
QString WriteOutput(const QString& fileName, const QByteArray& contents);

// One side of a pattern as a file; each returns what took it.

// The window's export, byte for byte.
QString WriteBitmapPattern(TKcBaseShape& shape, const QString& fileName);
// The same pixels as a PNG.
QString WritePngPattern(TKcBaseShape& shape, const QString& fileName);
// Vector paths at true size, 192 pattern pixels to the inch.
QString WriteSvgPattern(TKcBaseShape& shape, const QString& fileName, const QString& title);

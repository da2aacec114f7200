#pragma once

#include <QString>

class TKcShapeControl;

// One side of a pattern as a file. Each replaces its file in one step, as
// the window's export does.

// The window's export, byte for byte.
void WriteBitmapPattern(TKcShapeControl& shape, const QString& fileName);
// The same pixels as a PNG.
void WritePngPattern(TKcShapeControl& shape, const QString& fileName);
// Vector paths at true size, 192 pattern pixels to the inch.
void WriteSvgPattern(TKcShapeControl& shape, const QString& fileName, const QString& title);

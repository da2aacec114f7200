#pragma once

#include "LengthUnits.h"

#include <QString>

#include <optional>

// The files and pages a pattern can be written as.
enum class TPatternFormat { Bmp, Png, Svg, Pdf, Dxf };
inline constexpr TPatternFormat PatternFormats[] = {
    TPatternFormat::Bmp, TPatternFormat::Png, TPatternFormat::Svg, TPatternFormat::Pdf, TPatternFormat::Dxf};
enum class TPaperSize { Letter, A4 };

// The most characters a name may have: more than any key chain can carry,
// and few enough that no name can make the work or the memory run away.
inline constexpr int MaxNameLength = 100;

// Characters as a person counts them: a pair of UTF-16 halves is one.
qsizetype CharacterCount(const QString& text);

// The format an output name asks for by its extension, if any.
std::optional<TPatternFormat> FormatOfFileName(const QString& fileName);
QString FormatName(TPatternFormat format);

// Letter where the locale's paper is Letter, A4 elsewhere.
TPaperSize LocalePaperSize();

// Millimetres where the locale measures in metric, inches elsewhere.
TLengthUnit LocaleLengthUnit();

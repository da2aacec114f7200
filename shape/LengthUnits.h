#pragma once

#include <QString>

#include <string>

// The units a person measures wood and blades in, and pattern pixels.
enum class TLengthUnit { Inches, Millimetres, PatternPixels };

double PatternPixelsPer(TLengthUnit unit);
// "in", "mm" or "px".
QString UnitSymbol(TLengthUnit unit);

// Pixels as a number of Unit with its symbol, to SignificantDigits figures:
// "0.6 mm", "0.024 in".
std::string LengthText(double pixels, TLengthUnit unit, int significantDigits = 4);

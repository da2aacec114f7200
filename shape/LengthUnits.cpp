/*
 * Turns pattern pixels into readable lengths: PatternPixelsPer gives the divisor, and LengthText
 * applies it and appends the symbol.
 */
#include "LengthUnits.h"

#include "PatternScale.h"
#include "PlainNumber.h"


double PatternPixelsPer(TLengthUnit unit)
{
    switch (unit) {
    case TLengthUnit::Inches:
        return PatternPixelsPerInch;
    case TLengthUnit::Millimetres:
        // 192 / 25.4, about 7.56 pixels to a millimetre.
        return PatternPixelsPerInch / MillimetresPerInch;
    case TLengthUnit::PatternPixels:
        return 1.0;
    }
    // Reached only by a value outside the enumeration, which then counts as pixels.
    return 1.0;
}

QString UnitSymbol(TLengthUnit unit)
{
    switch (unit) {
    case TLengthUnit::Inches:
        return QStringLiteral("in");
    case TLengthUnit::Millimetres:
        return QStringLiteral("mm");
    case TLengthUnit::PatternPixels:
        return QStringLiteral("px");
    }
    return {};
}

std::string LengthText(double pixels, TLengthUnit unit, int significantDigits)
{
    // 96 pixels in inches are 96 / 192 = 0.5.
    return SignificantNumber(pixels / PatternPixelsPer(unit), significantDigits) + ' ' + UnitSymbol(unit).toStdString();
}

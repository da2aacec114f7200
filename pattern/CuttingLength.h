#pragma once

#include "LengthUnits.h"

#include <QChar>
#include <QString>

#include <optional>

// Lengths of the saw and the wood as a person types them, read the same way
// by the command line and the window, and the rules they must keep.

struct TTypedLength {
    double Number = 0.0;
    std::optional<TLengthUnit> Unit; // none typed
};

// A plain decimal, a fraction ("3/64") or a mixed number ("1 1/2", "1-1/2")
// with an optional sign, then optionally mm, in, px or " (inches) with or
// without a space before it. A fraction takes the same unit a plain number
// would. The decimal separator is a dot, or DecimalSeparator where that is
// another. No exponent, no "nan" or "inf", nothing too long for a double,
// nothing over 0, no mixed number whose fraction is 1 or more: none for
// anything else.
std::optional<TTypedLength> ReadTypedLength(const QString& text, QChar decimalSeparator = u'.');

// Inches as a woodworker's rule reads them, to a sixty-fourth: "1/16",
// "1 1/2", "2"; none when Inches is no whole number of sixty-fourths or is
// not more than 0. ReadTypedLength reads the text back to Inches exactly.
std::optional<QString> InchesAsFraction(double inches);

// The shortest bridge, wall or kerf taken, in millimetres: far finer than
// any saw cuts, and coarse enough that checking a pattern at it ends.
inline constexpr double ShortestCuttingLengthMm = 0.01;
// "0.01 mm", as messages name it.
QString ShortestCuttingLengthText();

// Why a cutting length in pattern pixels cannot be used on an oval of
// OvalLength pattern pixels: a bridge, a wall or a kerf must be something
// a saw could make, and less than the whole key chain.
enum class TCuttingLengthFault { None, NotMoreThanZero, ShorterThanShortest, AsLongAsOval, LongerThanOval };
TCuttingLengthFault CuttingLengthFault(double pixels, int ovalLength);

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

// A plain decimal with an optional sign, then optionally mm, in or px with
// or without a space before it. The decimal separator is a dot, or
// DecimalSeparator where that is another. No exponent, no "nan" or "inf",
// nothing too long for a double: none for anything else.
std::optional<TTypedLength> ReadTypedLength(const QString& text, QChar decimalSeparator = u'.');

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

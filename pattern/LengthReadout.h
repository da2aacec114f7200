#pragma once

#include <QChar>
#include <QString>

// Writes Value with at most two decimals in the manner of the pattern
// "0.##": rounded on its decimal digits with halves away from zero (3.125
// gives 3.13), trailing zeros dropped (2.50 gives 2.5, 3.00 gives 3).
QString FormatUpToTwoDecimals(double value, QChar decimalSeparator);

// The read-out of the oval's length: Position pixels of the view at twice
// real size on a screen of PixelsPerInch, as "<n> Inches".
QString OvalLengthReadout(int position, int pixelsPerInch, QChar decimalSeparator);

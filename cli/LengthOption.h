#pragma once

#include "LengthUnits.h"

#include <QString>

// A length on the command line, in pattern pixels: a decimal, a fraction
// ("1/16") or a mixed number ("1 1/2") in PlainUnit; or followed by mm, in,
// " or px (pattern pixels, 192 to the inch), with or without a space before
// it. The decimal separator is a dot whatever the locale, so that a script
// means the same everywhere. Throws EUsageError, naming --Option, for
// anything else and for a length that is not more than 0.
double ParseLength(const QString& text, const QString& option, TLengthUnit plainUnit);

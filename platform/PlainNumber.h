#pragma once

#include <string>

// Numbers as files and machines read them: a full stop, no grouping, the
// same in every locale. printf follows the user's LC_NUMERIC and would
// write "82,55" into a DXF under a German desktop.

// Decimals figures after the point, as "%.*f" writes in the C locale; a
// value that rounds to zero is "0.000", never "-0.000".
std::string FixedNumber(double value, int decimals);
// As FixedNumber, then without trailing zeros or a bare point: "3.25", "2".
std::string ShortFixedNumber(double value, int decimals);
// Significant figures, as "%.*g" writes in the C locale: "0.024", "1e+03".
std::string SignificantNumber(double value, int significantDigits);
// One figure, the point, then Decimals figures and the exponent, as
// "%.*e" writes in the C locale: "3.25000e+00".
std::string ScientificNumber(double value, int decimals);

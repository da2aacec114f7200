/*
 * Turns a position along the oval into its length in inches as text, rounding on decimal digits
 * instead of in binary arithmetic. The quotient is written with fifteen significant digits, cut
 * and rounded as a string, then joined up again with the caller's separator. Nothing is kept
 * between calls.
 */
#include "LengthReadout.h"

#include "PatternUnits.h"
#include "PlainNumber.h"

#include <cmath>
#include <string>

QString FormatUpToTwoDecimals(double value, QChar decimalSeparator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Round the value's own decimal digits (15 significant, as a double
    // holds them), not its binary approximation: 1.005 becomes 1.01.
    const std::string text = ScientificNumber(std::fabs(value), 14);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));

    // Digits before the decimal point: exponent + 1 (may be <= 0).
    const int integerDigits = exponent + 1;
    // Digits that survive: those before the point and two after it. For 1.005 the exponent is 0,
    // so keep is 3 and 100 rounds up to 101.
    const int keep = integerDigits + 2;
    std::string kept;
    if (keep <= 0) {
        // For 0.005 keep is 0 and the leading 5 rounds up to one hundredth; 0.004 gives 0.
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else {
        kept = digits.substr(0, size_t(std::min<int>(keep, int(digits.size()))));
        while (int(kept.size()) < keep)
            kept += '0';
        if (size_t(keep) < digits.size() && digits[size_t(keep)] >= '5') {
            int i = int(kept.size()) - 1;
            // The carry runs left through nines: 9.999 keeps 999, which becomes 000, then 1000,
            // and reads 10.
            while (i >= 0 && kept[size_t(i)] == '9')
                kept[size_t(i--)] = '0';
            if (i < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[size_t(i)];
        }
    }
    // kept now holds the value times 100, as decimal digits.
    while (kept.size() < 3)
        kept.insert(kept.begin(), '0');
    std::string integer = kept.substr(0, kept.size() - 2);
    std::string fraction = kept.substr(kept.size() - 2);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    QString result = QString::fromStdString(integer);
    if (!fraction.empty())
        result += decimalSeparator + QString::fromStdString(fraction);
    // -0.001 rounds to 0 and must not read "-0".
    if (value < 0 && result != QStringLiteral("0"))
        result.prepend(u'-');
    return result;
}

QString OvalLengthReadout(int position, int pixelsPerInch, QChar decimalSeparator)
{
    // The cast keeps the fraction: 624 / 96 / 2 is 3.25, where whole-number division would give 3.
    const double inches = double(position) / pixelsPerInch / ViewMagnification;
    return FormatUpToTwoDecimals(inches, decimalSeparator) + QStringLiteral(" Inches");
}

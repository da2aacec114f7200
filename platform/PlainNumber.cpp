/*
 * Formats doubles with std::to_chars, whose output does not depend on the locale. The exported
 * functions pick a format and a precision for Written; the fixed ones then tidy the text it
 * returns.
 */
#include "PlainNumber.h"

#include <charconv>
#include <cmath>

namespace {

std::string Written(double value, std::chars_format format, int precision)
{
    // Room for any double at any precision asked for here.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
    // A finite value whose text outgrows the buffer gives an empty string, which is why
    // FixedNumber tests for empty before it calls front().
    if (error != std::errc())
        return std::isfinite(value) ? std::string() : std::string(std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
    return std::string(text, end);
}

} // namespace

std::string FixedNumber(double value, int decimals)
{
    std::string text = Written(value, std::chars_format::fixed, decimals);
    // -0.0004 at three decimals is written "-0.000": nothing but sign, zeros and point, so the
    // sign goes. "-inf" has letters and keeps its sign.
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string ShortFixedNumber(double value, int decimals)
{
    std::string text = FixedNumber(value, decimals);
    // Zeros are cut only behind a point, so "100" stays whole, while "2.000" shrinks to "2." and
    // then to "2".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string SignificantNumber(double value, int significantDigits)
{
    return Written(value, std::chars_format::general, significantDigits);
}

std::string ScientificNumber(double value, int decimals)
{
    return Written(value, std::chars_format::scientific, decimals);
}

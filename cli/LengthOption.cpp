#include "LengthOption.h"

#include "PatternOptions.h"
#include "PatternScale.h"

#include <QRegularExpression>

#include <cmath>

namespace {

double PixelsPer(const QString& unit)
{
    if (unit == QLatin1String("mm"))
        return PatternPixelsPerInch / MillimetresPerInch;
    if (unit == QLatin1String("px"))
        return 1.0;
    return PatternPixelsPerInch; // inches, named or not
}

} // namespace

double ParseLength(const QString& text, const QString& option)
{
    // Plain decimals only: no exponent, no "nan" or "inf", and ASCII digits,
    // which QString::toDouble reads in the C locale.
    static const QRegularExpression length(QStringLiteral("^([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))\\s*(mm|in|px)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = length.match(trimmed);
    bool ok = false;
    const double number = match.hasMatch() ? match.captured(1).toDouble(&ok) : 0.0;
    // A run of digits too long for a double is no length either.
    if (!ok || !std::isfinite(number))
        throw EUsageError(QStringLiteral("--%1 takes a length in inches, or with mm, in or px (%3 px to the inch), "
                                         "such as 0.0625, 1.5mm or 12px; not \"%2\"")
                              .arg(option, text, QString::number(PatternPixelsPerInch))
                              .toStdString());
    const double pixels = number * PixelsPer(match.captured(2).toLower());
    if (!(pixels > 0.0))
        throw EUsageError(QStringLiteral("--%1 must be more than 0, not %2").arg(option, trimmed).toStdString());
    return pixels;
}

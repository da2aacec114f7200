#include "CuttingLength.h"

#include "PatternScale.h"

#include <QRegularExpression>

#include <cmath>

std::optional<TTypedLength> ReadTypedLength(const QString& text, QChar decimalSeparator)
{
    // ASCII digits only, which QString::toDouble reads in the C locale once
    // the separator is a dot.
    static const QRegularExpression length(QStringLiteral("^([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))\\s*(mm|in|px)?$"),
        QRegularExpression::CaseInsensitiveOption);
    QString trimmed = text.trimmed();
    if (decimalSeparator != u'.') {
        // A dot as well as the locale's separator, but never both in one number.
        if (trimmed.contains(u'.') && trimmed.contains(decimalSeparator))
            return std::nullopt;
        trimmed.replace(decimalSeparator, u'.');
    }
    const QRegularExpressionMatch match = length.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    TTypedLength typed{number, std::nullopt};
    const QString unit = match.captured(2).toLower();
    for (TLengthUnit known : {TLengthUnit::Inches, TLengthUnit::Millimetres, TLengthUnit::PatternPixels})
        if (unit == UnitSymbol(known))
            typed.Unit = known;
    return typed;
}

QString ShortestCuttingLengthText() { return QStringLiteral("0.01 mm"); }

TCuttingLengthFault CuttingLengthFault(double pixels, int ovalLength)
{
    if (!(pixels > 0.0))
        return TCuttingLengthFault::NotMoreThanZero;
    // A hair under the shortest, as a length converted from inches may be.
    if (pixels < ShortestCuttingLengthMm * PatternPixelsPer(TLengthUnit::Millimetres) * (1.0 - 1e-9))
        return TCuttingLengthFault::ShorterThanShortest;
    if (pixels > ovalLength)
        return TCuttingLengthFault::LongerThanOval;
    if (pixels == ovalLength)
        return TCuttingLengthFault::AsLongAsOval;
    return TCuttingLengthFault::None;
}

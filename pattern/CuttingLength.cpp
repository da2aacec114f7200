#include "CuttingLength.h"

#include "PatternScale.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Whole digits as a double; none past what a double holds.
std::optional<double> Whole(const QString& digits)
{
    bool ok = false;
    const double number = digits.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace

std::optional<TTypedLength> ReadTypedLength(const QString& text, QChar decimalSeparator)
{
    // ASCII digits only, which QString::toDouble reads in the C locale once
    // the separator is a dot. A fraction is whole numbers over a whole
    // number, after a whole number and a space or a hyphen when mixed, as
    // a woodworker writes 1 1/2 or 1-1/2.
    static const QRegularExpression length(
        QStringLiteral("^([+-]?)(?:(?:([0-9]+)(?:\\s+|-))?([0-9]+)/([0-9]+)|([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"
                       "\\s*(mm|in|px|\"|\u2033)?$"),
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
    std::optional<double> number;
    if (match.hasCaptured(5)) {
        number = Whole(match.captured(5));
    } else {
        const std::optional<double> over = Whole(match.captured(3));
        const std::optional<double> under = Whole(match.captured(4));
        const std::optional<double> whole = match.hasCaptured(2) ? Whole(match.captured(2)) : 0.0;
        // Nothing over 0; and 1 3/2 is a slip of the pen, not 2 1/2.
        if (!over || !under || !whole || *under == 0.0 || (match.hasCaptured(2) && *over >= *under))
            return std::nullopt;
        number = *whole + *over / *under;
    }
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    TTypedLength typed{match.captured(1) == u'-' ? -*number : *number, std::nullopt};
    const QString unit = match.captured(6).toLower();
    if (unit == u'"' || unit == QChar(0x2033))
        typed.Unit = TLengthUnit::Inches;
    for (TLengthUnit known : {TLengthUnit::Inches, TLengthUnit::Millimetres, TLengthUnit::PatternPixels})
        if (unit == UnitSymbol(known))
            typed.Unit = known;
    return typed;
}

std::optional<QString> InchesAsFraction(double inches)
{
    constexpr int finest = 64;
    const double sixtyFourths = inches * finest;
    // A whole number of them, within what a double's last digits may hold.
    if (!(inches > 0.0) || sixtyFourths > 1e9 || std::abs(sixtyFourths - std::round(sixtyFourths)) > 1e-9 * sixtyFourths)
        return std::nullopt;
    const long long count = std::llround(sixtyFourths);
    const long long whole = count / finest;
    long long over = count % finest;
    long long under = finest;
    while (over != 0 && over % 2 == 0) {
        over /= 2;
        under /= 2;
    }
    if (over == 0)
        return QString::number(whole);
    const QString fraction = QStringLiteral("%1/%2").arg(over).arg(under);
    return whole == 0 ? fraction : QStringLiteral("%1 %2").arg(whole).arg(fraction);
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

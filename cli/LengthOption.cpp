/*
 * Reads a length option into pattern pixels, throwing EUsageError both for text that is no length
 * and for one that is not above zero.
 */
#include "LengthOption.h"

#include "CuttingLength.h"
#include "PatternScale.h"
#include "UsageError.h"

double ParseLength(const QString& text, const QString& option, TLengthUnit plainUnit)
{
    // A dot whatever the locale.
    const std::optional<TTypedLength> typed = ReadTypedLength(text);
    if (!typed)
        throw EUsageError(QStringLiteral("--%1 takes a length in %4, or with mm, in or px (%3 px to the inch), "
                                         "such as 1.5mm, 0.0625in, 1/16in, 1 1/2in or 12px; not \"%2\"")
                              .arg(option, text, QString::number(PatternPixelsPerInch),
                                  plainUnit == TLengthUnit::Millimetres ? QStringLiteral("millimetres")
                                                                        : QStringLiteral("inches"))
                              .toStdString());
    // A unit typed with the number wins over plainUnit: 1/16in is 0.0625 * 192 = 12 pixels even
    // when plain numbers are millimetres.
    const double pixels = typed->Number * PatternPixelsPer(typed->Unit.value_or(plainUnit));
    // Written as a negated comparison so that a NaN is refused too.
    if (!(pixels > 0.0))
        throw EUsageError(QStringLiteral("--%1 must be more than 0, not %2").arg(option, text.trimmed()).toStdString());
    return pixels;
}

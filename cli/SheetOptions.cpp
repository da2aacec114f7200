/*
 * Reads a --paper value written as a size into inches, keeping the typed numbers and unit as its
 * label; text of any other form gives nullopt, so the caller can read it another way.
 */
#include "SheetOptions.h"

#include "PatternScale.h"
#include "UsageError.h"

#include <QRegularExpression>

namespace {

// A PDF's page is at most 200 inches a side.
constexpr double largestSide = 200.0;

} // namespace

std::optional<TSheetSize> ReadSheetSize(const QString& text)
{
    // No sign is matched, so "-3x4in" counts as other text and gives nullopt, not an error.
    static const QRegularExpression size(QStringLiteral("^\\s*(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*[x\u00d7]\\s*"
                                                        "(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*(mm|cm|in)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString unit = match.captured(3).toLower();
    // How many of the unit make an inch: 300x200mm is divided by 25.4, about 11.8 by 7.9 in.
    const double per = unit == QLatin1String("in") ? 1.0 : unit == QLatin1String("cm") ? 2.54 : MillimetresPerInch;
    const TSheetSize sheet{match.captured(1).toDouble() / per, match.captured(2).toDouble() / per,
        match.captured(1) + u'x' + match.captured(2) + unit};
    // Checked after conversion, so the limit is the same in every unit: 500cm passes at about 197
    // in, 510cm does not.
    if (!(sheet.Width > 0 && sheet.Height > 0 && sheet.Width <= largestSide && sheet.Height <= largestSide))
        throw EUsageError(QStringLiteral("--paper %1 is not a size a sheet can have: each side more than 0 and at "
                                         "most %2 in")
                              .arg(text.trimmed())
                              .arg(largestSide)
                              .toStdString());
    return sheet;
}

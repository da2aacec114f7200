/*
 * Tries out a batch's names one after another on a single sheet and gathers what is said of each.
 * A name that throws keeps its message as Error, and the check goes on with the next.
 */
#include "NameCheck.h"

#include "PatternBatch.h"
#include "PatternFormats.h"
#include "PatternSheet.h"

#include <QStringList>

#include <exception>

QString TNameCheck::Summary() const
{
    // An error hides any remarks gathered before it.
    if (!Error.empty())
        return QStringLiteral("cannot be drawn: %1").arg(QString::fromStdString(Error));
    QStringList parts;
    if (!Problems)
        parts << QStringLiteral("fine");
    // Remarks follow "fine" too, as in "fine; " and the remark: they alone do not make a problem.
    for (const std::string& remark : Remarks)
        parts << QString::fromStdString(remark);
    return parts.join(QStringLiteral("; "));
}

std::vector<TNameCheck> CheckNames(const TPatternSettings& settings, bool fit, const std::vector<QString>& names,
    const std::function<bool(std::size_t checked)>& going)
{
    // One sheet for all: loading its layout costs more than cutting a name.
    TPatternSheet sheet;
    const TLengthUnit unit = LocaleLengthUnit();
    std::vector<TNameCheck> checks;
    checks.reserve(names.size());
    for (const QString& name : names) {
        TNameCheck check;
        check.Name = name;
        try {
            check.Problems = 0 < ApplyName(sheet, settings, fit, name, unit,
                [&check](const std::string& remark) { check.Remarks.push_back(remark); });
        } catch (const std::exception& error) {
            check.Error = error.what();
        }
        checks.push_back(std::move(check));
        // Asked after the name is stored, so the count includes it and stopping keeps it.
        if (going && !going(checks.size()))
            break;
    }
    return checks;
}

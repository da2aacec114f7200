#include "CheckedNames.h"

#include "NamesFile.h"

#include <algorithm>

TCheckedNames::TCheckedNames(TPatternSettings settings)
    : FSettings(std::move(settings))
{
}

void TCheckedNames::Check(const QString& text, bool fit)
{
    FChecks = CheckNames(FSettings, fit, PastedNames(text));
    FText = text;
    FFit = fit;
}

bool TCheckedNames::IsCurrent(const QString& text, bool fit) const
{
    return !FChecks.empty() && FText == text && FFit == fit;
}

std::vector<QString> TCheckedNames::Names() const
{
    std::vector<QString> names;
    for (const TNameCheck& check : FChecks)
        names.push_back(check.Name);
    return names;
}

QString TCheckedNames::Summary() const
{
    const auto withProblems = std::ranges::count_if(FChecks, [](const TNameCheck& check) { return !check.Fine(); });
    const int count = int(FChecks.size());
    return withProblems == 0 ? QStringLiteral("%1 names, all fine.").arg(count)
                             : QStringLiteral("%1 names, %2 with cutting problems.").arg(count).arg(withProblems);
}

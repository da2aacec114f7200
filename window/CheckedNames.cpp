#include "CheckedNames.h"

#include "NamesFile.h"

#include <QColor>

#include <algorithm>

TCheckedNames::TCheckedNames(TPatternSettings settings, QObject* parent)
    : QAbstractTableModel(parent)
    , FSettings(std::move(settings))
{
}

void TCheckedNames::Start(const QString& text, bool fit)
{
    std::vector<QString> names = PastedNames(text);
    FRun.reset();
    FCheckingText = text;
    FCheckingFit = fit;
    FRun = std::make_unique<TNameCheckRun>(this, FSettings, fit, std::move(names),
        [this, text, fit](std::vector<TNameCheck> checks) {
            FRun.reset();
            Show(std::move(checks), text, fit);
            emit Finished();
        });
}

void TCheckedNames::Stop()
{
    if (!FRun)
        return;
    FRun.reset();
    emit Stopped();
}

void TCheckedNames::Clear()
{
    FRun.reset();
    Show({}, {}, false);
}

void TCheckedNames::Show(std::vector<TNameCheck> checks, const QString& text, bool fit)
{
    beginResetModel();
    FChecks = std::move(checks);
    FText = text;
    FFit = fit;
    endResetModel();
}

bool TCheckedNames::IsCurrent(const QString& text, bool fit) const
{
    return !FChecks.empty() && FText == text && FFit == fit;
}

bool TCheckedNames::IsBeingChecked(const QString& text, bool fit) const
{
    return FRun && FCheckingText == text && FCheckingFit == fit;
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

int TCheckedNames::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FChecks.size()); }

int TCheckedNames::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

// Made when the list asks, row by row: a widget item a name cost more than
// the name's check itself.
QVariant TCheckedNames::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(FChecks.size()))
        return {};
    const TNameCheck& check = FChecks[std::size_t(index.row())];
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(check.Name) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return check.Summary();
    case Qt::ForegroundRole: return check.Fine() ? QVariant() : QVariant(QColor(Qt::red));
    default: return {};
    }
}

QVariant TCheckedNames::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Name") : QStringLiteral("What the saw would find");
}

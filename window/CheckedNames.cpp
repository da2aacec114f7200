/*
 * Keeps the checked names as a table model and runs their check in the background. Start splits
 * the text into names and gives them to a run; when that completes, its callback passes the
 * results to Show, which rebuilds rows, repeat notes and the name lookup together, so that one row
 * number fits them all. FRun is set just while a check is under way, and the earlier rows stay
 * visible until Show replaces them. Views then read through data, and Drawn tells them when a
 * picture is ready.
 */
#include "CheckedNames.h"

#include "NamesFile.h"

#include <QColor>
#include <QImage>
#include <QHash>
#include <QStringList>

#include <algorithm>

TCheckedNames::TCheckedNames(TPatternSettings settings, QObject* parent)
    : QAbstractTableModel(parent)
    , FSettings(std::move(settings))
{
}

void TCheckedNames::Start(const QString& text, bool fit)
{
    // Split before anything is changed: if this throws, a running check and the shown names both
    // stay.
    std::vector<QString> names = PastedNames(text);
    // The old run ends before the new one is made; assigning over it would have both alive for a
    // moment.
    FRun.reset();
    FCheckingText = text;
    FCheckingFit = fit;
    // Text and fit are captured by value, as the caller's references may be gone when the check
    // completes. Finished comes last, so its listeners find Checking() false and the new rows in
    // place.
    FRun = std::make_unique<TNameCheckRun>(this, FSettings, fit, std::move(names),
        [this, text, fit](std::vector<TNameCheck> checks) {
            FRun.reset();
            Show(std::move(checks), text, fit);
            emit Finished();
        });
}

void TCheckedNames::Stop()
{
    // Stopped is emitted only if a run was really ended; the names shown before stay.
    if (!FRun)
        return;
    FRun.reset();
    emit Stopped();
}

// Empties the list as well as ending the run, and emits neither Stopped nor Finished.
void TCheckedNames::Clear()
{
    FRun.reset();
    Show({}, {}, false);
}

namespace {

// For each row, the other rows with the same name, numbered from 1 as the
// list shows them: "repeated: also row 4", or empty for a name met once.
std::vector<QString> RepeatNotes(
    const std::vector<TNameCheck>& checks, const QHash<QString, std::vector<int>>& rowsOf)
{
    std::vector<QString> notes(checks.size());
    for (std::size_t row = 0; row < checks.size(); ++row) {
        // The lookup is dereferenced unchecked, so rowsOf must hold every name in checks; Show
        // builds it from the same rows.
        const std::vector<int>& same = *rowsOf.constFind(checks[row].Name);
        if (same.size() < 2)
            continue;
        // A name pasted a hundred times is told in a line, not a hundred numbers.
        constexpr std::size_t told = 3;
        QStringList others;
        for (int other : same)
            if (other != int(row) && std::size_t(others.size()) < told)
                others << QString::number(other + 1);
        QString note = QStringLiteral("repeated: also row%1 %2").arg(same.size() > 2 ? QStringLiteral("s") : QString(),
            others.join(QStringLiteral(", ")));
        // For a name on rows 1 to 5, row 1 has four others, one over the limit: "repeated: also
        // rows 2, 3, 4 and 1 more".
        if (same.size() - 1 > told)
            note += QStringLiteral(" and %1 more").arg(same.size() - 1 - told);
        notes[row] = note;
    }
    return notes;
}

} // namespace

void TCheckedNames::Show(std::vector<TNameCheck> checks, const QString& text, bool fit)
{
    // Views must not read rows while the members disagree, so all the changes stay between
    // beginResetModel and endResetModel. The lookup and the notes are made from checks before it
    // is moved away.
    beginResetModel();
    FRowsOf.clear();
    for (std::size_t row = 0; row < checks.size(); ++row)
        FRowsOf[checks[row].Name].push_back(int(row));
    FRepeats = RepeatNotes(checks, FRowsOf);
    FChecks = std::move(checks);
    // Pictures of names drawn for another fit are of other patterns.
    if (!FThumbnails || FThumbnails->Fit() != fit) {
        FThumbnails = std::make_unique<TNameThumbnails>(FSettings, fit);
        connect(FThumbnails.get(), &TNameThumbnails::Drawn, this, &TCheckedNames::Drawn);
    }
    FText = text;
    FFit = fit;
    endResetModel();
}

bool TCheckedNames::IsCurrent(const QString& text, bool fit) const
{
    // An empty list is never current, even for the empty text that Clear stores. The text is
    // compared exactly, so an added space already counts as a change.
    return !FChecks.empty() && FText == text && FFit == fit;
}

bool TCheckedNames::IsBeingChecked(const QString& text, bool fit) const
{
    // The text and fit of a run remain after it ends, so they mean something only while FRun is
    // set.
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
    // Counts rows, not distinct names: Anna, Anna and Ben give 2 repeated.
    const auto repeated = std::ranges::count_if(FRepeats, [](const QString& note) { return !note.isEmpty(); });
    const int count = int(FChecks.size());
    QString summary = withProblems == 0
        ? QStringLiteral("%1 names, all fine.").arg(count)
        : QStringLiteral("%1 names, %2 with cutting problems.").arg(count).arg(withProblems);
    if (repeated > 0)
        summary += QStringLiteral(" %1 are repeated names.").arg(repeated);
    return summary;
}

void TCheckedNames::Drawn(const QString& name)
{
    // value() gives an empty list for an unknown name, so a picture arriving after the list has
    // changed touches no row. A repeated name refreshes each of its rows.
    for (int row : FRowsOf.value(name))
        emit dataChanged(index(row, 1), index(row, 1), {ThumbnailRole});
}

// The row is not checked and must be below the row count.
const QString& TCheckedNames::RepeatNote(int row) const { return FRepeats[std::size_t(row)]; }

// A table has no rows below its cells, so a valid parent gets 0.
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
    const QString& repeated = FRepeats[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return repeated.isEmpty() ? check.Summary() : check.Summary() + QStringLiteral("; ") + repeated;
    // With no value returned, the view keeps its own text colour.
    case Qt::ForegroundRole: return check.Fine() ? QVariant() : QVariant(QColor(Qt::red));
    // Show has made FThumbnails before any row exists, so it is not null here. A name whose check
    // gave an error gets no picture.
    case ThumbnailRole: return check.Error.empty() ? QVariant(FThumbnails->Thumbnail(check.Name)) : QVariant();
    default: return {};
    }
}

QVariant TCheckedNames::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers stay empty, as this replaces Qt's default numbering.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Name") : QStringLiteral("What the saw would find");
}

#pragma once

#include "NameCheck.h"
#include "NameCheckRun.h"
#include "NameThumbnails.h"
#include "PatternSettings.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The names of a batch as last checked, each with what the saw would find,
// and the text and fit they were checked for, as the two columns of a list,
// the second with a small picture of the name as it will be cut.
// A check runs on a thread of its own and shows when it is complete; a new
// check, Stop or Clear ends the one running.
class TCheckedNames : public QAbstractTableModel {
    Q_OBJECT

public:
    // The second column's picture of its name as it will be cut, a QImage:
    // null until drawn, drawn only once asked for.
    static constexpr int ThumbnailRole = Qt::UserRole + 1;

    // Settings: the pattern every name is drawn with.
    explicit TCheckedNames(TPatternSettings settings, QObject* parent = nullptr);
    ~TCheckedNames() override = default;

    // Starts checking the names pasted as Text, each fitted to its oval
    // when Fit. Throws ENamesFileError, keeping the last check, for text
    // that gives no names.
    void Start(const QString& text, bool fit);
    void Stop();
    void Clear();
    bool Checking() const { return FRun != nullptr; }
    // Of the check running: how many names are checked, and of how many.
    int CheckedSoFar() const { return FRun ? FRun->Checked() : 0; }
    int BeingChecked() const { return FRun ? FRun->Count() : 0; }
    bool IsCurrent(const QString& text, bool fit) const;
    bool IsBeingChecked(const QString& text, bool fit) const;

    const TPatternSettings& Settings() const { return FSettings; }
    const std::vector<TNameCheck>& Checks() const { return FChecks; }
    std::vector<QString> Names() const;
    // How many names there are, how many the saw would have trouble with and
    // how many are repeated.
    QString Summary() const;
    // "repeated: also row 4" for a name met on other rows too, numbered
    // from 1; empty for a name met once. Repeats are told, never refused.
    const QString& RepeatNote(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A check has run to its end and its names are shown.
    void Finished();
    // The check running was stopped before its end.
    void Stopped();

private:
    void Drawn(const QString& name);
    void Show(std::vector<TNameCheck> checks, const QString& text, bool fit);

    TPatternSettings FSettings;
    std::vector<TNameCheck> FChecks;
    std::vector<QString> FRepeats; // a note for each of FChecks
    QHash<QString, std::vector<int>> FRowsOf; // from 0
    std::unique_ptr<TNameThumbnails> FThumbnails;
    QString FText;
    bool FFit = false;
    QString FCheckingText;
    bool FCheckingFit = false;
    // Last, so that the run is stopped and joined while the model it reports
    // to is whole.
    std::unique_ptr<TNameCheckRun> FRun;
};

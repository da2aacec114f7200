#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The open dialog: asks for an existing file to read, starting at
// FileName's folder and showing only the files NameFilters name.
class TOpenDialog {
public:
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    // As Qt's file dialog takes them: "Designs (*.tansywick)".
    QStringList NameFilters() const { return FNameFilters; }
    void SetNameFilters(const QStringList& value) { FNameFilters = value; }

    // Shows the dialog modally; true, with FileName the full path chosen,
    // when the user confirms.
    bool Execute();

    // The dialog as a person answers it; tests answer it instead by setting
    // FileName and returning whether they confirmed. Empty: the real dialog.
    using TRunner = std::function<bool(TOpenDialog&)>;
    static TRunner SetRunner(TRunner runner);

private:
    QString FFileName;
    QStringList FNameFilters;
    // The folders visited, for the dialog's history; this run's only.
    QStringList FHistory;
};

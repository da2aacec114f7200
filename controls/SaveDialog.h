#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The save dialog: asks for a file name to write, offering FileName. With
// more than one filter, the filter FileName's extension names is shown, and
// choosing another gives the name that filter's extension. An existing file
// is replaced without a question unless ConfirmOverwrite is set.
class TSaveDialog {
public:
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    QString DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString& value) { FDefaultExt = value; }
    // Description and pattern pairs separated by '|': "Bitmaps (*.bmp)|*.bmp".
    QString Filter() const { return FFilter; }
    void SetFilter(const QString& value) { FFilter = value; }
    // Whether the dialog asks, in Qt's own words, before a file is replaced.
    bool ConfirmOverwrite() const { return FConfirmOverwrite; }
    void SetConfirmOverwrite(bool value) { FConfirmOverwrite = value; }

    // Shows the dialog modally; true, with FileName the full path chosen,
    // when the user confirms.
    bool Execute();

    // The dialog as a person answers it; tests answer it instead by setting
    // FileName and returning whether they confirmed. Empty: the real dialog.
    using TRunner = std::function<bool(TSaveDialog&)>;
    static TRunner SetRunner(TRunner runner);

    // The filter as Qt's file dialog takes it: one "Description (patterns)"
    // entry a line.
    QStringList NameFilters() const;

private:
    QString FFileName;
    // The folders visited, for the dialog's history; this run's only.
    QStringList FHistory;
    QString FDefaultExt;
    QString FFilter;
    bool FConfirmOverwrite = false;
};

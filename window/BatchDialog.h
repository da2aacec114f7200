#pragma once

#include "CheckedNames.h"
#include "PatternBatch.h"
#include "SaveDialog.h"

#include <QDialog>
#include <QTimer>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

// A batch of key chains from a list of names: every name checked for what
// the saw would find before anything is written, then one PDF with a page
// a name or a file a name, with progress, a way to stop between names and
// a report of what was written and what failed.
class TBatchDialog : public QDialog {
    Q_OBJECT

public:
    // Settings: the pattern every name is drawn with, the window's.
    explicit TBatchDialog(TPatternSettings settings, QWidget* parent = nullptr);
    ~TBatchDialog() override;

    // What the output choice offers, in its order.
    enum TOutputKind { OnePdf, PdfEach, PngEach, SvgEach, BmpEach, DxfEach };

    QPlainTextEdit* NamesEdit = nullptr;
    QPushButton* ReadNamesButton = nullptr;
    QLabel* NamesFileNote = nullptr; // how the last names file was read, when it needs saying
    QTreeView* NamesList = nullptr; // a name a row, with what the saw would find
    QLabel* CheckLabel = nullptr;
    QComboBox* OutputChoice = nullptr;
    QCheckBox* FitCheck = nullptr;
    QCheckBox* BackCheck = nullptr;
    QCheckBox* SheetCheck = nullptr; // into one file, as many as fit on each page
    QProgressBar* Progress = nullptr;
    QPlainTextEdit* ReportView = nullptr;
    QPushButton* WriteButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // Lists the names in the box with their problems, waiting for the check
    // with only Cancel offered. Names the box cannot give are refused with
    // a message; false then, and when the check was cancelled.
    bool CheckNames();
    // Whether names are being checked, in the background or waited for.
    bool Checking() const { return FNames.Checking(); }
    const std::vector<TNameCheck>& Checked() const { return FNames.Checks(); }

    // Asks for a names file and puts its names in the box.
    void ChooseNamesFile();
    // Puts the names of FileName in the box; a file the command line would
    // refuse is refused with a message and the box kept as it was.
    bool LoadNamesFile(const QString& fileName);

    // Checks the names, asks where to write them, and writes them.
    void ChooseOutputAndWrite();
    // Writes the names in the box to Output: a PDF, or a file a name when
    // it holds {name} or {n}. Nothing when refused before writing, with a
    // message saying why.
    std::optional<TBatchResult> Write(const QString& output);

    bool Writing() const { return FWriting; }
    // Stops the batch being written before its next name.
    void CancelWriting();
    // Cancel: stops the batch being written, or else the check running.
    void Cancel();

signals:
    // A name has been written, or has failed; numbered from 1.
    void NameFinished(int number);

protected:
    void reject() override;

private:
    class TBusy;

    void Lay();
    void Bind();
    void CheckTypedNames();
    void NamesChanged();
    void StartCheck();
    void ShowCheckProgress();
    void CheckFinished();
    void CheckStopped();
    void ShowChecks();
    void NameWritten(int number);
    bool StopAsked();

    TCheckedNames FNames;
    TSaveDialog FSaveDialog;
    QTimer FCheckTimer;
    QTimer FCheckProgressTimer;
    bool FWriting = false;
    bool FWaitingForCheck = false;
    bool FCancelRequested = false;
};

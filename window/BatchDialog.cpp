/*
 * Takes a list of names, checks them in the background and writes them as one PDF, a file a name
 * or shared sheets. Every edit restarts a short timer whose end starts a check in FNames, and the
 * signals of FNames bring the outcome back to the labels. Writing goes through CheckNames(), which
 * waits until the check matches the text and the fit choice, and then hands the names to a
 * TBatchRun. FWriting and FWaitingForCheck mark those two busy times, and Cancel, closing and the
 * edit handlers act by them.
 */
#include "BatchDialog.h"

#include "BatchRun.h"
#include "MessageDialog.h"
#include "NamesFile.h"
#include "PatternFormats.h"
#include "ThumbnailDelegate.h"

#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>

namespace {

const QString Caption = QStringLiteral("Batch of Names");

struct TOutputOffer {
    QString Label;
    QString FileName;
    QString Filter;
    QString Extension;
};

// The order of the entries must be that of the output kinds, because the combo box is filled in
// that order and its index comes straight back here. The index is used unchecked, so it has to lie
// between 0 and 5. The table is static, which keeps the returned reference valid.
const TOutputOffer& OfferFor(int kind)
{
    static const TOutputOffer offers[] = {
        {QStringLiteral("One PDF, a page a name"), QStringLiteral("Key chains.pdf"),
            QStringLiteral("PDF documents (*.pdf)|*.pdf"), QStringLiteral("pdf")},
        {QStringLiteral("A PDF a name"), QStringLiteral("{n}-{name}.pdf"),
            QStringLiteral("PDF documents (*.pdf)|*.pdf"), QStringLiteral("pdf")},
        {QStringLiteral("A PNG picture a name"), QStringLiteral("{n}-{name}.png"),
            QStringLiteral("PNG pictures (*.png)|*.png"), QStringLiteral("png")},
        {QStringLiteral("An SVG drawing a name"), QStringLiteral("{n}-{name}.svg"),
            QStringLiteral("SVG drawings (*.svg)|*.svg"), QStringLiteral("svg")},
        {QStringLiteral("A bitmap a name"), QStringLiteral("{n}-{name}.bmp"),
            QStringLiteral("Bitmaps (*.bmp)|*.bmp"), QStringLiteral("bmp")},
        {QStringLiteral("A DXF drawing a name, for a laser or CNC"), QStringLiteral("{n}-{name}.dxf"),
            QStringLiteral("DXF drawings (*.dxf)|*.dxf"), QStringLiteral("dxf")},
    };
    return offers[kind];
}

void Refuse(const QString& text) { ShowMessageDialog(Caption, text, TMsgDlgType::mtError); }

} // namespace

// While a batch is written or its names are checked before writing: only
// Cancel is offered, and everything is offered again however it ends.
class TBatchDialog::TBusy {
public:
    // The flag to raise is passed in, so the same guard serves both writing and waiting for a
    // check.
    TBusy(TBatchDialog& dialog, bool& state)
        : FDialog(dialog)
        , FState(state)
    {
        FState = true;
        // A Cancel left over from an earlier batch would otherwise stop the new one at its first
        // name.
        FDialog.FCancelRequested = false;
        Enable(false);
    }
    // Runs on every way out of the block, early returns and exceptions included, so the controls
    // cannot stay disabled.
    ~TBusy()
    {
        Enable(true);
        FState = false;
    }
    // A copy would enable the controls again when it was destroyed, while the work was still going
    // on.
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    void Enable(bool on)
    {
        // Read-only and not disabled, so the names can still be scrolled and selected during the
        // work.
        FDialog.NamesEdit->setReadOnly(!on);
        for (QWidget* control : std::initializer_list<QWidget*>{FDialog.ReadNamesButton, FDialog.OutputChoice,
                 FDialog.FitCheck, FDialog.BackCheck, FDialog.SheetCheck, FDialog.WriteButton, FDialog.CloseButton})
            control->setEnabled(on);
        FDialog.CancelButton->setEnabled(!on);
    }

    TBatchDialog& FDialog;
    bool& FState;
};

TBatchDialog::TBatchDialog(TPatternSettings settings, QWidget* parent)
    : QDialog(parent)
    , FNames(std::move(settings))
{
    setObjectName(QStringLiteral("BatchDialog"));
    setWindowTitle(Caption);
    // Lay() has to come before Bind(), which connects the widgets it makes. The fit box is also
    // ticked before its signal is connected, so that sets off nothing.
    Lay();
    Bind();
    // The first check runs on the still empty box and puts the hint to type or paste names in the
    // label.
    FCheckTimer.start();
}

TBatchDialog::~TBatchDialog() = default;

void TBatchDialog::Lay()
{

    NamesEdit = new QPlainTextEdit(this);
    NamesEdit->setPlaceholderText(QStringLiteral("Names, one a line"));
    ReadNamesButton = new QPushButton(QStringLiteral("Read Names File..."), this);
    NamesFileNote = new QLabel(this);
    NamesFileNote->setWordWrap(true);
    NamesFileNote->hide();
    NamesList = new QTreeView(this);
    NamesList->setRootIsDecorated(false);
    // With equal heights the view need not measure every row, which matters for a long list.
    NamesList->setUniformRowHeights(true);
    NamesList->setModel(&FNames);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    NamesList->setItemDelegateForColumn(1, new TThumbnailDelegate(TCheckedNames::ThumbnailRole, NamesList));
    // The header has no column 0 until the model is set, so this must stay after setModel().
    NamesList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    CheckLabel = new QLabel(this);
    CheckLabel->setWordWrap(true);

    OutputChoice = new QComboBox(this);
    // Adds the labels in the order of the kinds, which makes the combo box's index the kind
    // itself.
    for (int kind = OnePdf; kind <= DxfEach; ++kind)
        OutputChoice->addItem(OfferFor(kind).Label);
    FitCheck = new QCheckBox(QStringLiteral("Fit each name to its oval"), this);
    // A class list is many lengths of name: each is made to cut.
    FitCheck->setChecked(true);
    BackCheck = new QCheckBox(QStringLiteral("Back side too"), this);
    SheetCheck = new QCheckBox(SheetChoiceText(0, FNames.Settings(), true), this);
    Progress = new QProgressBar(this);
    Progress->setValue(0);
    ReportView = new QPlainTextEdit(this);
    ReportView->setReadOnly(true);
    // Past 10000 lines the report loses lines from its top, which bounds the memory it takes.
    ReportView->setMaximumBlockCount(10000);
    WriteButton = new QPushButton(QStringLiteral("Write..."), this);
    WriteButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    // Nothing can be stopped yet. A check or a batch turns this on.
    CancelButton->setEnabled(false);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);

    auto* namesColumn = new QVBoxLayout;
    auto* namesLabel = new QLabel(QStringLiteral("&Names, one a line:"), this);
    namesLabel->setBuddy(NamesEdit);
    namesColumn->addWidget(namesLabel);
    namesColumn->addWidget(NamesEdit);
    namesColumn->addWidget(ReadNamesButton);
    namesColumn->addWidget(NamesFileNote);
    auto* checkColumn = new QVBoxLayout;
    checkColumn->addWidget(new QLabel(QStringLiteral("Before writing:"), this));
    checkColumn->addWidget(NamesList);
    checkColumn->addWidget(CheckLabel);
    auto* names = new QHBoxLayout;
    names->addLayout(namesColumn, 1);
    names->addLayout(checkColumn, 2);

    auto* output = new QHBoxLayout;
    auto* writeLabel = new QLabel(QStringLiteral("W&rite:"), this);
    writeLabel->setBuddy(OutputChoice);
    output->addWidget(writeLabel);
    output->addWidget(OutputChoice);
    output->addWidget(FitCheck);
    output->addWidget(BackCheck);
    output->addWidget(SheetCheck);
    output->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(WriteButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names, 3);
    layout->addLayout(output);
    layout->addWidget(Progress);
    layout->addWidget(ReportView, 1);
    layout->addLayout(buttons);
    resize(760, 560);
}

void TBatchDialog::Bind()
{
    // Checked a moment after typing stops, not at every key.
    FCheckTimer.setSingleShot(true);
    FCheckTimer.setInterval(400);
    connect(&FCheckTimer, &QTimer::timeout, this, &TBatchDialog::CheckTypedNames);
    // This timer repeats, so the count of checked names is fetched five times a second until the
    // check ends.
    FCheckProgressTimer.setInterval(200);
    connect(&FCheckProgressTimer, &QTimer::timeout, this, &TBatchDialog::ShowCheckProgress);
    connect(&FNames, &TCheckedNames::Finished, this, &TBatchDialog::CheckFinished);
    connect(&FNames, &TCheckedNames::Stopped, this, &TBatchDialog::CheckStopped);
    connect(NamesEdit, &QPlainTextEdit::textChanged, this, &TBatchDialog::NamesChanged);
    connect(FitCheck, &QCheckBox::toggled, this, &TBatchDialog::NamesChanged);
    connect(ReadNamesButton, &QPushButton::clicked, this, &TBatchDialog::ChooseNamesFile);
    connect(WriteButton, &QPushButton::clicked, this, &TBatchDialog::ChooseOutputAndWrite);
    connect(CancelButton, &QPushButton::clicked, this, &TBatchDialog::Cancel);
    // Close takes the same way as Escape, so both stop running work first.
    connect(CloseButton, &QPushButton::clicked, this, &TBatchDialog::reject);
}

// Runs when the typing timer ends. Problems go to the label and not to a message box, which would
// interrupt somebody still typing.
void TBatchDialog::CheckTypedNames()
{
    if (NamesEdit->toPlainText().trimmed().isEmpty()) {
        FNames.Clear();
        CheckStopped();
        // CheckStopped() writes a text of its own into the label, so this one has to be set after
        // it.
        CheckLabel->setText(QStringLiteral("Type or paste names, or read a names file."));
        return;
    }
    try {
        StartCheck();
    } catch (const std::exception& error) {
        FNames.Clear();
        CheckStopped();
        CheckLabel->setText(QString::fromStdString(error.what()));
    }
}

void TBatchDialog::NamesChanged()
{
    // Starting a running timer begins its 400 ms again: with keys at 0 and 300 ms the check starts
    // at 700 ms.
    if (!FWriting)
        FCheckTimer.start();
}

// Throws ENamesFileError for a box that gives no names.
void TBatchDialog::StartCheck()
{
    // This may throw, so it stands before the progress bar, the Cancel button and the timer are
    // touched.
    FNames.Start(NamesEdit->toPlainText(), FitCheck->isChecked());
    Progress->setRange(0, FNames.BeingChecked());
    Progress->setValue(0);
    CancelButton->setEnabled(true);
    FCheckProgressTimer.start();
    ShowCheckProgress();
}

void TBatchDialog::ShowCheckProgress()
{
    // Without this a call after the end of the check would write a progress text over its summary.
    if (!FNames.Checking())
        return;
    Progress->setValue(FNames.CheckedSoFar());
    CheckLabel->setText(
        QStringLiteral("Checking names: %1 of %2...").arg(FNames.CheckedSoFar()).arg(FNames.BeingChecked()));
}

void TBatchDialog::CheckFinished()
{
    FCheckProgressTimer.stop();
    // Cancel stays on while a batch or a waiting CheckNames() still needs it. In that case TBusy
    // turns it off later.
    CancelButton->setEnabled(FWriting || FWaitingForCheck);
    Progress->setValue(Progress->maximum());
    ShowChecks();
}

void TBatchDialog::CheckStopped()
{
    FCheckProgressTimer.stop();
    CancelButton->setEnabled(FWriting || FWaitingForCheck);
    CheckLabel->setText(QStringLiteral("Check stopped. Write checks the names again first."));
}

// Gives true once the results in FNames match the text and the fit choice. A check already running
// for the same input is waited for, and any other is replaced by a new one.
bool TBatchDialog::CheckNames()
{
    // The typing timer could otherwise fire during the wait and start the same check over again.
    FCheckTimer.stop();
    // Text and fit are read once, so the answer at the end concerns the input this call began
    // with.
    const QString text = NamesEdit->toPlainText();
    const bool fit = FitCheck->isChecked();
    if (FNames.IsCurrent(text, fit))
        return true;
    if (!FNames.IsBeingChecked(text, fit)) {
        try {
            StartCheck();
        } catch (const ENamesFileError& error) {
            FNames.Clear();
            CheckStopped();
            CheckLabel->setText(QString::fromStdString(error.what()));
            Refuse(QStringLiteral("No batch: %1.").arg(QString::fromStdString(error.what())));
            return false;
        }
    }
    // The window goes on answering while the names are drawn; the check
    // ends by finishing or by Cancel.
    const TBusy busy(*this, FWaitingForCheck);
    QEventLoop waiting;
    connect(&FNames, &TCheckedNames::Finished, &waiting, &QEventLoop::quit);
    connect(&FNames, &TCheckedNames::Stopped, &waiting, &QEventLoop::quit);
    // A check that has already ended sends no further signal, and the loop would then wait without
    // end.
    if (FNames.Checking())
        waiting.exec();
    // After Cancel the loop ends too, but the results are not current, so the caller is told not
    // to go on.
    return FNames.IsCurrent(text, fit);
}

void TBatchDialog::ShowChecks()
{
    CheckLabel->setText(FNames.Summary());
    // The sheet choice names what the present count of names comes to, so it is renewed with each
    // finished check.
    SheetCheck->setText(SheetChoiceText(FNames.Checks().size(), FNames.Settings(), FitCheck->isChecked()));
}

void TBatchDialog::ChooseNamesFile()
{
    QFileDialog box(this, QStringLiteral("Read Names File"));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setNameFilters({QStringLiteral("Names files (*.txt *.csv)"), QStringLiteral("All files (*)")});
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return;
    LoadNamesFile(box.selectedFiles().front());
}

// True means that the file was read and its names are in the box. The outcome of the check at the
// end is left to the label.
bool TBatchDialog::LoadNamesFile(const QString& fileName)
{
    std::vector<QString> names;
    QStringList notes;
    try {
        // The added full stop ends the sentence and also keeps a note from being empty, so there
        // is a first letter to capitalise below.
        names = ReadNamesFile(fileName, [&notes](const QString& note) { notes << note + u'.'; });
    } catch (const ENamesFileError& error) {
        Refuse(QStringLiteral("No names read: %1.").arg(QString::fromStdString(error.what())));
        return false;
    }
    QStringList lines;
    for (const QString& name : names)
        lines << name;
    // Replacing the text sets off NamesChanged() and its timer. The CheckNames() below stops that
    // timer and checks at once.
    NamesEdit->setPlainText(lines.join(u'\n'));
    // Capitalised as a sentence of its own.
    for (QString& note : notes)
        note[0] = note[0].toUpper();
    NamesFileNote->setText(notes.join(u'\n'));
    NamesFileNote->setVisible(!notes.isEmpty());
    CheckNames();
    return true;
}

void TBatchDialog::ChooseOutputAndWrite()
{
    // Checked before the save dialog opens, so nobody chooses a file for names that cannot be
    // used.
    if (!CheckNames())
        return;
    const TOutputOffer& offer = OfferFor(OutputChoice->currentIndex());
    // The folder chosen last, with the name the choice suggests.
    const QString folder = FSaveDialog.FileName().isEmpty() ? QString()
                                                            : QFileInfo(FSaveDialog.FileName()).absolutePath();
    const QString offered = OfferedOutputName(offer.FileName, SheetCheck->isChecked());
    FSaveDialog.SetFileName(folder.isEmpty() ? offered : folder + u'/' + offered);
    FSaveDialog.SetFilter(offer.Filter);
    FSaveDialog.SetDefaultExt(offer.Extension);
    if (!FSaveDialog.Execute())
        return;
    Write(FSaveDialog.FileName());
}

// Gives no value when the batch was refused or its names are not checked, and otherwise a result,
// which may count failures.
std::optional<TBatchResult> TBatchDialog::Write(const QString& output)
{
    // Events are handled during a batch, so a second call can arrive while the first is writing,
    // and it is turned away here. For names just checked, CheckNames() returns at once.
    if (FWriting || !CheckNames())
        return std::nullopt;
    if (const std::optional<QString> refusal = BatchOutputRefusal(output, SheetCheck->isChecked())) {
        Refuse(*refusal);
        return std::nullopt;
    }
    TBatchJob job;
    job.Settings = FNames.Settings();
    job.Fit = FitCheck->isChecked();
    job.Back = BackCheck->isChecked();
    job.Output = output;
    job.Paper = LocalePaperSize();
    job.Units = LocaleLengthUnit();
    // The format follows the output name. The choice in the combo box shaped just the name that
    // was offered.
    job.Format = *FormatOfFileName(output);

    // A copy of the list, so the batch keeps its names whatever happens to FNames while events are
    // handled.
    const std::vector<QString> names = FNames.Names();
    ReportView->clear();
    Progress->setRange(0, int(names.size()));
    Progress->setValue(0);

    // The run calls back into the dialog: one function reports a finished name, the other is asked
    // whether to stop.
    TBatchRun run([this](int number) { NameWritten(number); }, [this] { return StopAsked(); });
    TBatchResult result;
    {
        // The block ends the busy state before the report is shown.
        const TBusy busy(*this, FWriting);
        try {
            result = SheetCheck->isChecked() ? run.WriteOnSheets(job, names) : WriteBatch(job, names, run);
        } catch (const EBatchError& error) {
            Refuse(QStringLiteral("Nothing written: %1.").arg(QString::fromStdString(error.what())));
            return std::nullopt;
        } catch (const std::exception& error) {
            // One PDF is written whole or not at all.
            ReportView->setPlainText(QStringLiteral("Nothing written to %1: %2").arg(output, QString::fromStdString(FailureText(error))));
            // Every name counts as failed, so 30 names give a Failed of 30 with the reason in the
            // report.
            result.Failed = int(names.size());
            return result;
        }
    }
    ReportView->setPlainText(run.Report(output, result, Progress->maximum()));
    return result;
}

// The window breathes between names, so that Cancel can be pressed at all.
void TBatchDialog::NameWritten(int number)
{
    Progress->setValue(number);
    emit NameFinished(number);
    QApplication::processEvents();
}

bool TBatchDialog::StopAsked()
{
    // A click on Cancel may still be waiting in the queue, so events are handled before the flag
    // is read.
    QApplication::processEvents();
    return FCancelRequested;
}

void TBatchDialog::CancelWriting()
{
    // This sets a flag and interrupts nothing: the batch ends when it next asks StopAsked().
    if (FWriting)
        FCancelRequested = true;
}

void TBatchDialog::Cancel()
{
    if (FWriting)
        CancelWriting();
    else
        FNames.Stop();
}

void TBatchDialog::reject()
{
    // Escape or the window's close box stop the batch or the check being
    // waited for; the dialog closes after.
    if (FWriting || FWaitingForCheck) {
        Cancel();
        return;
    }
    // A check that nobody waits for may still be running here, and it is stopped before the dialog
    // closes.
    FNames.Stop();
    QDialog::reject();
}

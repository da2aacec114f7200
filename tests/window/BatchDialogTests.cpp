// The batch of names, from the pattern's context menu: names checked before
// anything is written, then files or one PDF, with Cancel and a report.
#include "BatchDialog.h"
#include "CheckedNames.h"
#include "CutterFiles.h"
#include "DialogAnswers.h"
#include "FormFixture.h"
#include "ModalDialog.h"
#include "PatternBatch.h"
#include "PatternMenu.h"
#include "PatternSheet.h"
#include "PdfRendering.h"

#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Hidden ones too: the file writer's temporaries begin with a dot.
QStringList EverythingIn(const QString& folder)
{
    // Sorted by name as text, so an expected list has to be in that order too: 10-Kid10.png comes
    // before 2-Kid02.png.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A file that cannot be opened gives an empty array and no failure. Two such files would compare
// equal, so tests that compare bytes also check that there is real content.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT leaves just the function it stands in: if writing fails, the test is marked as failed
// but runs on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Kids(3) gives Kid01, Kid02 and Kid03. The numbers make the names distinct, so none is flagged as
// repeated.
QStringList Kids(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Kid%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// Gives each test an empty folder that is removed afterwards, and holds the dialog so that it can
// be taken down before the window.
class BatchOfNames : public FormFixture<> {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }

    // The dialog over the real window, with the window's settings, shown
    // without a modal loop of its own so a long batch cannot meet the
    // modal guard.
    TBatchDialog& OpenDialog(const QString& names)
    {
        TForm1& f = Open();
        dialog = std::make_unique<TBatchDialog>(f.CurrentPatternSettings(), &f);
        dialog->show();
        dialog->NamesEdit->setPlainText(names);
        return *dialog;
    }

    // The click runs the check, the question where to write and the writing before it returns, so
    // tests read the report on the next line. Whatever must happen in between, such as a press on
    // Cancel, has to be arranged beforehand.
    void ClickWrite() { QTest::mouseClick(dialog->WriteButton, Qt::LeftButton); }

    void TearDown() override
    {
        // The window is the dialog's parent and deletes its children, so the pointer must let go
        // of the dialog before the window goes, or it would be deleted twice.
        dialog.reset();
        FormFixture<>::TearDown();
    }

    QTemporaryDir folder;
    std::unique_ptr<TBatchDialog> dialog;
};

TEST_F(BatchOfNames, OpensFromTheMenuBeforeResetWithTheWindowsPattern)
{
    TForm1& f = Open();
    const QList<QAction*> actions = f.PatternMenu()->actions();
    QStringList entries;
    // Separators are left out so that the last two entries can be found by counting from the end.
    for (QAction* action : actions)
        if (!action->isSeparator())
            entries << action->text();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[entries.size() - 2], QStringLiteral("B&atch of Names..."));
    EXPECT_EQ(entries.back(), QStringLiteral("Rese&t Cutting Choices"));

    // Stays -1 if the callback is not run, which the check at the end would show.
    int rows = -1;
    WhileModal<TBatchDialog>([&] { f.PatternMenu()->BatchAction->trigger(); },
        [&](TBatchDialog& shown) {
            shown.NamesEdit->setPlainText(QStringLiteral("Al\nBo"));
            // Answers the save question with no file, so the click below checks the names and
            // writes nothing.
            SaveDialogAnswer none(std::nullopt);
            QTest::mouseClick(shown.WriteButton, Qt::LeftButton);
            rows = shown.NamesList->model()->rowCount();
            // Ends the dialog's modal loop; until then the trigger above does not return.
            QTest::mouseClick(shown.CloseButton, Qt::LeftButton);
        });
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(BatchOfNames, ThirtyNamesWithOneUnwritableGiveTwentyNineFilesAndSayWhichFailed)
{
    OpenDialog(Kids(30).join(u'\n'));
    dialog->OutputChoice->setCurrentIndex(TBatchDialog::PngEach);
    // A folder where the 17th name's file would go.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("17-Kid17.png")));
    // {n} is the name's row without padding: the third name goes to 3-Kid03.png and the
    // seventeenth to 17-Kid17.png, where the folder stands.
    SaveDialogAnswer answer(In(QStringLiteral("{n}-{name}.png")));
    ClickWrite();

    ASSERT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(answer.Offered.front().endsWith(QStringLiteral("{n}-{name}.png"))) << answer.Offered.front().toStdString();
    EXPECT_EQ(answer.DefaultExt, QStringLiteral("png"));
    QStringList expected;
    for (int i = 1; i <= 30; ++i)
        expected << QStringLiteral("%1-Kid%2.png").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    // Built in row order but listed as text, where 10 to 19 come between 1 and 2. The blocking
    // folder is in the list as well, since EverythingIn shows folders too.
    expected.sort();
    EXPECT_EQ(EverythingIn(folder.path()), expected);
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("17-Kid17.png"))).isDir()) << "what stood there is kept";
    for (const QString& file : expected) {
        if (file != QStringLiteral("17-Kid17.png")) {
            EXPECT_FALSE(QImage(In(file)).isNull()) << file.toStdString();
        }
    }

    const QString report = dialog->ReportView->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("Wrote 29 of 30 names"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("1 not written:"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("17 Kid17: Cannot create file ") + In(QStringLiteral("17-Kid17.png"))))
        << report.toStdString();
    // The name that failed counts as done, so the bar reaches 30 and not 29.
    EXPECT_EQ(dialog->Progress->value(), 30);
    EXPECT_TRUE(dialog->WriteButton->isEnabled());
    EXPECT_FALSE(dialog->CancelButton->isEnabled());
}

TEST_F(BatchOfNames, ListsEveryNameWithItsProblemsBeforeAskingWhereToWrite)
{
    // Blanks round a name are dropped and empty lines skipped, which leaves two names.
    OpenDialog(QStringLiteral("  Christopher \n\nAl\n"));
    // As typed: fitted, Christopher would cut clean.
    dialog->FitCheck->setChecked(false);
    // What the list showed when the save dialog was asked, which comes
    // before anything is written; the answer writes nothing.
    std::vector<std::pair<QString, QString>> shown;
    // Takes the place of the save dialog and copies the list at the moment of the question. The
    // runner is shared by all save dialogs, so the previous one is put back after the click.
    const TSaveDialog::TRunner previous = TSaveDialog::SetRunner([&](TSaveDialog&) {
        const QAbstractItemModel& list = *dialog->NamesList->model();
        for (int i = 0; i < list.rowCount(); ++i)
            shown.emplace_back(list.index(i, 0).data().toString(), list.index(i, 1).data().toString());
        // The same as a person cancelling the save dialog.
        return false;
    });
    ClickWrite();
    TSaveDialog::SetRunner(previous);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, QStringLiteral("Christopher"));
    // Just the start is compared, as the place that follows depends on the drawing.
    EXPECT_TRUE(shown[0].second.startsWith(QStringLiteral("letter runs over the rim at "))) << shown[0].second.toStdString();
    EXPECT_FALSE(shown[0].second.contains(QStringLiteral("fine")));
    EXPECT_EQ(shown[1].first, QStringLiteral("Al"));
    EXPECT_EQ(shown[1].second, QStringLiteral("fine"));
    EXPECT_EQ(dialog->CheckLabel->text(), QStringLiteral("2 names, 1 with cutting problems."));
    EXPECT_TRUE(EverythingIn(folder.path()).isEmpty());
}

// Thousands of pasted names take minutes to draw: the window answers all
// the while, and Cancel ends the check with nothing written.
TEST_F(BatchOfNames, ChecksOffTheWindowsThreadAndCancelStopsTheCheck)
{
    // Enough names that the check is still running when the timer below fires.
    OpenDialog(Kids(1000).join(u'\n'));
    int checkedWhenCancelled = -1;
    bool checkingWhenCancelled = false;
    // Runs only if the window's events are let through during the check.
    QTimer::singleShot(0, dialog.get(), [&] {
        // Values are noted here and compared after the click has returned, because the dialog's
        // state changes again once Cancel has been pressed.
        checkingWhenCancelled = dialog->Checking();
        checkedWhenCancelled = int(dialog->Checked().size());
        EXPECT_TRUE(dialog->CancelButton->isEnabled());
        EXPECT_FALSE(dialog->WriteButton->isEnabled());
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    });
    // Stands ready although no question should come: its list of offers must stay empty.
    SaveDialogAnswer answer(In(QStringLiteral("class.pdf")));
    ClickWrite();

    EXPECT_TRUE(checkingWhenCancelled);
    EXPECT_EQ(checkedWhenCancelled, 0) << "nothing shown before the check is whole";
    EXPECT_TRUE(answer.Offered.empty()) << "a cancelled check asks nowhere to write";
    EXPECT_FALSE(dialog->Checking());
    EXPECT_TRUE(dialog->Checked().empty());
    EXPECT_EQ(dialog->CheckLabel->text(), QStringLiteral("Check stopped. Write checks the names again first."));
    EXPECT_TRUE(dialog->WriteButton->isEnabled());
    EXPECT_FALSE(dialog->CancelButton->isEnabled());
    EXPECT_TRUE(EverythingIn(folder.path()).isEmpty());
}

// Typed names are checked a moment after typing stops, in the background,
// the label counting them; a change while they are checked starts again
// with the new names only.
TEST_F(BatchOfNames, TypedNamesAreCheckedInTheBackgroundAndAChangeStartsAgain)
{
    // No click here; setting the text is what starts the check.
    OpenDialog(Kids(2000).join(u'\n'));
    // Waits for the pause after typing to run out and the check to begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Checking(); }, 5000));
    EXPECT_TRUE(dialog->CheckLabel->text().startsWith(QStringLiteral("Checking names: "))) << dialog->CheckLabel->text().toStdString();
    EXPECT_TRUE(dialog->CheckLabel->text().endsWith(QStringLiteral(" of 2000..."))) << dialog->CheckLabel->text().toStdString();
    EXPECT_FALSE(dialog->CheckLabel->text().startsWith(QStringLiteral("Checking names: 2000 "))) << "the names are still being drawn";
    EXPECT_TRUE(dialog->CancelButton->isEnabled());
    EXPECT_FALSE(dialog->NamesEdit->isReadOnly()) << "typing goes on during a background check";

    // Without fitting, Christopher runs over the rim, which gives the new list one problem to
    // report.
    dialog->FitCheck->setChecked(false);
    dialog->NamesEdit->setPlainText(QStringLiteral("Christopher\nAl"));
    // The size is part of the condition because Checking may be false for a moment between the
    // change and the new start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->Checking() && dialog->Checked().size() == 2; }, 60000));
    const QAbstractItemModel& list = *dialog->NamesList->model();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.index(0, 0).data().toString(), QStringLiteral("Christopher"));
    // Red marks a row with a cutting problem; rows without one have no colour of their own.
    EXPECT_EQ(list.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(list.index(1, 1).data().toString(), QStringLiteral("fine"));
    EXPECT_EQ(dialog->CheckLabel->text(), QStringLiteral("2 names, 1 with cutting problems."));
    EXPECT_FALSE(dialog->CancelButton->isEnabled());
}

TEST_F(BatchOfNames, CancelStopsBetweenNamesAndLeavesEveryFinishedFileWhole)
{
    const QStringList names = Kids(12);
    OpenDialog(names.join(u'\n'));
    dialog->OutputChoice->setCurrentIndex(TBatchDialog::PngEach);
    // Pressed as a person would, while the batch is running.
    QObject::connect(dialog.get(), &TBatchDialog::NameFinished, dialog.get(), [this](int number) {
        // The click is handled while the fifth name's signal is being sent, so five files are
        // finished and the sixth is not begun.
        if (number == 5)
            QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    });
    SaveDialogAnswer answer(In(QStringLiteral("{n}-{name}.png")));
    ClickWrite();

    // Needs no sorting: the numbers 1 to 5 have one digit and are in text order already.
    QStringList expected;
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("%1-%2.png").arg(i).arg(names[i - 1]);
    EXPECT_EQ(EverythingIn(folder.path()), expected);
    // Each as the name alone would write it.
    QTemporaryDir references;
    // The references are made with the same settings and fitting choice as the dialog used, one
    // name at a time and away from the batch's folder, so its listing is not disturbed.
    TPatternSheet sheet;
    TBatchJob job;
    job.Format = TPatternFormat::Png;
    for (int i = 1; i <= 5; ++i) {
        // The same path is used again for each name, which works because its contents are read
        // before the next round.
        const QString reference = references.filePath(QStringLiteral("one.png"));
        ApplyName(sheet, form->CurrentPatternSettings(), dialog->FitCheck->isChecked(), names[i - 1], LocaleLengthUnit(), [](const std::string&) {});
        WritePatternFiles(sheet, job, names[i - 1], reference);
        const QByteArray written = Contents(In(expected[i - 1]));
        // Comes before the comparison, since two empty files would be equal as well.
        EXPECT_FALSE(QImage::fromData(written).isNull()) << expected[i - 1].toStdString();
        EXPECT_EQ(written, Contents(reference)) << expected[i - 1].toStdString();
    }
    const QString report = dialog->ReportView->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("Wrote 5 of 12 names"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Cancelled after 5 names"))) << report.toStdString();
    EXPECT_FALSE(dialog->Writing());
}

// A PDF is one file for the whole list, so three finished names leave nothing to keep, unlike a
// batch of single pictures.
TEST_F(BatchOfNames, CancelledPdfLeavesTheFileThatWasThere)
{
    OpenDialog(Kids(8).join(u'\n'));
    WriteFile(In(QStringLiteral("class.pdf")), "kept");
    QObject::connect(dialog.get(), &TBatchDialog::NameFinished, dialog.get(), [this](int number) {
        if (number == 3)
            QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    });
    SaveDialogAnswer answer(In(QStringLiteral("class.pdf")));
    ClickWrite();

    // EverythingIn also lists hidden files, so this shows that no temporary file was left behind.
    EXPECT_EQ(EverythingIn(folder.path()), QStringList{QStringLiteral("class.pdf")});
    EXPECT_EQ(Contents(In(QStringLiteral("class.pdf"))), QByteArray("kept"));
    EXPECT_TRUE(dialog->ReportView->toPlainText().startsWith(QStringLiteral("Cancelled: nothing written.")))
        << dialog->ReportView->toPlainText().toStdString();
}

TEST_F(BatchOfNames, OnePdfHasAPageAName)
{
    // No output is chosen here: one PDF for the whole list is what the dialog starts with.
    OpenDialog(QStringLiteral("Ann\nBen\nCleo"));
    SaveDialogAnswer answer(In(QStringLiteral("class.pdf")));
    ClickWrite();

    ASSERT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(answer.Offered.front().endsWith(QStringLiteral("Key chains.pdf")));
    EXPECT_EQ(answer.Filters, QStringList{QStringLiteral("PDF documents (*.pdf)")});
    EXPECT_EQ(EverythingIn(folder.path()), QStringList{QStringLiteral("class.pdf")});
    EXPECT_EQ(PageCount(In(QStringLiteral("class.pdf"))), 3);
    // Compared in full, so a change to the report's wording has to be made here too.
    EXPECT_EQ(dialog->ReportView->toPlainText(),
        QStringLiteral("Wrote 3 names to %1, a page a name.\nAll 3 names cut clean.").arg(In(QStringLiteral("class.pdf"))));
}

// For a laser or a router: the cuts alone, a DXF a name, in the locale's
// units, each as the command line's writer makes it.
TEST_F(BatchOfNames, DxfEachWritesTheCutsOfEveryName)
{
    OpenDialog(QStringLiteral("Ann\nBob"));
    dialog->OutputChoice->setCurrentIndex(TBatchDialog::DxfEach);
    SaveDialogAnswer answer(In(QStringLiteral("{n}-{name}.dxf")));
    ClickWrite();

    // Asked once for the whole batch and not once for each name.
    ASSERT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(answer.Offered.front().endsWith(QStringLiteral("{n}-{name}.dxf")));
    EXPECT_EQ(answer.DefaultExt, QStringLiteral("dxf"));
    EXPECT_EQ(EverythingIn(folder.path()), (QStringList{"1-Ann.dxf", "2-Bob.dxf"}));
    // The expected bytes are worked out here from the sheet's cuts, with the same settings and
    // unit, without going through the dialog.
    TPatternSheet sheet;
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        ApplyName(sheet, form->CurrentPatternSettings(), dialog->FitCheck->isChecked(), name, LocaleLengthUnit(), [](const std::string&) {});
        const QByteArray written = Contents(In(QStringLiteral("%1-%2.dxf").arg(i + 1).arg(name)));
        // Guards the comparison below, which two empty results would pass.
        EXPECT_TRUE(written.startsWith("  0\r\nSECTION\r\n")) << name.toStdString();
        EXPECT_EQ(written, DxfPattern(sheet.Cut(), LocaleLengthUnit())) << name.toStdString();
    }
}

struct RefusedOutput {
    // The names as typed, the file name chosen in the save dialog, and a part of the message
    // expected.
    const char* Names;
    const char* Output;
    const char* Message;
};

class BatchRefusal : public BatchOfNames, public ::testing::WithParamInterface<RefusedOutput> {};

// Refused with a message before a single file is written.
TEST_P(BatchRefusal, WritesNothing)
{
    OpenDialog(QString::fromUtf8(GetParam().Names));
    // The choice stays at pictures throughout; it is the chosen file name or the list itself that
    // gets the batch refused.
    dialog->OutputChoice->setCurrentIndex(TBatchDialog::PngEach);
    MessageCapture messages;
    SaveDialogAnswer answer(In(QString::fromUtf8(GetParam().Output)));
    ClickWrite();

    // Exactly one message, and an ASSERT because the next line reads it.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_TRUE(messages.Shown.front().Text.contains(QString::fromUtf8(GetParam().Message)))
        << messages.Shown.front().Text.toStdString();
    EXPECT_TRUE(EverythingIn(folder.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Outputs, BatchRefusal,
    ::testing::Values(RefusedOutput{"Al\nBo\nAl", "{name}.png", "two names would write the same file"},
        RefusedOutput{"Al\nBo", "{n}.txt", "does not end in .pdf, .png, .svg, .dxf or .bmp"},
        RefusedOutput{"Al\nBo", "both.png", "only as a PDF"},
        RefusedOutput{" \n\n", "{n}.png", "the list of names holds no name"}));

struct NamesFileCase {
    const char* Label;
    QByteArray Bytes; // none: no file at all
    const char* Message;
};

class BadNamesFile : public BatchOfNames, public ::testing::WithParamInterface<NamesFileCase> {};

TEST_P(BadNamesFile, IsRefusedWithAMessageAndTheNamesKept)
{
    OpenDialog(QStringLiteral("Kept"));
    const QString file = In(QStringLiteral("names.txt"));
    // A null array means that no file is made. An empty array is not null, so an empty file could
    // be added as a case of its own.
    if (!GetParam().Bytes.isNull())
        WriteFile(file, GetParam().Bytes);
    MessageCapture messages;
    if (GetParam().Bytes.isNull()) {
        // Gone between choosing it and reading it: the file dialog offers
        // only files that are there.
        EXPECT_FALSE(dialog->LoadNamesFile(file));
    } else {
        WhileModal<QFileDialog>([&] { QTest::mouseClick(dialog->ReadNamesButton, Qt::LeftButton); },
            [&](QFileDialog& box) {
                box.selectFile(file);
                // Called by name because accept is protected in QFileDialog.
                QMetaObject::invokeMethod(&box, "accept");
            });
    }

    ASSERT_EQ(messages.Shown.size(), 1u) << GetParam().Label;
    EXPECT_TRUE(messages.Shown.front().Text.contains(QString::fromUtf8(GetParam().Message)))
        << messages.Shown.front().Text.toStdString();
    // The names from before must survive a refusal, so the file has to be judged before the list
    // is replaced.
    EXPECT_EQ(dialog->NamesEdit->toPlainText(), QStringLiteral("Kept"));
}

// Byte 81 cannot begin a character in UTF-8 and has none assigned in Windows-1252, so neither
// reading works. The long name is a single line of 101 letters.
INSTANTIATE_TEST_SUITE_P(Files, BadNamesFile,
    ::testing::Values(NamesFileCase{"not text", QByteArray("Zo\x81\n"), "neither UTF-8 nor Windows-1252"},
        NamesFileCase{"blank lines only", QByteArray(" \n\n"), "holds no name"},
        NamesFileCase{"a name too long", QByteArray(101, 'x'), "line 1 of the names file"},
        NamesFileCase{"missing", QByteArray(), "cannot read the names file"}));

TEST_F(BatchOfNames, ReadsANamesFileIntoTheListByTheCommandLinesRules)
{
    OpenDialog(QString());
    const QString file = In(QStringLiteral("names.txt"));
    // Opens with the UTF-8 byte order mark, which must not become part of the first name, and
    // mixes both kinds of line end. C3 AB is the letter U+00EB.
    WriteFile(file, "\xEF\xBB\xBF  Zo\xC3\xAB \n\nChristopher\r\n");
    MessageCapture messages;
    WhileModal<QFileDialog>([&] { QTest::mouseClick(dialog->ReadNamesButton, Qt::LeftButton); },
        [&](QFileDialog& box) {
            box.selectFile(file);
            QMetaObject::invokeMethod(&box, "accept");
        });

    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(dialog->NamesEdit->toPlainText(), QStringLiteral("Zo\u00EB\nChristopher"));
    const QAbstractItemModel& list = *dialog->NamesList->model();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.index(0, 0).data().toString(), QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(list.index(1, 0).data().toString(), QStringLiteral("Christopher"));
}

// Reads a names file through the dialog's own file box, as a person would.
void ChooseFile(TBatchDialog& dialog, const QString& file)
{
    // Returns after the box has closed and the file has been read, so callers can look at the list
    // and the note at once.
    WhileModal<QFileDialog>([&] { QTest::mouseClick(dialog.ReadNamesButton, Qt::LeftButton); },
        [&](QFileDialog& box) {
            box.selectFile(file);
            QMetaObject::invokeMethod(&box, "accept");
        });
}

TEST_F(BatchOfNames, ASpreadsheetsFileIsReadWithANoteSayingHow)
{
    OpenDialog(QString());
    MessageCapture messages;
    const QString western = In(QStringLiteral("names.txt"));
    // EB is U+00EB in Windows-1252. In UTF-8 it would have to be followed by two continuation
    // bytes, and a carriage return is none, so the other reading is taken and the note says so.
    WriteFile(western, "Zo\xEB\r\nChristopher\r\n");
    ChooseFile(*dialog, western);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(dialog->NamesEdit->toPlainText(), QStringLiteral("Zo\u00EB\nChristopher"));
    EXPECT_FALSE(dialog->NamesFileNote->isHidden());
    EXPECT_TRUE(dialog->NamesFileNote->text().startsWith(QStringLiteral("The names file ")))
        << dialog->NamesFileNote->text().toStdString();
    EXPECT_TRUE(dialog->NamesFileNote->text().contains(QStringLiteral("read as Windows-1252")));

    const QString table = In(QStringLiteral("class.csv"));
    // The heading picks the second column and is no name itself. The quotes keep the comma inside
    // the first name, so the two data rows give two names.
    WriteFile(table, "Seat,Name\n1,\"Anna, the elder\"\n2,Ben\n");
    ChooseFile(*dialog, table);
    EXPECT_EQ(dialog->NamesEdit->toPlainText(), QStringLiteral("Anna, the elder\nBen"));
    EXPECT_TRUE(dialog->NamesFileNote->text().contains(QStringLiteral("the column \"Name\"")))
        << dialog->NamesFileNote->text().toStdString();
    // The note is replaced, not added to: nothing about the previous file remains.
    EXPECT_FALSE(dialog->NamesFileNote->text().contains(QStringLiteral("Windows-1252")));

    // A file that needs no saying clears what the last one said.
    WriteFile(western, "Al\n");
    ChooseFile(*dialog, western);
    EXPECT_TRUE(dialog->NamesFileNote->isHidden());
}

TEST_F(BatchOfNames, RepeatedNamesAreFlaggedAndStillWritten)
{
    // Al stands in rows 1, 3 and 5, Bo in 2 and 6, and Cy in row 4 alone.
    OpenDialog(QStringLiteral("Al\nBo\nAl\nCy\nAl\nBo"));
    ASSERT_TRUE(dialog->CheckNames());
    const QAbstractItemModel& list = *dialog->NamesList->model();
    ASSERT_EQ(list.rowCount(), 6);
    // One entry for each row, naming the other rows and not the row itself; null where the name
    // occurs once.
    const char* repeats[] = {"repeated: also rows 3, 5", "repeated: also row 6", "repeated: also rows 1, 5", nullptr,
        "repeated: also rows 1, 3", "repeated: also row 2"};
    for (int row = 0; row < 6; ++row) {
        const QString problems = list.index(row, 1).data().toString();
        if (repeats[row])
            EXPECT_TRUE(problems.endsWith(QString::fromUtf8(repeats[row]))) << row << ": " << problems.toStdString();
        else
            EXPECT_FALSE(problems.contains(QStringLiteral("repeated"))) << problems.toStdString();
        // A repeat is no cutting problem.
        EXPECT_FALSE(list.index(row, 1).data(Qt::ForegroundRole).isValid()) << row;
    }
    // Counts the rows that share a name, three for Al and two for Bo, and not just the three extra
    // ones.
    EXPECT_EQ(dialog->CheckLabel->text(), QStringLiteral("6 names, all fine. 5 are repeated names."));

    // {n} gives each row a file of its own, so the repeats do not meet; with {name} alone this
    // list would be refused.
    const std::optional<TBatchResult> result = dialog->Write(In(QStringLiteral("{n}.png")));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Written, 6);
}

TEST(CheckedNamesList, AManyTimesRepeatedNameIsToldInALine)
{
    TCheckedNames names(TPatternSettings{});
    QStringList typed;
    for (int i = 0; i < 50; ++i)
        typed << QStringLiteral("Al");
    // The list is used without a dialog, so the test needs an event loop of its own to wait for
    // the check. The signal is connected before Start so that it cannot be missed.
    QEventLoop waiting;
    QObject::connect(&names, &TCheckedNames::Finished, &waiting, &QEventLoop::quit);
    names.Start(typed.join(u'\n'), false);
    waiting.exec();
    ASSERT_EQ(names.rowCount(), 50);
    // Rows are counted from 0 in the call and from 1 in the text. Of the 49 other rows three are
    // named, which leaves 46.
    EXPECT_EQ(names.RepeatNote(0), QStringLiteral("repeated: also rows 2, 3, 4 and 46 more"));
    // The last row names the first three, so its note starts from the top of the list and not from
    // its neighbours.
    EXPECT_EQ(names.RepeatNote(49), QStringLiteral("repeated: also rows 1, 2, 3 and 46 more"));
}

// Closing the dialog to change the oval or the face keeps the list; the
// next opening checks it against the window's pattern as it is then.
TEST_F(BatchOfNames, TheListOutlivesTheDialogWhileTheProgramRuns)
{
    // The window is opened directly, as the dialogs here come from the menu and belong to the
    // program, not to the fixture.
    TForm1& f = Open();
    WhileModal<TBatchDialog>([&] { f.PatternMenu()->BatchAction->trigger(); },
        [&](TBatchDialog& shown) {
            shown.NamesEdit->setPlainText(QStringLiteral("Anna\nBen"));
            QTest::mouseClick(shown.CloseButton, Qt::LeftButton);
        });
    QString reopened;
    int rows = -1;
    WhileModal<TBatchDialog>([&] { f.PatternMenu()->BatchAction->trigger(); },
        [&](TBatchDialog& shown) {
            // Read before anything is typed, so the text can come only from the first opening.
            reopened = shown.NamesEdit->toPlainText();
            EXPECT_TRUE(shown.CheckNames());
            rows = shown.NamesList->model()->rowCount();
            QTest::mouseClick(shown.CloseButton, Qt::LeftButton);
        });
    EXPECT_EQ(reopened, QStringLiteral("Anna\nBen"));
    EXPECT_EQ(rows, 2);
}

int InkDots(const QImage& image, QRect area)
{
    // Counts dots darker than the middle grey, so light colours and faint smoothing at the edges
    // count as paper.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // Clips the area to the picture, so the loops do not read past a line's end; an area wholly
    // outside gives 0.
    area &= grey.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += grey.constScanLine(y)[x] < 128;
    return ink;
}

// Each row shows its name small as it will be cut, drawn off the window's
// thread once the row is shown.
TEST_F(BatchOfNames, EachRowShowsItsPatternSmall)
{
    OpenDialog(QStringLiteral("Al\nWWWWWWWW"));
    ASSERT_TRUE(dialog->CheckNames());
    const QAbstractItemModel& list = *dialog->NamesList->model();
    // Asks the model afresh on each call. The picture is null until it has been drawn, so a single
    // early request would not do.
    const auto picture = [&](int row) { return list.index(row, 1).data(TCheckedNames::ThumbnailRole).value<QImage>(); };
    // Waiting lets the window's events run, and the finished pictures arrive through them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture(0).isNull() && !picture(1).isNull(); }, 60000));

    const QImage al = picture(0);
    EXPECT_EQ(al.width(), TNameThumbnails::Width);
    // Paper at the corners, outside the oval; the oval and letters in ink.
    EXPECT_EQ(InkDots(al, QRect(0, 0, 3, 3)), 0);
    // More dots than the picture is wide, so a single thin line across it would not be enough.
    EXPECT_GT(InkDots(al, al.rect()), al.width());
    // More letters, more ink: the picture is of the name, not of the oval.
    EXPECT_GT(InkDots(picture(1), picture(1).rect()), InkDots(al, al.rect()));

    // The list paints it beside the problems.
    QCoreApplication::processEvents();
    const QImage shown = dialog->NamesList->viewport()->grab().toImage();
    const QRect cell = dialog->NamesList->visualRect(list.index(0, 1));
    // Looks at a strip as wide as the picture from the cell's left edge, so the text beside it is
    // not counted as ink.
    EXPECT_GT(InkDots(shown, QRect(cell.left(), cell.top(), TNameThumbnails::Width, cell.height())), al.width());
}

} // namespace

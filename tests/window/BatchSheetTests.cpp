// The batch of names into one file, as many key chains as fit on each page.
#include "BatchDialog.h"
#include "DialogAnswers.h"
#include "FormFixture.h"
#include "PdfRendering.h"
#include "SheetLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class BatchOnSheets : public FormFixture<> {
protected:
    // The save dialogs are answered with paths in the temporary folder, so whatever a test writes
    // lands there.
    QString In(const QString& name) const { return folder.filePath(name); }

    // Shows the main form first, then a dialog built from its current pattern settings, with one
    // name to a line: 3 gives Kid1, Kid2 and Kid3. The fixture keeps the dialog, so the reference
    // is good until TearDown.
    TBatchDialog& OpenDialog(int names)
    {
        TForm1& f = Open();
        dialog = std::make_unique<TBatchDialog>(f.CurrentPatternSettings(), &f);
        dialog->show();
        QStringList lines;
        for (int i = 1; i <= names; ++i)
            lines << QStringLiteral("Kid%1").arg(i);
        dialog->NamesEdit->setPlainText(lines.join(u'\n'));
        return *dialog;
    }

    // The pages Count stored ovals (624 by 281 pattern pixels) take on the
    // locale's paper, a quarter inch apart, inside the margins and above the marks.
    static int PagesFor(int count)
    {
        using namespace SheetPage;
        const TSheetSize paper = PaperSheet(LocalePaperSize());
        const double width = 624 / 192.0, height = 281 / 192.0, gap = 0.25;
        // A row of n ovals has n - 1 gaps, so one gap is added to the usable width before dividing
        // by oval plus gap. With 7.5 inches usable, 7.75 / 3.5 is 2.2, and two fit.
        const int across = int(std::floor((paper.Width - 2 * Margin + gap) / (width + gap)));
        // The marks take their height and gap once from the page, while the number band is part of
        // every row's pitch.
        const int down =
            int(std::floor((paper.Height - 2 * Margin - MarksHeight - MarksGap + gap) / (NumberBand + height + gap)));
        // Rounds up, so a part-filled last page counts: 23 ovals at 8 to a page give 30 / 8, which
        // is 3.
        return (count + across * down - 1) / (across * down);
    }

    void TearDown() override
    {
        // The dialog was made with the form as its second argument, so it goes while the form is
        // still there. Left to the unique_ptr, it would outlive the base's TearDown.
        dialog.reset();
        FormFixture<>::TearDown();
    }

    // GoogleTest makes a new fixture for each test, so a test starts with an empty folder, which
    // Qt removes with the fixture.
    QTemporaryDir folder;
    std::unique_ptr<TBatchDialog> dialog;
};

TEST_F(BatchOnSheets, SaysHowManyPagesAndWritesThemIntoOnePdf)
{
    TBatchDialog& batch = OpenDialog(23);
    batch.FitCheck->setChecked(false);
    ASSERT_TRUE(batch.CheckNames());
    const int pages = PagesFor(23);
    // The texts below say "pages"; a single page is worded "1 page", so the names must overflow
    // one sheet on the locale's paper.
    ASSERT_GT(pages, 1);
    EXPECT_TRUE(batch.SheetCheck->text().endsWith(QStringLiteral("(%1 pages)").arg(pages)))
        << batch.SheetCheck->text().toStdString();
    // Fitting may lengthen ovals: the count is then the least it can be.
    batch.FitCheck->setChecked(true);
    ASSERT_TRUE(batch.CheckNames());
    EXPECT_TRUE(batch.SheetCheck->text().endsWith(QStringLiteral("(at least %1 pages)").arg(pages)))
        << batch.SheetCheck->text().toStdString();
    // Fitting goes off again so that the file's page count can be compared exactly with PagesFor.
    batch.FitCheck->setChecked(false);

    batch.SheetCheck->setChecked(true);
    batch.OutputChoice->setCurrentIndex(TBatchDialog::OnePdf);
    // The answer has to be in place before the click, which asks for the file name while it is
    // being handled.
    SaveDialogAnswer answer(In(QStringLiteral("class.pdf")));
    QTest::mouseClick(batch.WriteButton, Qt::LeftButton);
    ASSERT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(answer.Offered.front().endsWith(QStringLiteral("Key chains.pdf")));
    EXPECT_EQ(PageCount(In(QStringLiteral("class.pdf"))), pages);
    EXPECT_TRUE(batch.ReportView->toPlainText().startsWith(
        QStringLiteral("Wrote 23 key chains on %1 pages to %2.").arg(pages).arg(In(QStringLiteral("class.pdf")))))
        << batch.ReportView->toPlainText().toStdString();
}

// An SVG a name becomes one SVG for the laser, its key chains on sheets.
TEST_F(BatchOnSheets, OffersOneFileForACuttersDrawing)
{
    TBatchDialog& batch = OpenDialog(3);
    batch.FitCheck->setChecked(false);
    batch.SheetCheck->setChecked(true);
    batch.OutputChoice->setCurrentIndex(TBatchDialog::SvgEach);
    SaveDialogAnswer answer(In(QStringLiteral("bed.svg")));
    QTest::mouseClick(batch.WriteButton, Qt::LeftButton);
    ASSERT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(answer.Offered.front().endsWith(QStringLiteral("Key chains.svg")));
    EXPECT_TRUE(QFile::exists(In(QStringLiteral("bed.svg"))));
    EXPECT_TRUE(batch.ReportView->toPlainText().startsWith(QStringLiteral("Wrote 3 key chains on 1 page to ")))
        << batch.ReportView->toPlainText().toStdString();
}

// Only a PDF, an SVG or a DXF takes many to a page, and only as one file.
TEST_F(BatchOnSheets, RefusesPicturesAndFileNameTemplatesAndWritesNothing)
{
    // The first row is refused for its kind, although its name holds a template too; the second
    // has a kind that can go on sheets and fails on the name alone.
    const struct {
        int Kind;
        const char* Output;
        const char* Message;
    } refusals[] = {
        {TBatchDialog::PngEach, "{n}-{name}.png", "go into a PDF, an SVG or a DXF"},
        {TBatchDialog::PdfEach, "{n}.pdf", "take {name} and {n} out of its name"},
    };
    TBatchDialog& batch = OpenDialog(3);
    batch.SheetCheck->setChecked(true);
    for (const auto& refusal : refusals) {
        batch.OutputChoice->setCurrentIndex(refusal.Kind);
        // Made anew for each row, so the count of one below belongs to this click.
        MessageCapture messages;
        SaveDialogAnswer answer(In(QString::fromLatin1(refusal.Output)));
        QTest::mouseClick(batch.WriteButton, Qt::LeftButton);
        ASSERT_EQ(messages.Shown.size(), 1u) << refusal.Output;
        EXPECT_TRUE(messages.Shown.front().Text.contains(QString::fromLatin1(refusal.Message)))
            << messages.Shown.front().Text.toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << refusal.Output;
    }
}

} // namespace

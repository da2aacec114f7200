// The pattern menu's true-size export and print.
#include "DialogAnswers.h"
#include "FileContents.h"
#include "FormFixture.h"
#include "ImageAssertions.h"
#include "PageImageTarget.h"
#include "PatternMenu.h"
#include "PatternPage.h"
#include "PdfRendering.h"
#include "Printer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stored oval, 624 x 281 pattern pixels, in inches of paper.
constexpr double ovalWidth = 624.0 / 192;
// At 192 pattern pixels to the inch the oval is 3.25 by about 1.4635 inches, which at 600 dots per
// inch makes 1950 by about 878 dots.
constexpr double ovalHeight = 281.0 / 192;

// Each test gets a folder of its own, so what Files() lists is just what the test's exports and
// prints left there, and a message or a file from one test cannot be counted in another.
class TrueSize : public FormFixture<> {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }
    // Hidden files are listed as well, so that a leftover whose name begins with a dot would also
    // upset the comparisons.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    // The export runs inside trigger(), so the answer to its save dialog has to be in place before
    // this is called. A refusal comes back out of it as an exception.
    void Export() { form->PatternMenu()->ExportAction->trigger(); }
    void Print() { form->PatternMenu()->PrintAction->trigger(); }

    // The application's printer writing a PDF into the test's folder.
    QPrinter& PdfPrinter(const QString& fileName, double marginInches)
    {
        // This is the device Print() goes to afterwards, so its output lands under In(fileName),
        // where the tests can render it or find it missing.
        QPrinter& device = Printer().Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(In(fileName));
        device.setPageSize(QPageSize(QPageSize::A4));
        // One margin serves all four sides, which is why a single Shift can describe the move both
        // across and down.
        device.setPageMargins(QMarginsF(marginInches, marginInches, marginInches, marginInches), QPageLayout::Inch);
        return device;
    }

    QTemporaryDir folder;
    // What the export says it did, instead of a box nobody closes.
    MessageCapture Messages;
};

// Ink in Band's rows, as a box.
QRect InkInRows(const QImage& page, double topInches, double bottomInches, double dotsPerInchY)
{
    // Both edges are cut to whole dots and the height is their difference, so two bands sharing a
    // boundary neither overlap nor leave a row out between them.
    const int top = int(topInches * dotsPerInchY);
    return InkWithin(page, QRect(0, top, page.width(), int(bottomInches * dotsPerInchY) - top));
}

// The unbroken run of ink that starts the calibration bar's middle row, the
// page moved Down inches on the paper.
int BarLength(const QImage& page, double dotsPerInchY, double down = 0)
{
    // Half the thickness down puts the row in the middle of the bar, where a dot of rounding at
    // its edges does not matter.
    const int row = int((down + PatternPage::BarTop + PatternPage::BarThickness / 2) * dotsPerInchY);
    int x = 0;
    // Both loops stop at the page's right edge, so a blank row gives a length of 0 and no pixel is
    // read outside the image.
    while (x < page.width() && IsWhite(page.pixel(x, row)))
        ++x;
    const int start = x;
    while (x < page.width() && !IsWhite(page.pixel(x, row)))
        ++x;
    return x - start;
}

struct ExportCase {
    const char* Label;
    const char* FileName;
    // The opening bytes the file must have, so the format is proved by the content and not by the
    // name.
    const char* Begins;
};

class TrueSizeExport : public TrueSize, public ::testing::WithParamInterface<ExportCase> {};

// The dialog's answer is the whole input. The folder must then hold exactly that name, so an
// extension added on the way or a second file left behind fails the test.
TEST_P(TrueSizeExport, OffersPdfSvgAndDxfAndWritesWhatTheNameAsks)
{
    Open();
    SaveDialogAnswer answer(In(QString::fromUtf8(GetParam().FileName)));
    Export();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(answer.Filters, (QStringList{"PDF documents (*.pdf)", "SVG drawings (*.svg)", "DXF drawings (*.dxf)"}));
    EXPECT_EQ(answer.DefaultExt, QStringLiteral("pdf"));
    EXPECT_EQ(Files(), QStringList{QString::fromUtf8(GetParam().FileName)});
    EXPECT_TRUE(ReadFile(In(QString::fromUtf8(GetParam().FileName))).startsWith(GetParam().Begins));
    // And says where.
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtInformation);
    EXPECT_TRUE(Messages.Shown[0].Text.contains(In(QString::fromUtf8(GetParam().FileName))))
        << Messages.Shown[0].Text.toStdString();
}

// KEY.SVG shows that the case of the extension does not matter. A bare "key" is written as PDF and
// keeps its name, although the dialog's default extension is pdf.
INSTANTIATE_TEST_SUITE_P(Names, TrueSizeExport,
    ::testing::Values(ExportCase{"Pdf", "key.pdf", "%PDF-"}, ExportCase{"Svg", "key.svg", "<?xml"},
        ExportCase{"UpperCaseSvg", "KEY.SVG", "<?xml"}, ExportCase{"Dxf", "key.dxf", "  0\r\nSECTION\r\n"},
        ExportCase{"NoExtension", "key", "%PDF-"}),
    [](const auto& info) { return std::string(info.param.Label); });

// "Cannot create file" alone left the user guessing.
TEST_F(TrueSize, AFileThatCannotBeMadeIsRefusedWithTheSystemsReason)
{
    Open();
    // The folder "missing" is not created, so the system itself refuses the file, and its reason
    // has to reach the message.
    SaveDialogAnswer answer(In("missing/key.pdf"));
    try {
        Export();
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()),
            "Cannot create file " + In("missing/key.pdf").toStdString() + ": No such file or directory");
    }
    // The message that tells of a finished export must not follow a failed one.
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TrueSize, ALinkToADeviceIsToldForWhatItIs)
{
    Open();
    // The name ends in .svg and the link leads to a device, so the export succeeds without leaving
    // a regular file, and the message has to say where the drawing went.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), In("key.svg")));
    SaveDialogAnswer answer(In("key.svg"));
    Export();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_TRUE(Messages.Shown[0].Text.contains(In("key.svg") + QStringLiteral(" (a link to the device /dev/null)")))
        << Messages.Shown[0].Text.toStdString();
    // An export that put a new file in place of the old name would have turned the link into a
    // regular file.
    EXPECT_TRUE(QFileInfo(In("key.svg")).isSymLink());
}

TEST_F(TrueSize, TheMenuOffersBothAfterFittingAndBeforeTheReset)
{
    Open();
    const TPatternMenu& menu = *form->PatternMenu();
    EXPECT_EQ(menu.ExportAction->text(), QStringLiteral("&Export at True Size..."));
    EXPECT_EQ(menu.PrintAction->text(), QStringLiteral("P&rint at True Size..."));
    const QList<QAction*> actions = menu.actions();
    // An action absent from the menu gives -1, and no index is below -1, so a missing ExportAction
    // fails the very next comparison.
    const qsizetype exportAt = actions.indexOf(menu.ExportAction);
    EXPECT_LT(actions.indexOf(menu.FitAction), exportAt);
    EXPECT_EQ(actions.indexOf(menu.PrintAction), exportAt + 1);
    EXPECT_LT(exportAt + 1, actions.indexOf(menu.ResetAction));
}

TEST_F(TrueSize, ARasterNameIsRefusedAndNothingIsWritten)
{
    Open();
    SaveDialogAnswer answer(In("key.png"));
    // The refusal is expected as an exception. Without the ADD_FAILURE an export that took the
    // name would pass this block silently.
    try {
        Export();
        ADD_FAILURE() << "a PNG name was taken";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "key.png: a pattern at true size is written as PDF, SVG or DXF, not png");
    }
    EXPECT_TRUE(Files().isEmpty());
}

// Offering the last file itself made Enter replace another design: the
// export offers the name being made, where and as the last one was
// written, and asks before replacing anything.
TEST_F(TrueSize, ExportOffersTheNamesOwnFileAndLeavesTheClassicExportsAlone)
{
    TForm1& window = Open();
    {
        // Each answer has its own block, so it is gone before the next one is set up.
        SaveDialogAnswer answer(In("key.svg"));
        Export();
        // Nothing has been exported yet, so the offer has no folder and falls back to PDF.
        EXPECT_EQ(answer.Offered, std::vector<QString>{QStringLiteral("NAME.pdf")});
        EXPECT_TRUE(answer.ConfirmsOverwrite);
    }
    {
        // The classic export comes between the two true-size ones on purpose: its bmp name and its
        // empty offer must not leak into the next true-size offer.
        SaveDialogAnswer classic(In("key.bmp"));
        QTest::mouseClick(window.Button2, Qt::LeftButton);
        EXPECT_EQ(classic.Offered, std::vector<QString>{QString()});
        EXPECT_EQ(classic.DefaultExt, QStringLiteral("bmp"));
        EXPECT_FALSE(classic.ConfirmsOverwrite) << "the classic export asks nothing, as it always did";
    }
    // The slash would split the name into a folder and a file, so it is offered as an underscore,
    // while the ë stays.
    window.Edit1->setText(QStringLiteral("Zoë/Ada"));
    // Cancelled, since the offer is what is looked at. It must join the folder and the svg of the
    // first export with the new name.
    SaveDialogAnswer again(std::nullopt);
    Export();
    EXPECT_EQ(again.Offered, std::vector<QString>{In("Zoë_Ada.svg")});
    EXPECT_TRUE(again.ConfirmsOverwrite);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(TrueSize, CancellingEitherDialogWritesAndPrintsNothing)
{
    TForm1& window = Open();
    window.Edit1->setText(QStringLiteral("Bob"));
    // The printer is aimed at the test's folder, so a print that went ahead despite the cancel
    // would show up in Files().
    PdfPrinter(QStringLiteral("printed.pdf"), 0.25);
    {
        SaveDialogAnswer answer(std::nullopt);
        Export();
        EXPECT_EQ(answer.Offered.size(), 1u);
    }
    {
        PrintDialogAnswer dialog(false);
        Print();
        EXPECT_EQ(dialog.Shown, 1);
    }
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_FALSE(Printer().Printing());
    // Nor on a printer that keeps its page.
    PrintDialogAnswer dialog(false);
    ScopedPageImage page(Printer());
    Print();
    // The page image counts the documents begun, which would show a print that started and drew
    // nothing.
    EXPECT_EQ(page.Target->Begun, 0);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

struct MarginCase {
    const char* Label;
    double Margin; // inches, every side
    double Shift; // how far the page moves in from where the PDF has it, inches each way
};

class TrueSizePrintToPdf : public TrueSize, public ::testing::WithParamInterface<MarginCase> {};

// The printed PDF is rendered back to dots and measured, so the whole way from the menu to the
// paper is covered.
TEST_P(TrueSizePrintToPdf, TheOvalMeasuresItsInchesAtThePrintersDots)
{
    Open();
    PdfPrinter(QStringLiteral("printed.pdf"), GetParam().Margin);
    PrintDialogAnswer dialog(true);
    Print();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(dialog.Shown, 1);
    EXPECT_FALSE(Printer().Printing());

    constexpr int dpi = 600;
    // At 600 dots per inch, 4200 by 3600 dots is 7 by 6 inches of the sheet.
    const QImage sheet = Rendered(In("printed.pdf"), dpi, {4200, 3600}).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull());
    // The cut a tenth of an inch above the back oval keeps this band to the front one.
    const QRect front = InkInRows(sheet, 0, PatternPage::BackTop - 0.1, dpi);
    const double shift = GetParam().Shift;
    EXPECT_NEAR(front.left(), (PatternPage::FrontLeft + shift) * dpi, 1) << SaveForInspection(sheet, "true-size-printed").toStdString();
    EXPECT_NEAR(front.top(), (PatternPage::FrontTop + shift) * dpi, 1);
    // A width has two edges that may each be rounded, so it is allowed 2 dots where a single edge
    // is allowed 1.
    EXPECT_NEAR(front.width(), ovalWidth * dpi, 2);
    EXPECT_NEAR(front.height(), ovalHeight * dpi, 2);
    const QRect back = InkInRows(sheet, PatternPage::BackTop - 0.1, PatternPage::BarTop - 0.1, dpi);
    EXPECT_NEAR(back.width(), ovalWidth * dpi, 2);
    // Both ovals move together, so the distance between them leaves Shift out.
    EXPECT_NEAR(back.top() - front.top(), PrintedPage::BackDrop * dpi, 1);
    // The bar is one inch long, so its dots equal the resolution. The shift is passed because the
    // row to sample moves down with the page.
    EXPECT_NEAR(BarLength(sheet, dpi, shift), dpi, 2);
}

// Margins of 0 and 0.25 inches leave the drawing where the PDF has it. At 0.75 it moves in by
// 0.25, which is 150 dots at 600 per inch.
INSTANTIATE_TEST_SUITE_P(Margins, TrueSizePrintToPdf,
    ::testing::Values(MarginCase{"WhereThePdfHasIt", 0.25, 0}, MarginCase{"NoMargins", 0, 0},
        MarginCase{"WideMarginsMoveItIn", 0.75, 0.25}),
    [](const auto& info) { return std::string(info.param.Label); });

// X is the dots per inch across and Y the dots per inch down.
struct DotsCase {
    const char* Label;
    int X;
    int Y;
};

class TrueSizePrintAtDots : public TrueSize, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(TrueSizePrintAtDots, EachWayTheInchIsTheInch)
{
    const auto [label, x, y] = GetParam();
    Open();
    PrintDialogAnswer dialog(true);
    // The page is 8.2 by 6 inches, which at 300 dots per inch is 2460 by 1800 dots.
    ScopedPageImage page(Printer(), {int(8.2 * x), int(6 * y)}, x, y);
    Print();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(page.Target->Begun, 1);
    EXPECT_EQ(page.Target->Ended, 1);

    const QImage& sheet = page.Target->Page;
    const QRect front = InkInRows(sheet, 0, PatternPage::BackTop - 0.1, y);
    EXPECT_NEAR(front.left(), PatternPage::FrontLeft * x, 1) << SaveForInspection(sheet, label).toStdString();
    EXPECT_NEAR(front.top(), PatternPage::FrontTop * y, 1);
    EXPECT_NEAR(front.width(), ovalWidth * x, 2);
    EXPECT_NEAR(front.height(), ovalHeight * y, 2);
    // The row is found with the resolution down the page, but the length runs across it, so an
    // inch must come out as x dots.
    EXPECT_NEAR(BarLength(sheet, y), x, 2);
    // The bar alone, short of its words.
    const QRect bar = InkWithin(sheet,
        QRect(0, int((PatternPage::BarTop - 0.05) * y), int((PatternPage::FrontLeft + PatternPage::BarLength + 0.05) * x),
            int(0.2 * y)));
    EXPECT_NEAR(bar.top(), PatternPage::BarTop * y, 1);
    EXPECT_NEAR(bar.height(), PatternPage::BarThickness * y, 1);
}

// The uneven printer catches one resolution used for both directions: at 360 by 720 the oval must
// be 1170 dots wide and about 1054 high.
INSTANTIATE_TEST_SUITE_P(Printers, TrueSizePrintAtDots,
    ::testing::Values(DotsCase{"Dpi300", 300, 300}, DotsCase{"Dpi600", 600, 600}, DotsCase{"Dpi360x720", 360, 720}),
    [](const auto& info) { return std::string(info.param.Label); });

} // namespace

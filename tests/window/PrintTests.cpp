/*
 * Clicks the window's Print button and checks what reaches the paper: a page held as an image, a
 * PDF rendered back into pixels, or queues of a private CUPS scheduler. A test opens the form,
 * sets up the dialog's answer and the printer, clicks, and then reads the messages, Errors, the
 * page and the files left in the working folder. Printing writes mytemp.bmp and mytemp2.bmp into
 * the current folder, so the fixture moves to a temporary one first. The sizes rest on one
 * whole-number sum: printer dots per inch, div screen pixels per inch, div 2, gives the dots for
 * each pixel.
 */
#include "DialogAnswers.h"
#include "FileContents.h"
#include "FormFixture.h"
#include "Image.h"
#include "ImageAssertions.h"
#include "InkOnPaper.h"
#include "KcShapeControl.h"
#include "PageImageTarget.h"
#include "PatternMenu.h"
#include "PdfRendering.h"
#include "Printer.h"
#include "PrivateCupsServer.h"
#include "ScrollBar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <vector>

namespace {

// The whole text, compared exactly, on the image page and on a real queue alike. It depends on the
// dots across: 1200 x 600 is answered with it, while 600 x 1200 prints.
const QString refusal = QStringLiteral(
    "Printing Canceled!\n\nThis program will not scale the pattern correctly with the current printer settings.\n"
    "Change the quality settings of your printer to NORMAL then try to print again.\n"
    "Select properties in the printdialog and look for the Quality settings.\n"
    "The printer needs to be set to 600 dpi for correct scaling.\n\n"
    "I will try to correct this in a future release.\n");

// A small file system of its own on Folder for as long as it lives, which
// Fill() fills to the last byte: then every write there fails as on a full
// disk.
class SmallDisk {
public:
    // Folder must exist already, as it is the mount point. A mount that fails does not throw:
    // errno is kept at once, and the test asks Refused() whether to skip or to fail.
    explicit SmallDisk(const QString& folder)
        : FFolder(QFile::encodeName(folder))
    {
        // 64 KB is small enough to be filled in a moment.
        if (::mount("tmpfs", FFolder.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") == 0)
            FMounted = true;
        else
            FError = errno;
    }
    ~SmallDisk()
    {
        // Detached rather than plainly unmounted, so it succeeds even while a file there is still
        // open. The disk must go before the folder below it is deleted.
        if (FMounted)
            ::umount2(FFolder.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return FMounted; }
    // Only a superuser may mount, here or in a container that lets it.
    bool Refused() const { return FError == EPERM || FError == EACCES; }
    // The reason of the failed mount, for the message of a skipped or failed test; it means
    // something only when Mounted() is false.
    std::string Error() const { return std::strerror(FError); }

    // True once a write has fallen short, which is the full disk wanted. False when the file
    // cannot be opened, or when a whole megabyte went in and the disk is therefore not the small
    // one.
    bool Fill() const
    {
        QFile filler(QFile::decodeName(FFolder) + QStringLiteral("/filler"));
        // Unbuffered, so the lack of room shows in write() itself and not later, when a buffer is
        // flushed.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'f');
        // At most 1024 blocks of 1024 bytes, sixteen times the 64 KB of the disk. The bound keeps
        // a mistaken mount from filling a real disk.
        for (int i = 0; i < 1024; ++i)
            if (filler.write(block) != block.size())
                return true;
        return false;
    }

private:
    QByteArray FFolder;
    bool FMounted = false;
    int FError = 0;
};

// Prints from a working folder of its own, so the temporary files land
// where the test can see them and nowhere else.
class Print : public FormFixture<> {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Remembered before the change, for TearDown() to go back to.
        previousFolder = QDir::currentPath();
        // Asserted, because a test that went on from here would write its files into the folder
        // the tests were started in.
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }

    void TearDown() override
    {
        // Left before the fixture's members are destroyed, so the temporary folder is no longer
        // the current one when it is deleted.
        QDir::setCurrent(previousFolder);
        FormFixture::TearDown();
    }

    void ClickPrint() { QTest::mouseClick(form->Button1, Qt::LeftButton); }

    bool Exists(const char* name) const { return QFile::exists(folder.filePath(QString::fromLatin1(name))); }

    QTemporaryDir folder;
    QString previousFolder;
};

TEST_F(Print, FrontAndBackLandAtTheirDotsThreeDotsAPixel)
{
    TForm1& f = Open();
    PrintDialogAnswer dialog(true);
    MessageCapture messages;
    ScopedPageImage page(Printer());
    ClickPrint();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(page.Target->Begun, 1);
    EXPECT_EQ(page.Target->Ended, 1);
    // The job is closed again, so another print could begin.
    EXPECT_FALSE(Printer().Printing());

    // 600 div 96 div 2 = 3: 624 x 281 pixels print across 1,871 x 842 dots.
    const QImage& sheet = page.Target->Page;
    // The corners are inclusive: 2071 - 201 + 1 = 1871 dots across and 1042 - 201 + 1 = 842 down.
    // Three dots for each of 624 x 281 pixels would be 1872 x 843; the first row and column stay
    // white.
    EXPECT_EQ(InkWithin(sheet, QRect(0, 0, 3300, 1500)), QRect(QPoint(201, 201), QPoint(2071, 1042)))
        << SaveForInspection(sheet, "printed-page").toStdString();
    // The back starts 1400 dots below the front, 1601 against 201, and has the same size.
    EXPECT_EQ(InkWithin(sheet, QRect(0, 1500, 3300, 1200)), QRect(QPoint(201, 1601), QPoint(2071, 2442)));

    // The hole is on the printed front, from the picture's pixel (53, 112):
    // its top rim, and the white inside below it.
    EXPECT_TRUE(IsBlack(sheet.pixel(201 + 3 * 53 + 1, 201 + 3 * 112 + 1)));
    // 28 pixels below the rim. The added 1 goes one dot into the pixel's three, away from its
    // edge: x = 201 + 159 + 1 = 361, y = 201 + 420 + 1 = 622.
    EXPECT_TRUE(IsWhite(sheet.pixel(201 + 3 * 53 + 1, 201 + 3 * 140 + 1)));
    // ...and only there: the back has none.
    EXPECT_TRUE(IsWhite(sheet.pixel(201 + 3 * 53 + 1, 1601 + 3 * 112 + 1)));

    EXPECT_TRUE(Exists("mytemp.bmp"));
    EXPECT_TRUE(Exists("mytemp2.bmp"));
    EXPECT_EQ(f.Image1->Picture().size(), QSize(624, 281));
    EXPECT_EQ(f.Image3->Picture().size(), QSize(624, 281));
    // The back has taken the front's width; a print that is cancelled leaves it at 89.
    EXPECT_EQ(f.shape2->Width(), 624);
}

TEST_F(Print, TheHoleIsDrawnOnAFreshFrontEachTime)
{
    TForm1& f = Open();
    PrintDialogAnswer dialog(true);
    ScopedPageImage page(Printer());
    ClickPrint();
    // Kept by value, so it still holds the first print's picture after the second click.
    const QImage first = f.Image1->Picture();
    EXPECT_TRUE(IsBlack(first.pixel(53, 112)));
    EXPECT_TRUE(IsWhite(first.pixel(53, 140)));
    // The hole's left rim, with white just outside it at 24. With the top rim at (53, 112) this
    // puts the centre at (53, 140) and the radius at 28 pixels.
    EXPECT_TRUE(IsBlack(first.pixel(25, 140)));
    EXPECT_TRUE(IsWhite(first.pixel(24, 140)));
    ClickPrint();
    // The second print gives the same picture to the pixel, so nothing of the first is left under
    // it.
    EXPECT_EQ(f.Image1->Picture(), first);
    // The window's own view has no hole: the marker is a separate control.
    EXPECT_TRUE(IsWhite(f.Image3->Picture().pixel(53, 112)));
}

// A name fitted on two lines prints on two, on the classic page and at
// true size alike.
TEST_F(Print, ANameFittedOnTwoLinesPrintsOnTwoBothWays)
{
    TForm1& f = Open();
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Sans"));
        f.PatternMenu()->FontAction->trigger();
    }
    f.Edit1->setText(QStringLiteral("Maximilian Alexander"));
    {
        // Whatever it says of the drill: the letters are what is printed here.
        MessageCapture messages;
        // Without the fit the name would stay on one line, and both prints below would show one
        // row.
        f.PatternMenu()->FitAction->trigger();
    }

    PrintDialogAnswer dialog(true);
    ScopedPageImage page(Printer());
    // Counts the rows of letters in the ink on the page. The name is only for the picture saved
    // when the count is not 2.
    const auto rowsOnTheFront = [&](const QString& name) {
        // The front alone, above the back.
        const QImage front = page.Target->Page.copy(0, 0, 3300, 1500).convertToFormat(QImage::Format_Grayscale8);
        const size_t rows = LetterRows(ReadPrintedFront(front)).size();
        if (rows != 2)
            ADD_FAILURE() << "see " << SaveForInspection(front, name).toStdString();
        return rows;
    };
    ClickPrint();
    EXPECT_EQ(rowsOnTheFront(QStringLiteral("two-lines-classic-print")), 2u);
    f.PatternMenu()->PrintAction->trigger();
    // A second job was begun, so the rows counted next are of the true-size print and not of the
    // page before.
    EXPECT_EQ(page.Target->Begun, 2);
    EXPECT_EQ(rowsOnTheFront(QStringLiteral("two-lines-true-size-print")), 2u);
    ASSERT_TRUE(Errors.empty()) << Errors.front();
}

struct RefusedCase {
    const char* Label;
    // Only the dots across vary; the test gives the page 600 down each time.
    int DotsPerInchX;
};

// Print is already a test class, so the parameter comes in through the interface alone.
class PrintRefused : public Print, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PrintRefused, OtherResolutionsAreRefusedAfterTheFilesAreWritten)
{
    TForm1& f = Open();
    PrintDialogAnswer dialog(true);
    MessageCapture messages;
    ScopedPageImage page(Printer(), {3300, 2700}, GetParam().DotsPerInchX, 600);
    ClickPrint();
    // A refusal is a warning in a message box, not an entry in Errors, which stays empty below.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Caption.toStdString(), "Warning");
    EXPECT_EQ(messages.Shown[0].Text, refusal);
    EXPECT_EQ(messages.Shown[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(page.Target->Begun, 0) << "no print job";
    // The resolution is judged only after both pictures are written, so they are there although no
    // job was begun.
    EXPECT_TRUE(Exists("mytemp.bmp"));
    EXPECT_TRUE(Exists("mytemp2.bmp"));
    EXPECT_TRUE(IsBlack(f.Image1->Picture().pixel(53, 112))) << "the front still got its hole";
    EXPECT_TRUE(Errors.empty());
}

// 601 shows that close to 600 is not enough, and 0 that an unknown resolution is refused like a
// wrong one. The labels become parts of the test names, so they are plain letters and digits, each
// used once.
INSTANTIATE_TEST_SUITE_P(Resolutions, PrintRefused,
    ::testing::Values(RefusedCase{"Dpi300", 300}, RefusedCase{"Dpi1200", 1200}, RefusedCase{"Dpi601", 601},
        RefusedCase{"Unknown", 0}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(Print, CancellingThePrintDialogDoesNothing)
{
    TForm1& f = Open();
    PrintDialogAnswer dialog(false);
    ScopedPageImage page(Printer());
    // Makes the front longer first, so a print that went ahead would have given the back another
    // width than 89.
    TypeOn(f.ScrollBar2, Qt::Key_End);
    ClickPrint();
    EXPECT_EQ(dialog.Shown, 1);
    // The dialog is answered before any file is written: cancelling leaves the folder empty.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(f.shape2->Width(), 89) << "the back keeps its size";
    EXPECT_EQ(page.Target->Begun, 0);
}

TEST_F(Print, TallDotsStretchTheFrontUnderTheTransparentBack)
{
    Open();
    PrintDialogAnswer dialog(true);
    // Twice as many dots down as across, and a page tall enough for them: the back ends at dot
    // 1600 + 6 x 281 - 1 = 3285.
    ScopedPageImage page(Printer(), {2200, 3600}, 600, 1200);
    ClickPrint();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    const QImage& sheet = page.Target->Page;
    // sy = 1200 div 96 div 2 = 6: the front reaches down to dot 1,886.
    EXPECT_EQ(InkWithin(sheet, QRect(0, 0, 2200, 1601)).top(), 201);
    // Where the back lies over the front's lower edge, its white leaves the
    // front's outline visible.
    const QRect frontBottom = InkWithin(sheet, QRect(1100, 1850, 80, 37));
    // The strip covers rows 1850 to 1886, well below the back's start at 1600. If the back were
    // painted opaque, its white would have wiped out the front's edge here.
    ASSERT_FALSE(frontBottom.isEmpty()) << SaveForInspection(sheet, "tall-dots-page").toStdString();
    // The front's last row is 200 + 6 x 281 - 1 = 1885; the strip reaches one row further, so a
    // front that is too tall would be seen.
    EXPECT_LE(frontBottom.bottom(), 1885);
    // Only the height of a pixel grows with the dots down: the back still starts at 1600, which is
    // why the two overlap.
    EXPECT_EQ(InkWithin(sheet, QRect(0, 1601, 2200, 1999)).bottom(), 1600 + 6 * 281 - 1);
}

struct WholeDotsCase {
    const char* Label;
    int ScreenPixelsPerInch;
    // The result of the sum, 600 div ScreenPixelsPerInch div 2, written out so the test does not
    // repeat the program's own reckoning.
    int DotsPerPixel;
};

class PrintInWholeDots : public Print, public ::testing::WithParamInterface<WholeDotsCase> {};

TEST_P(PrintInWholeDots, EachPixelIsAsManyDotsAsFitInTwo)
{
    // Set before Open(), so the form is made with this screen already in force.
    Screen::SetPixelsPerInchOverride(GetParam().ScreenPixelsPerInch);
    TForm1& f = Open();
    PrintDialogAnswer dialog(true);
    MessageCapture messages;
    ScopedPageImage page(Printer());
    ClickPrint();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_TRUE(messages.Shown.empty());
    const int dots = GetParam().DotsPerPixel;
    // Read from the picture instead of taking 624 x 281 for granted, so the check holds whatever
    // size the pattern has on this screen.
    const int width = f.Image1->Picture().width();
    const int height = f.Image1->Picture().height();
    // The front starts at dot 200 and its first row and column stay white, so ink runs from 201 to
    // 200 + dots x width - 1.
    EXPECT_EQ(InkWithin(page.Target->Page, QRect(0, 0, 3300, 1600)),
        QRect(QPoint(201, 201), QPoint(200 + dots * width - 1, 200 + dots * height - 1)));
}

// 600 div 120 div 2 = 2; 600 div 300 div 2 = 1, the last screen that prints.
INSTANTIATE_TEST_SUITE_P(Screens, PrintInWholeDots,
    ::testing::Values(WholeDotsCase{"Ppi120", 120, 2}, WholeDotsCase{"Ppi300", 300, 1}),
    [](const auto& info) { return std::string(info.param.Label); });

struct BlankPageCase {
    const char* Label;
    int ScreenPixelsPerInch;
    int DotsPerInchX;
    int DotsPerInchY;
    // The full text expected, with the three numbers of the case and the highest screen resolution
    // that would still print.
    const char* Message;
};

class PrintWithoutWholeDots : public Print, public ::testing::WithParamInterface<BlankPageCase> {};

TEST_P(PrintWithoutWholeDots, IsRefusedWithTheReasonInsteadOfABlankPage)
{
    const BlankPageCase& c = GetParam();
    Screen::SetPixelsPerInchOverride(c.ScreenPixelsPerInch);
    Open();
    PrintDialogAnswer dialog(true);
    MessageCapture messages;
    ScopedPageImage page(Printer(), {3300, 2700}, c.DotsPerInchX, c.DotsPerInchY);
    ClickPrint();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Caption.toStdString(), "Warning");
    EXPECT_EQ(messages.Shown[0].Text.toStdString(), c.Message);
    EXPECT_EQ(messages.Shown[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(page.Target->Begun, 0) << "no print job";
    EXPECT_TRUE(Errors.empty());
    // As with a wrong resolution, the pictures are written before the sum is found to give no dot.
    EXPECT_TRUE(Exists("mytemp.bmp"));
    EXPECT_TRUE(Exists("mytemp2.bmp"));
}

// 600 div 301 is 1, and 1 div 2 is 0, so 301 is the first screen without a dot. The limit named is
// half the smaller printer resolution: 300 for 600 x 600, 150 for 600 x 300.
INSTANTIATE_TEST_SUITE_P(Screens, PrintWithoutWholeDots,
    ::testing::Values(
        BlankPageCase{"Ppi320", 320, 600, 600,
            "Printing Canceled!\n\nThis screen has 320 pixels per inch and the printer 600 x 600 dots per inch: the "
            "pattern cannot be enlarged by a whole number of printer dots, and the page would be blank.\n"
            "Print from a screen of at most 300 pixels per inch.\n"},
        BlankPageCase{"Ppi301", 301, 600, 600,
            "Printing Canceled!\n\nThis screen has 301 pixels per inch and the printer 600 x 600 dots per inch: the "
            "pattern cannot be enlarged by a whole number of printer dots, and the page would be blank.\n"
            "Print from a screen of at most 300 pixels per inch.\n"},
        // Across, 600 div 160 div 2 = 1 dot; down, 300 div 160 div 2 = 0.
        BlankPageCase{"NoDotDown", 160, 600, 300,
            "Printing Canceled!\n\nThis screen has 160 pixels per inch and the printer 600 x 300 dots per inch: the "
            "pattern cannot be enlarged by a whole number of printer dots, and the page would be blank.\n"
            "Print from a screen of at most 150 pixels per inch.\n"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(Print, APrintWhileAnotherIsOpenIsRefused)
{
    Open();
    PrintDialogAnswer dialog(true);
    ScopedPageImage page(Printer());
    // Opens a job directly on the printer and leaves it open, so the click finds it busy.
    Printer().BeginDoc();
    ClickPrint();
    EXPECT_EQ(Errors, std::vector<std::string>{"Printing in progress."});
    // The refusal comes before the temporary files are written.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(Printer().Printing()) << "the other print goes on";
    Printer().EndDoc();
    // One ending for the one job begun here: the refused click has neither ended nor added any.
    EXPECT_EQ(page.Target->Ended, 1);
}

TEST_F(Print, AnUnwritableTemporaryFileStartsNoJob)
{
    Open();
    PrintDialogAnswer dialog(true);
    MessageCapture messages;
    ScopedPageImage page(Printer());
    // A folder of that name cannot be opened as a file. This works for a superuser too, whom
    // missing write permission would not stop.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("mytemp.bmp")));
    ClickPrint();
    EXPECT_EQ(Errors, std::vector<std::string>{"Cannot create file mytemp.bmp."});
    EXPECT_EQ(page.Target->Begun, 0);
    EXPECT_TRUE(messages.Shown.empty());
    // The first file that fails ends the print, so the second is not tried.
    EXPECT_FALSE(Exists("mytemp2.bmp"));
}

TEST_F(Print, ToARealPdfPrinterEachPatternPixelIsThreePrinterDots)
{
    Open();
    PrintDialogAnswer dialog(true);
    QPrinter& device = Printer().Device();
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(pdf);
    device.setPageSize(QPageSize(QPageSize::A4));
    // Half an inch: the printable corner falls on dot 300.
    device.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    // An older page is in the way, so the test also shows that printing replaces it. The wrapper
    // is needed because a fatal failure inside WriteFile() would otherwise end only that helper.
    ASSERT_NO_FATAL_FAILURE(WriteFile(pdf, "the page printed before"));
    ClickPrint();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    // The name looked for is a hidden one beside the output; none may remain once the page is in
    // place.
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral(".page.pdf*")}, QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary left";

    // Rendered at 600 dots per inch, so one pixel of the picture is one dot of the printer.
    const QImage sheet = Rendered(pdf, 600, {2600, 3000}).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull());
    const QRect front = InkWithin(sheet, QRect(0, 0, 2600, 1700));
    // The margin's 300 dots and the 201 of the page image make 501; for the back, 300 + 1601 =
    // 1901.
    EXPECT_EQ(front.topLeft(), QPoint(501, 501)) << SaveForInspection(sheet, "printed-pdf").toStdString();
    // The default oval: 1,871 dots across, 842 down (a dot of slack at the
    // far edges, where the renderer may round an image's box outward).
    EXPECT_NEAR(front.width(), 1871, 1);
    EXPECT_NEAR(front.height(), 842, 1);
    EXPECT_EQ(InkWithin(sheet, QRect(0, 1700, 2600, 1300)).topLeft(), QPoint(501, 1901));
}

TEST_F(Print, ToAFileOnAFullDiskNothingIsWrittenAndTheReasonIsShown)
{
    // A folder below the working one, so only the PDF meets the full disk and the temporary
    // pictures can still be written.
    const QString disk = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    SmallDisk small(disk);
    // Not being allowed to mount says nothing about printing, so the test is skipped; any other
    // reason fails it on the next check.
    if (small.Refused())
        GTEST_SKIP() << "not allowed to mount a small file system for a full disk: " << small.Error();
    ASSERT_TRUE(small.Mounted()) << small.Error();
    const QString pdf = disk + QStringLiteral("/page.pdf");
    // Written before the disk is filled, while there is still room for it.
    ASSERT_NO_FATAL_FAILURE(WriteFile(pdf, "the page printed before"));
    ASSERT_TRUE(small.Fill());

    Open();
    PrintDialogAnswer dialog(true);
    QPrinter& device = Printer().Device();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(pdf);
    ClickPrint();
    EXPECT_EQ(Errors, std::vector<std::string>{"Cannot write file " + pdf.toStdString() + ": No space left on device."});
    EXPECT_FALSE(Printer().Printing());
    // The page printed earlier survives the failed print with its old content.
    EXPECT_EQ(ReadFile(pdf), QByteArray("the page printed before"));
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"filler", "page.pdf"}))
        << "no temporary left";
    EXPECT_TRUE(Exists("mytemp.bmp"));
}

// The window's Print Pattern through real CUPS queues of a scheduler of
// the test's own, where cups-pdf writes each page it is sent as a PDF.
class PrintOnARealQueue : public WithPrivateCupsServer<Print> {
protected:
    void TearDown() override
    {
        // Nothing printed later reaches a queue by accident.
        Printer().Device().setOutputFormat(QPrinter::PdfFormat);
        // Last, since the printer has to be turned away from the queues first.
        WithPrivateCupsServer::TearDown();
    }

    // Print Pattern in the window, the queue chosen in the print dialog.
    void PrintTo(const QString& queue)
    {
        Open();
        QPrinter& device = Printer().Device();
        device.setOutputFileName(QString());
        device.setOutputFormat(QPrinter::NativeFormat);
        device.setPrinterName(queue);
        // Both settings are read back before the click, so the test stops here if the printer did
        // not take the queue, instead of printing somewhere else.
        ASSERT_EQ(device.outputFormat(), QPrinter::NativeFormat);
        ASSERT_EQ(device.printerName(), queue);
        ClickPrint();
    }

    // cups-pdf turns a page into a PDF in well under a second here, but a
    // busy machine is slower, and a wait that runs out fails the test.
    static constexpr std::chrono::seconds kJobLimit{30};

    // Members rather than locals, so they are in place for every test on a queue, before the
    // window is opened.
    PrintDialogAnswer dialog{true};
    MessageCapture messages;
};

TEST_F(PrintOnARealQueue, AtSixHundredDotsThePagePrintedHoldsThePatternThreeDotsAPixel)
{
    ASSERT_EQ(server->AddPdfQueue(QStringLiteral("Dots600"), QStringLiteral("600dpi")), "");
    ASSERT_NO_FATAL_FAILURE(PrintTo(QStringLiteral("Dots600")));
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_TRUE(messages.Shown.empty());

    // The job runs in other processes after the click has returned, so its PDF can be looked for
    // only once the scheduler is done.
    ASSERT_TRUE(server->WaitForJobs(kJobLimit)) << server->Log();
    const std::vector<PrivateCupsServer::Job> jobs = server->Jobs(QStringLiteral("Dots600"));
    ASSERT_EQ(jobs.size(), 1u);
    // A job can also end cancelled or aborted; only a completed one has a page worth measuring.
    ASSERT_EQ(jobs[0].State, IPP_JSTATE_COMPLETED) << server->Log();
    const CupsPdfOutput output(jobs[0]);
    ASSERT_FALSE(output.Path().isEmpty())
        << "no PDF of job " << jobs[0].Id << " in " << CupsPdfOutput::Folder().toStdString() << "\n" << server->Log();

    // Rendered from a copy, so that nothing more lands in the user's folder.
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(QFile::copy(output.Path(), pdf));
    // Where the page starts depends on the queue's margins: the pattern is
    // measured from its own first row.
    const QImage sheet = Rendered(pdf, 600, {3000, 3600}).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull());
    // The first row with ink anywhere, which is the front's upper edge.
    const int top = InkWithin(sheet, sheet.rect()).top();
    // The front is 842 dots high and the back starts 1400 below its top, so the cut at 1000 falls
    // into the white between them.
    const QRect front = InkWithin(sheet, QRect(0, top, sheet.width(), 1000));
    const QRect back = InkWithin(sheet, QRect(0, top + 1000, sheet.width(), 1500));
    EXPECT_NEAR(front.width(), 1871, 1) << SaveForInspection(sheet, "printed-on-a-queue").toStdString();
    EXPECT_NEAR(front.height(), 842, 1);
    EXPECT_NEAR(back.width(), 1871, 1);
    EXPECT_NEAR(back.height(), 842, 1);
    // The same distance as on the image page, 1601 - 201, whatever margins the queue has.
    EXPECT_EQ(back.top() - front.top(), 1400);
    EXPECT_EQ(back.left(), front.left());
}

TEST_F(PrintOnARealQueue, AtThreeHundredDotsThePrintIsRefusedAndNoJobSent)
{
    ASSERT_EQ(server->AddPdfQueue(QStringLiteral("Dots300"), QStringLiteral("300dpi")), "");
    // The resolution comes from the queue itself here, not from a page made for the test.
    ASSERT_NO_FATAL_FAILURE(PrintTo(QStringLiteral("Dots300")));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, refusal);
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(server->Jobs(QStringLiteral("Dots300")).empty());
}

TEST_F(PrintOnARealQueue, AQueueThatRejectsJobsIsReportedBeforeAnythingIsSent)
{
    ASSERT_EQ(server->AddPdfQueue(QStringLiteral("Closed"), QStringLiteral("600dpi")), "");
    // The queue exists and can be chosen, but takes no jobs: the window must find that out before
    // it begins one.
    ASSERT_EQ(server->Administer(QStringLiteral("cupsreject"), {QStringLiteral("Closed")}), "");
    ASSERT_NO_FATAL_FAILURE(PrintTo(QStringLiteral("Closed")));
    EXPECT_EQ(Errors, std::vector<std::string>{"The printer Closed is not accepting jobs."});
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(server->Jobs(QStringLiteral("Closed")).empty());
}

TEST_F(PrintOnARealQueue, AJobTheSchedulerRefusesIsReportedWithItsReason)
{
    // The queue takes jobs, but not from this user: CUPS says no only when
    // Qt hands the job over.
    ASSERT_EQ(server->AddPdfQueue(QStringLiteral("Others"), QStringLiteral("600dpi")), "");
    // Denies the very user the test runs as, under the name CUPS knows, so the job is turned down
    // at the handover.
    ASSERT_EQ(server->Administer(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), QStringLiteral("Others"), QStringLiteral("-u"),
                      QStringLiteral("deny:") + QString::fromUtf8(cupsUser())}),
        "");
    ASSERT_NO_FATAL_FAILURE(PrintTo(QStringLiteral("Others")));
    // The part after the colon is the scheduler's reason, passed on to the person printing.
    EXPECT_EQ(Errors, std::vector<std::string>{"The printer Others did not take the job: Not allowed to print."});
    // The failed job must not stay open, or the next print would be refused as one in progress.
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(server->Jobs(QStringLiteral("Others")).empty());
}

} // namespace

/*
 * Tests the life of a printed document: beginning it, drawing on its canvas, ending it, and what
 * remains when one of these fails. Most tests give TPrinter a PageImageTarget, which counts begins
 * and ends and keeps the page as an image whose black pixels can be measured. The PdfPrinter tests
 * write real PDF files and render them again to check positions dot by dot. In both, BeginDoc must
 * come before any drawing, and TPrintJob, created after it, ends the document on success as well
 * as on an exception.
 */
#include "Canvas.h"
#include "ErrorMessage.h"
#include "FileContents.h"
#include "ImageAssertions.h"
#include "PageImageTarget.h"
#include "PdfRendering.h"
#include "Printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The right and bottom edges are exclusive: kDot covers the single pixel (10, 20), kLater 4 by 3
// pixels from (40, 50). They don't overlap, so the ink tells which of them was drawn.
const TRect kDot{10, 20, 11, 21};
const TRect kLater{40, 50, 44, 53};

// Needs an open document, since Canvas() throws without one.
void Mark(TPrinter& printer, const TRect& rect)
{
    printer.Canvas().Brush().SetColor(clBlack);
    printer.Canvas().FillRect(rect);
}

struct PageImage : ::testing::Test {
    PageImage()
    {
        auto owned = std::make_unique<PageImageTarget>(QSize(100, 80), 600, 600);
        // The printer takes ownership on the next line; this plain pointer stays usable only while
        // the printer keeps this target.
        target = owned.get();
        printer.SetTarget(std::move(owned));
    }

    TPrinter printer;
    PageImageTarget* target;
};

TEST_F(PageImage, ADocumentDrawsOnItsPageFromTheOriginAndEndsOnce)
{
    EXPECT_EQ(ErrorOf([&] { printer.Canvas(); }), "Printing not in progress");
    printer.EndDoc();
    EXPECT_EQ(target->Ended, 0) << "ending with no document open ends nothing";

    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(target->Begun, 1);
    Mark(printer, kDot);
    printer.EndDoc();
    // A second end is harmless: the count below stays at 1.
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(target->Ended, 1);
    EXPECT_EQ(InkWithin(target->Page, target->Page.rect()), QRect(10, 20, 1, 1));
    EXPECT_EQ(ErrorOf([&] { printer.Canvas(); }), "Printing not in progress");

    // The next document starts on a clean page.
    printer.BeginDoc();
    Mark(printer, kLater);
    printer.EndDoc();
    EXPECT_EQ(target->Begun, 2);
    EXPECT_EQ(target->Ended, 2);
    // The bounds cover kLater alone; a dot left from the first document would have stretched them
    // to start at (10, 20).
    EXPECT_EQ(InkWithin(target->Page, target->Page.rect()), QRect(40, 50, 4, 3));
}

TEST_F(PageImage, ASecondBeginIsRefusedAndTheFirstDocumentStillEnds)
{
    printer.BeginDoc();
    Mark(printer, kDot);
    EXPECT_EQ(ErrorOf([&] { printer.BeginDoc(); }), "Printing in progress");
    EXPECT_EQ(target->Begun, 1);
    EXPECT_TRUE(printer.Printing());

    Mark(printer, kLater);
    printer.EndDoc();
    EXPECT_EQ(target->Ended, 1);
    EXPECT_TRUE(IsBlack(target->Page.pixel(10, 20)));
    // The last pixel of kLater, one inside its exclusive corner (44, 53). It shows that the
    // refused BeginDoc left the first document's canvas working.
    EXPECT_TRUE(IsBlack(target->Page.pixel(43, 52)));
}

TEST_F(PageImage, APrintJobEndsItsDocumentWhenDrawingFails)
{
    try {
        printer.BeginDoc();
        // Created only after BeginDoc has succeeded. Its destructor ends the document while the
        // exception unwinds, before the handler below runs.
        TPrintJob job(printer);
        Mark(printer, kDot);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "drawing failed");
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(target->Ended, 1);
    EXPECT_TRUE(IsBlack(target->Page.pixel(10, 20))) << "what was drawn before the failure stays";

    // A job that draws to the end ends its document the same way.
    printer.BeginDoc();
    {
        TPrintJob job(printer);
        Mark(printer, kLater);
        // Ends the document explicitly; the destructor then has nothing left to end, so the count
        // becomes 2 and not 3.
        job.End();
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(target->Ended, 2);
    EXPECT_TRUE(IsBlack(target->Page.pixel(40, 50)));
}

TEST(Printer, ADocumentThatDoesNotPrintIsReportedOnceAndClosed)
{
    struct Jamming : PageImageTarget {
        Jamming()
            : PageImageTarget({20, 20}, 600, 600)
        {
        }
        void EndDocument() override
        {
            // The base class runs first so that the end is counted before the failure is thrown.
            PageImageTarget::EndDocument();
            throw Exception("the page jammed");
        }
    };
    TPrinter printer;
    auto owned = std::make_unique<Jamming>();
    Jamming* target = owned.get();
    printer.SetTarget(std::move(owned));

    printer.BeginDoc();
    EXPECT_EQ(ErrorOf([&] {
        TPrintJob job(printer);
        Mark(printer, kDot);
        // An error raised while ending reaches the caller through End(), and the destructor that
        // follows doesn't try to end the document again.
        job.End();
    }),
        "the page jammed");
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(target->Ended, 1);

    // When drawing fails, that failure is the one told, not the page's.
    printer.BeginDoc();
    EXPECT_EQ(ErrorOf([&] {
        TPrintJob job(printer);
        // Unwinding ends the document, and this target throws again while doing so. The job must
        // swallow that second exception, because one escaping a destructor during unwinding
        // terminates the program.
        throw Exception("drawing failed");
    }),
        "drawing failed");
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(target->Ended, 2);
}

TEST(Printer, ReplacingTheTargetEndsTheOpenDocumentFirst)
{
    // Reports through a reference to a flag outside itself, because the printer owns the target
    // and the test can't count on reading it once it has been replaced.
    struct Watched : PageImageTarget {
        explicit Watched(bool& ended)
            : PageImageTarget({20, 20}, 600, 600)
            , FEnded(ended)
        {
        }
        void EndDocument() override { FEnded = true; }
        bool& FEnded;
    };
    // Declared before the printer so that it outlives the target that refers to it.
    bool ended = false;
    TPrinter printer;
    printer.SetTarget(std::make_unique<Watched>(ended));
    printer.BeginDoc();
    Mark(printer, {1, 1, 2, 2});

    auto next = std::make_unique<PageImageTarget>(QSize(20, 20), 300, 300);
    PageImageTarget* second = next.get();
    printer.SetTarget(std::move(next));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(printer.Printing());

    printer.BeginDoc();
    Mark(printer, {3, 4, 5, 6});
    printer.EndDoc();
    EXPECT_EQ(InkWithin(second->Page, second->Page.rect()), QRect(3, 4, 2, 2));
}

TEST(Printer, LogicalPixelsFollowTheTarget)
{
    struct Case {
        int X;
        int Y;
    };
    // Unequal pairs catch swapped axes, and the zero pair shows that an unknown resolution is
    // passed on unchanged.
    const Case cases[] = {{600, 600}, {600, 1200}, {1200, 600}, {300, 300}, {0, 0}};
    TPrinter printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << 'x' << c.Y);
        printer.SetTarget(std::make_unique<PageImageTarget>(QSize(10, 10), c.X, c.Y));
        EXPECT_EQ(printer.LogPixelsX(), c.X);
        EXPECT_EQ(printer.LogPixelsY(), c.Y);
    }

    // Back on the real printer, set to print to PDF.
    printer.SetTarget(nullptr);
    printer.Device().setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(printer.LogPixelsX(), 600);
    EXPECT_EQ(printer.LogPixelsY(), 600);
}

QImage Solid(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A PDF printer on A4 with half-inch margins: 300 dots at 600 dots per
// inch, so the printable corner falls on a whole dot.
struct PdfPrinter : ::testing::Test {
    PdfPrinter()
    {
        QPrinter& device = printer.Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    }

    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it.
    QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    TPrinter printer;
};

TEST_F(PdfPrinter, OneUnitIsOneDotFromThePrintableCorner)
{
    // A title set before the document begins must not reach the file; pdfinfo checks this at the
    // end.
    printer.Device().setDocName(QStringLiteral("left over"));
    EXPECT_EQ(printer.LogPixelsX(), 600);
    EXPECT_EQ(printer.LogPixelsY(), 600);

    printer.BeginDoc();
    {
        TPrintJob job(printer);
        QPrinter& device = printer.Device();
        EXPECT_EQ(device.resolution(), 600) << "Qt's own would be 1200";
        // A4 is 595 points wide; less the margins, 523.
        EXPECT_EQ(device.pageRect(QPrinter::DevicePixel).topLeft(), QPointF(300, 300));
        // Integer division drops the fraction: 595 * 600 / 72 is 4958, and 523 * 600 / 72 is 4358.
        EXPECT_EQ(device.paperRect(QPrinter::DevicePixel).width(), 595 * 600 / 72);
        EXPECT_EQ(device.width(), 523 * 600 / 72);

        Mark(printer, {201, 201, 202, 202});
        // A pattern of 20 x 10 pixels at three dots each, its right and
        // bottom edges one dot short as the print flow draws them.
        printer.Canvas().StretchDraw({201, 1601, 200 + 3 * 20, 1600 + 3 * 10}, Solid({20, 10}));
        job.End();
    }
    ASSERT_FALSE(printer.Printing());

    // Rendered at 600 per inch, one pixel is one dot. The margin adds 300 to each coordinate, so
    // the mark at 201 lands on 501 and the pattern's top at 1601 lands on 1901. Row 1000 lies
    // between them and lets each be measured alone.
    const QImage page = Rendered(pdf, 600, {1000, 2200});
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(InkWithin(page, {0, 0, page.width(), 1000}), QRect(501, 501, 1, 1))
        << SaveForInspection(page, QStringLiteral("pdf-dot")).toStdString();
    // Poppler may widen a scaled image by a pixel at its far edges; where it
    // starts is exact.
    const QRect pattern = InkWithin(page, {0, 1000, page.width(), page.height() - 1000});
    EXPECT_EQ(pattern.topLeft(), QPoint(501, 1901));
    // The pattern runs from 201 to 260 and from 1601 to 1630, which makes 59 by 29 dots.
    EXPECT_NEAR(pattern.width(), 59, 1);
    EXPECT_NEAR(pattern.height(), 29, 1);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_FALSE(info.readAllStandardOutput().contains("left over")) << "the document has no title";
}

TEST_F(PdfPrinter, DotsThatAreNotSquareKeepOneUnitPerDotBothWays)
{
    // Uses the print target directly, with a function that supplies the resolution, so unequal
    // dots can be tested without a printer that has them.
    TDevicePrintTarget target(printer.Device(), [](QPrinter&) { return TDotsPerInch{600, 1200}; });
    EXPECT_EQ(target.DotsPerInchX(), 600);
    EXPECT_EQ(target.DotsPerInchY(), 1200);
    target.BeginDocument();
    ASSERT_NE(target.DocumentPainter(), nullptr);
    {
        // The block destroys the canvas before EndDocument, while the painter it draws with is
        // still active.
        TCanvas canvas(*target.DocumentPainter());
        canvas.Brush().SetColor(clBlack);
        canvas.FillRect({200, 400, 260, 460});
    }
    target.EndDocument();

    // At 1200 per inch a horizontal dot is two pixels, a vertical one is one.
    const QImage page = Rendered(pdf, 1200, {1500, 1500});
    ASSERT_FALSE(page.isNull());
    // The half-inch margin is 600 pixels here. Across, 200 dots become 400 pixels and the width of
    // 60 becomes 120; down, 400 and 60 stay as they are.
    EXPECT_EQ(InkWithin(page, page.rect()), QRect(600 + 400, 600 + 400, 120, 60))
        << SaveForInspection(page, QStringLiteral("pdf-tall-dots")).toStdString();
}

TEST_F(PdfPrinter, AnUnknownResolutionReadsAsZero)
{
    TDevicePrintTarget target(printer.Device(), [](QPrinter&) { return std::nullopt; });
    EXPECT_EQ(target.DotsPerInchX(), 0);
    EXPECT_EQ(target.DotsPerInchY(), 0);
}

TEST_F(PdfPrinter, APageWhoseDrawingFailsLeavesTheFileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(WriteFile(pdf, "the page printed before"));
    EXPECT_THROW(
        {
            printer.BeginDoc();
            TPrintJob job(printer);
            Mark(printer, kDot);
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_FALSE(printer.Printing());
    // The earlier contents survive, so a document must not touch the chosen file until it has
    // ended successfully.
    EXPECT_EQ(ReadFile(pdf), QByteArray("the page printed before"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"page.pdf"})
        << "no temporary left";
}

TEST_F(PdfPrinter, APrinterThatCannotBeOpenedIsNotValidAndLeavesNothingOpen)
{
    // The folder doesn't exist, so the file can't be created and BeginDoc has to fail.
    printer.Device().setOutputFileName(dir.filePath(QStringLiteral("missing/folder/page.pdf")));
    EXPECT_EQ(ErrorOf([&] { printer.BeginDoc(); }), "Printer selected is not valid");
    EXPECT_FALSE(printer.Printing());

    // The same printer must work again once its file name is usable, which shows that the failed
    // begin left no state behind.
    printer.Device().setOutputFileName(pdf);
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

} // namespace

/*
 * Checks how a printer's horizontal resolution in dots per inch is worked out. Two tests are pure
 * tables: one feeds resolution texts to ParseResolution, the other feeds option lists to
 * ResolutionOption. The other two hand whole QPrinter objects to PrinterHorizontalResolution,
 * first writing to PDF and then, if the environment names one, to a real CUPS queue.
 */
#include "PrinterResolution.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(PrinterResolution, ResolutionTextsGiveTheHorizontalDotsPerInch)
{
    struct Case {
        const char* Text;
        std::optional<int> Expected;
    };
    // With two numbers the first is the horizontal one, so "300x600dpi" gives 300. Dots per
    // centimetre are multiplied by 2.54 and rounded to nearest: 236 gives 599.44 and so 599, 118
    // gives 299.72 and so 300. Signs, zeros, spaces and numbers too large for an int yield no
    // value rather than a guess.
    const Case cases[] = {
        {"600dpi", 600},
        {"600x300dpi", 600},
        {"300x600dpi", 300},
        {"1200x1200dpi", 1200},
        {"600DPI", 600},
        {"600X600Dpi", 600},
        {"236dpcm", 599},
        {"118x236dpcm", 300},
        {"", std::nullopt},
        {"dpi", std::nullopt},
        {"600", std::nullopt},
        {"600 dpi", std::nullopt},
        {" 600dpi", std::nullopt},
        {"600dpi ", std::nullopt},
        {"600dpiX", std::nullopt},
        {"600x", std::nullopt},
        {"600xdpi", std::nullopt},
        {"600x300x200dpi", std::nullopt},
        {"-600dpi", std::nullopt},
        {"0dpi", std::nullopt},
        {"600x0dpi", std::nullopt},
        {"99999999999dpi", std::nullopt},
        {"Normal", std::nullopt},
        {"600dpm", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseResolution(c.Text), c.Expected);
    }
}

TEST(PrinterResolution, TheDialogsChoiceIsFoundAmongNameValuePairs)
{
    struct Case {
        QStringList Options;
        std::optional<std::string> Expected;
    };
    // The list alternates name and value, so names sit at even positions. A name with no value
    // after it gives nothing, and names are compared with their letter case.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"Resolution", "600dpi"}, "600dpi"},
        {{"media", "A4", "Resolution", "300x300dpi", "sides", "one-sided"}, "300x300dpi"},
        // A value that happens to read "Resolution" is not the option.
        {{"job-billing", "Resolution", "copies", "2"}, std::nullopt},
        {{"Resolution"}, std::nullopt},
        {{"resolution", "600dpi"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Options.join(u',').toStdString());
        EXPECT_EQ(ResolutionOption(c.Options), c.Expected);
    }
}

TEST(PrinterResolution, PrintingToPdfCountsAsSixHundredWhateverQtUses)
{
    QTemporaryDir dir;
    // The two modes give the printer different resolutions of Qt's own, yet the answer must be 600
    // for both.
    for (auto mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
        QPrinter printer(mode);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        EXPECT_EQ(PrinterHorizontalResolution(printer), 600) << "Qt's own: " << printer.resolution();
    }
}

// A real CUPS queue, where one is set up for it: name it in
// TANSYWICK_CUPS_QUEUE and its resolution in TANSYWICK_CUPS_QUEUE_DPI.
TEST(PrinterResolution, ARealQueueReportsItsDefault)
{
    const char* queue = std::getenv("TANSYWICK_CUPS_QUEUE");
    const char* dpi = std::getenv("TANSYWICK_CUPS_QUEUE_DPI");
    if (!queue || !dpi)
        GTEST_SKIP() << "no CUPS queue named for the test";
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromLocal8Bit(queue));
    // A printer set to PDF would be counted as 600 without the queue being asked, so the native
    // format is made sure of first.
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(PrinterHorizontalResolution(printer), std::atoi(dpi));

    // What the properties page of the dialog leaves on the print engine
    // wins over the queue's default.
    printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
        QStringList{"media", "A4", "Resolution", "1200x600dpi"});
    // The horizontal half of "1200x600dpi" is what counts.
    EXPECT_EQ(PrinterHorizontalResolution(printer), 1200);
}

} // namespace

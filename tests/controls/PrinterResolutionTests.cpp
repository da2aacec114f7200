/*
 * Checks how a print resolution is worked out, from the smallest step to the whole. Resolution
 * texts are parsed into dots per inch, the dialog's choice is picked out of a flat list of names
 * and values, and finally a QPrinter is asked for its horizontal and vertical figures. The last
 * step is tried on PDF output and on a real CUPS queue, where an option set on the print engine
 * overrides the queue's default.
 */
#include "PrinterResolution.h"
#include "PrivateCupsServer.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TDotsPerInch and outside the unnamed one; otherwise failures would not print readable values.
void PrintTo(const TDotsPerInch& dpi, std::ostream* out) { *out << dpi.X << 'x' << dpi.Y << "dpi"; }

namespace {

TEST(PrinterResolution, ResolutionTextsGiveDotsPerInchBothWays)
{
    struct Case {
        const char* Text;
        std::optional<TDotsPerInch> Expected;
    };
    // Centimetre values are multiplied by 2.54 and rounded to the nearest whole number: 236 gives
    // 599.44, so 599, and 118 gives 299.72, so 300. The text must match from end to end, in either
    // letter case, with positive numbers that fit an int.
    const Case cases[] = {
        {"600dpi", TDotsPerInch{600, 600}},
        {"600x300dpi", TDotsPerInch{600, 300}},
        {"300x600dpi", TDotsPerInch{300, 600}},
        {"600x1200dpi", TDotsPerInch{600, 1200}},
        {"1200x1200dpi", TDotsPerInch{1200, 1200}},
        {"600DPI", TDotsPerInch{600, 600}},
        {"600X600Dpi", TDotsPerInch{600, 600}},
        {"236dpcm", TDotsPerInch{599, 599}},
        {"118x236dpcm", TDotsPerInch{300, 599}},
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
        {"600x-300dpi", std::nullopt},
        {"99999999999dpi", std::nullopt},
        {"600x99999999999dpi", std::nullopt},
        {"Normal", std::nullopt},
        {"600dpm", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseDotsPerInch(c.Text), c.Expected);
        // The single-number form keeps the horizontal figure: "600x300dpi" gives 600.
        EXPECT_EQ(ParseResolution(c.Text), c.Expected ? std::optional(c.Expected->X) : std::nullopt);
    }
}

TEST(PrinterResolution, TheDialogsChoiceIsFoundAmongNameValuePairs)
{
    struct Case {
        QStringList Options;
        std::optional<std::string> Expected;
    };
    // Names stand at even positions and values at odd ones. The name must match in case, and a
    // name without a value after it counts as absent.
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
    for (auto mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
        QPrinter printer(mode);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        EXPECT_EQ(PrinterHorizontalResolution(printer), 600) << "Qt's own: " << printer.resolution();
        EXPECT_EQ(PrinterVerticalResolution(printer), 600);
    }
}

// A real CUPS queue on a scheduler of the test's own, as cups-pdf sets one
// up: its description's default is 300 dots per inch, this one's 600.
using PrinterResolutionOnARealQueue = WithPrivateCupsServer<>;

TEST_F(PrinterResolutionOnARealQueue, ReportsItsDefault)
{
    ASSERT_EQ(server->AddPdfQueue(QStringLiteral("Dots600"), QStringLiteral("600dpi")), "");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QStringLiteral("Dots600"));
    // PDF output reports 600 as well, so without this check the next two could pass without the
    // queue being asked.
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(PrinterHorizontalResolution(printer), 600);
    EXPECT_EQ(PrinterVerticalResolution(printer), 600);

    // What the properties page of the dialog leaves on the print engine
    // wins over the queue's default.
    printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
        QStringList{"media", "A4", "Resolution", "1200x600dpi"});
    // The two directions differ, so swapped axes would show, and 1200 cannot come from the queue's
    // 600.
    EXPECT_EQ(PrinterHorizontalResolution(printer), 1200);
    EXPECT_EQ(PrinterVerticalResolution(printer), 600);
}

} // namespace

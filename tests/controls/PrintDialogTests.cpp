/*
 * Tests the print dialog first with a replaceable runner that stands in for the dialog, then with
 * Qt's real QPrintDialog answered from a callback. The runner is static on TPrintDialog and the
 * printer comes from the shared Printer(), so what one test leaves on either can reach the next.
 * The first test therefore puts the earlier runner back at its end.
 */
#include "DialogAnswers.h"
#include "ModalDialog.h"
#include "PrintDialog.h"
#include "Printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PrintDialog, ExecuteGivesTheAnswerOfWhoeverRunsTheDialog)
{
    TPrinter* asked = nullptr;
    // This runner refers to a local variable, so it must be replaced again before the test
    // returns.
    const auto previous = TPrintDialog::SetRunner([&](TPrinter& printer) {
        asked = &printer;
        return true;
    });
    EXPECT_FALSE(previous) << "the real dialog is the default";
    TPrintDialog dialog;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(asked, &Printer());

    for (const bool confirm : {false, true}) {
        PrintDialogAnswer answer(confirm);
        EXPECT_EQ(dialog.Execute(), confirm);
        EXPECT_EQ(answer.Shown, 1);
    }
    // Each answer hands back the runner it replaced.
    asked = nullptr;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(asked, &Printer());
    TPrintDialog::SetRunner(previous);
}

// The system dialog itself, answered by hand. It never prints: confirming
// only leaves the choice on the printer.
struct SystemPrintDialog : ::testing::Test {
    // The members are built before this body runs, so dir already exists here. Two copies differ
    // from Qt's default of one, which lets a later check tell a kept setting from a reset one.
    SystemPrintDialog()
    {
        QPrinter& device = Printer().Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(dir.filePath(QStringLiteral("chosen.pdf")));
        device.setCopyCount(2);
    }

    // Gives back what Execute returned; act has to accept or reject the dialog to end it.
    bool Run(std::function<void(QPrintDialog&)> act)
    {
        return WhileModal<QPrintDialog>([] { return TPrintDialog().Execute(); }, std::move(act));
    }

    QTemporaryDir dir;
};

TEST_F(SystemPrintDialog, OffersPrinterCopiesAndPrintToFileButNoPages)
{
    bool shown = false;
    EXPECT_FALSE(Run([&](QPrintDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.printer(), &Printer().Device());
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
        dialog.reject();
    }));
    EXPECT_TRUE(shown);
}

TEST_F(SystemPrintDialog, ConfirmingKeepsTheChoiceOnThePrinter)
{
    EXPECT_TRUE(Run([](QPrintDialog& dialog) { dialog.accept(); }));
    QPrinter& device = Printer().Device();
    EXPECT_EQ(device.printRange(), QPrinter::AllPages);
    EXPECT_EQ(device.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(device.outputFileName(), dir.filePath(QStringLiteral("chosen.pdf")));
    EXPECT_EQ(device.copyCount(), 2);
    EXPECT_EQ(Printer().LogPixelsX(), 600);
}

} // namespace

/*
 * Lets the user set up the application's printer, through Qt's dialog or a runner in its place.
 * Both work on the object Printer() returns, so the choices are still there when a document begins
 * on it.
 */
#include "PrintDialog.h"

#include "Object.h"
#include "Printer.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace {

TPrintDialog::TRunner runner;

bool RunSystemDialog(TPrinter& printer)
{
    QPrinter& device = printer.Device();
    // The device outlives the dialog, so a page range left from an earlier showing is reset here.
    device.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&device, QApplication::activeWindow());
    // Print to file stays: Qt's PDF output is the printer of a machine
    // without print queues.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
        | QAbstractPrintDialog::PrintShowPageSize);
    if (!dialog.testOption(QAbstractPrintDialog::PrintToFile) && QPrinterInfo::availablePrinters().isEmpty())
        throw Exception("There is no default printer currently selected");
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool TPrintDialog::Execute()
{
    if (runner)
        return runner(Printer());
    return RunSystemDialog(Printer());
}

TPrintDialog::TRunner TPrintDialog::SetRunner(TRunner replacement)
{
    return std::exchange(runner, std::move(replacement));
}

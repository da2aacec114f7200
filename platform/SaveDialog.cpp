/*
 * Asks for the name of a file to save. Execute goes to the replacement runner if one is set, else
 * to RunFileDialog, which fills a QFileDialog from the dialog object and writes the chosen name
 * back to it.
 */
#include "SaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {
TSaveDialog::TRunner runner;

bool RunFileDialog(TSaveDialog& dialog, QStringList& history)
{
    QFileDialog box(QApplication::activeWindow());
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    // Qt asks nothing about an existing file, so an accepted name may be one already in use.
    box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setNameFilters(dialog.NameFilters());
    box.setDefaultSuffix(dialog.DefaultExt());
    if (!dialog.FileName().isEmpty()) {
        const QFileInfo last(dialog.FileName());
        box.setDirectory(last.absolutePath());
        box.selectFile(last.fileName());
    }
    box.setHistory(history);
    const bool accepted = box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty();
    // The history is taken back even after a cancel; the file name changes only on acceptance.
    history = box.history();
    if (!accepted)
        return false;
    dialog.SetFileName(box.selectedFiles().front());
    return true;
}
} // namespace

bool TSaveDialog::Execute()
{
    return runner ? runner(*this) : RunFileDialog(*this, FHistory);
}

TSaveDialog::TRunner TSaveDialog::SetRunner(TRunner replacement)
{
    return std::exchange(runner, std::move(replacement));
}

QStringList TSaveDialog::NameFilters() const
{
    QStringList filters;
    const QStringList parts = FFilter.split(u'|');
    // The filter is a row of description and pattern pairs: "Text|*.txt;*.log" gives "Text (*.txt
    // *.log)". A last part without a partner is skipped, so an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // Qt reads the patterns from the parentheses of the description.
        filters << (parts[i].contains(u'(') ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

/*
 * Runs the open dialog, or the runner set in its place, which reports its result through the
 * TOpenDialog itself. All dialogs share the runner, while each object has its own history.
 */
#include "OpenDialog.h"

#include "FileDialogRun.h"

#include <QApplication>
#include <QFileDialog>

namespace {
TOpenDialog::TRunner runner;

bool RunFileDialog(TOpenDialog& dialog, QStringList& history)
{
    QFileDialog box(QApplication::activeWindow());
    UseOwnFileDialog(box);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setNameFilters(dialog.NameFilters());
    StartAtFile(box, dialog.FileName());
    const std::optional<QString> chosen = ChosenFile(box, history);
    // On cancel FileName keeps its earlier value, where the next showing starts.
    if (!chosen)
        return false;
    dialog.SetFileName(*chosen);
    return true;
}
} // namespace

bool TOpenDialog::Execute()
{
    return runner ? runner(*this) : RunFileDialog(*this, FHistory);
}

TOpenDialog::TRunner TOpenDialog::SetRunner(TRunner replacement)
{
    return std::exchange(runner, std::move(replacement));
}

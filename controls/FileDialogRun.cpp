/*
 * Prepares and runs a file dialog the caller owns; UseOwnFileDialog and StartAtFile must come
 * before ChosenFile, which blocks until the dialog closes.
 */
#include "FileDialogRun.h"

#include <QFileDialog>
#include <QFileInfo>

void UseOwnFileDialog(QFileDialog& box) { box.setOption(QFileDialog::DontUseNativeDialog); }

void StartAtFile(QFileDialog& box, const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QFileInfo last(fileName);
    box.setDirectory(last.absolutePath());
    box.selectFile(last.fileName());
}

std::optional<QString> ChosenFile(QFileDialog& box, QStringList& history)
{
    box.setHistory(history);
    const bool accepted = box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty();
    // Read back before the cancel check, so a cancelled run updates the history too.
    history = box.history();
    if (!accepted)
        return std::nullopt;
    return box.selectedFiles().front();
}

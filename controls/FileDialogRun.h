#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;

// What the open and the save dialog share of Qt's file dialog.

// Qt's own dialog rather than the desktop's: a desktop's (GTK's) adds
// every file opened or saved to the user's recent-files list, and Qt's
// keeps no list beyond this run's history.
void UseOwnFileDialog(QFileDialog& box);

// Shows FileName's folder with its name chosen; nothing for no name.
void StartAtFile(QFileDialog& box, const QString& fileName);

// Runs the dialog modally with this run's History, which it brings up to
// date; the path chosen, or nothing when cancelled.
std::optional<QString> ChosenFile(QFileDialog& box, QStringList& history);

#pragma once

#include <QString>
#include <functional>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// A modal message box with one OK button, the given caption and icon, over
// the active window.
void ShowMessageDialog(const QString& caption, const QString& text, TMsgDlgType type);

using TMessageDialogHandler = std::function<void(const QString& caption, const QString& text, TMsgDlgType type)>;
// Tests see the message instead of a person; empty = the real QMessageBox.
// Returns the handler it replaces.
TMessageDialogHandler SetMessageDialogHandler(TMessageDialogHandler handler);

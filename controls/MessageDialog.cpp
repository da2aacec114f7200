/*
 * Shows a one-button message, or hands it to the installed handler and opens no box. The handler
 * is one variable for the whole program, so a replacement stays in force until another call
 * changes it.
 */
#include "MessageDialog.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

TMessageDialogHandler messageHandler;

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the four enumerators, which then gets a box without an icon.
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessageDialog(const QString& caption, const QString& text, TMsgDlgType type)
{
    if (messageHandler) {
        messageHandler(caption, text, type);
        return;
    }
    QMessageBox box(IconOf(type), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

TMessageDialogHandler SetMessageDialogHandler(TMessageDialogHandler handler)
{
    return std::exchange(messageHandler, std::move(handler));
}

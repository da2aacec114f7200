#pragma once

#include "FaceChoice.h"
#include "MessageDialog.h"
#include "PrintDialog.h"
#include "SaveDialog.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TPrinter;

// Answers the face chooser for as long as it lives: Family in Style, or
// cancel for no family; remembers what the window asked with.
class FontDialogAnswer {
public:
    explicit FontDialogAnswer(std::optional<QString> family, const QString& style = {})
        : FPrevious(SetFaceChoiceRunner([this, family, style](const TFaceChoice& current, const QString& name) {
            ++Shown;
            Current = current;
            Name = name;
            return family ? std::optional(TFaceChoice{*family, style}) : std::nullopt;
        }))
    {
    }
    ~FontDialogAnswer() { SetFaceChoiceRunner(std::move(FPrevious)); }
    FontDialogAnswer(const FontDialogAnswer&) = delete;
    FontDialogAnswer& operator=(const FontDialogAnswer&) = delete;

    int Shown = 0;
    TFaceChoice Current;
    QString Name;

private:
    TFaceChoiceRunner FPrevious;
};

// Answers the print dialog for as long as it lives: Confirm, or cancel.
class PrintDialogAnswer {
public:
    explicit PrintDialogAnswer(bool confirm)
        : Confirm(confirm)
        , FPrevious(TPrintDialog::SetRunner([this](TPrinter&) {
            ++Shown;
            return Confirm;
        }))
    {
    }
    ~PrintDialogAnswer() { TPrintDialog::SetRunner(std::move(FPrevious)); }
    PrintDialogAnswer(const PrintDialogAnswer&) = delete;
    PrintDialogAnswer& operator=(const PrintDialogAnswer&) = delete;

    bool Confirm;
    int Shown = 0;

private:
    TPrintDialog::TRunner FPrevious;
};

struct ShownMessage {
    QString Caption;
    QString Text;
    TMsgDlgType Type;
};

// Records every message dialog shown while it lives, instead of a person
// reading it.
class MessageCapture {
public:
    MessageCapture()
        : FPrevious(SetMessageDialogHandler([this](const QString& caption, const QString& text, TMsgDlgType type) {
            Shown.push_back({caption, text, type});
        }))
    {
    }
    ~MessageCapture() { SetMessageDialogHandler(std::move(FPrevious)); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    std::vector<ShownMessage> Shown;

private:
    TMessageDialogHandler FPrevious;
};

// Answers the save dialog as a person would, and remembers what it offered.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(std::optional<QString> choice)
    {
        previous = TSaveDialog::SetRunner([this, choice](TSaveDialog& dialog) {
            Offered.push_back(dialog.FileName());
            DefaultExt = dialog.DefaultExt();
            Filters = dialog.NameFilters();
            ConfirmsOverwrite = dialog.ConfirmOverwrite();
            if (!choice)
                return false;
            dialog.SetFileName(*choice);
            return true;
        });
    }
    ~SaveDialogAnswer() { TSaveDialog::SetRunner(previous); }
    SaveDialogAnswer(const SaveDialogAnswer&) = delete;
    SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

    std::vector<QString> Offered;
    QString DefaultExt;
    QStringList Filters;
    bool ConfirmsOverwrite = false;

private:
    TSaveDialog::TRunner previous;
};

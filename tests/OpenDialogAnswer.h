#pragma once

#include "OpenDialog.h"

#include <QString>
#include <QStringList>

#include <optional>

// Answers the open dialog as a person would, choosing Choice or cancelling,
// and remembers what it offered.
class OpenDialogAnswer {
public:
    explicit OpenDialogAnswer(std::optional<QString> choice)
        : FPrevious(TOpenDialog::SetRunner([this, choice](TOpenDialog& dialog) {
            ++Shown;
            Offered = dialog.FileName();
            Filters = dialog.NameFilters();
            if (!choice)
                return false;
            dialog.SetFileName(*choice);
            return true;
        }))
    {
    }
    ~OpenDialogAnswer() { TOpenDialog::SetRunner(std::move(FPrevious)); }
    OpenDialogAnswer(const OpenDialogAnswer&) = delete;
    OpenDialogAnswer& operator=(const OpenDialogAnswer&) = delete;

    int Shown = 0;
    QString Offered;
    QStringList Filters;

private:
    TOpenDialog::TRunner FPrevious;
};

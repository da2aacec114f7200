#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The desktop's font dialog, asking for a family only: the size is the
// pattern's own.
class TFontDialog {
public:
    // The family chosen, starting from Current; none when the dialog is
    // cancelled.
    static std::optional<QString> ChooseFamily(const QString& current, QWidget* parent = nullptr);

    // The dialog as a person answers it; tests answer it instead. Empty:
    // the real dialog.
    using TRunner = std::function<std::optional<QString>(const QString& current)>;
    static TRunner SetRunner(TRunner runner);
};

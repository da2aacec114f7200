#pragma once

#include <QPushButton>

// A push button that Enter presses as well as Space, wherever it stands:
// people expect that of a focused button, and Qt gives it only to buttons
// inside dialogs.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Closes whatever modal window is still open after a while, so a test whose
// own way of closing it failed reports the failure instead of hanging.
class ModalGuard {
public:
    ModalGuard()
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [] {
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        });
        FTimer.start(10000);
    }

private:
    QTimer FTimer;
};

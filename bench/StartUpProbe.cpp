// Starts as the program does and exits at the window's first painted frame,
// so that a benchmark can time a whole cold start as a process.
#include "Application.h"
#include "KcShapeControl.h"
#include "MainWindow.h"
#include "PaintCounter.h"

#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    TForm1 form;
    PaintCounter painted(form.shape1);
    form.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (painted.Count > 0)
            QApplication::quit();
    });
    poll.start(0);
    return application.exec();
}

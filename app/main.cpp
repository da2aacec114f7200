#include "Application.h"
#include "MainWindow.h"

#include <QIcon>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    QCoreApplication::setApplicationVersion(QStringLiteral(TANSYWICK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("tansywick"));

    TForm1 Form1;
    Form1.show();
    application.exec();
    return 0;
}

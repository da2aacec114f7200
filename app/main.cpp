#include "Application.h"
#include "MainWindow.h"

#include <QIcon>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    QCoreApplication::setApplicationVersion(QStringLiteral(TANSYWICK_VERSION));
    // The installed desktop entry is named by the AppStream id; Wayland
    // matches the window to its entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brackenfold.Tansywick"));

    TForm1 Form1;
    Form1.show();
    application.exec();
    return 0;
}

#include "Application.h"
#include "MainWindow.h"

#include <QIcon>

#include <csignal>

int main(int argc, char** argv)
{
    // Past the file size limit a write fails with "File too large" and is
    // reported, instead of the signal ending the program with its work.
    std::signal(SIGXFSZ, SIG_IGN);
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

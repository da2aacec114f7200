#include "Application.h"
#include "MainWindow.h"
#include "Object.h"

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
    // tansywick FILE: a design to start from.
    const QStringList files = QCoreApplication::arguments().mid(1);
    try {
        if (files.size() > 1)
            throw Exception("tansywick opens one design at a time: give one file");
        if (!files.isEmpty())
            Form1.OpenDesignFile(files.front());
    } catch (const std::exception& error) {
        TApplication::ShowException(error);
    }
    application.exec();
    return 0;
}

#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <string>

// The application object. An exception that escapes an event handler ends
// that handler only: it is shown in an error box and the program goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where caught errors go; by default an error message box. Tests
    // replace it to see the message without a person.
    static void SetErrorHandler(std::function<void(const std::string&)> handler);
    static void ShowException(const std::exception& error);

    // The text the error box shows: a full stop is added when the last
    // character sorts after one.
    static std::string ErrorText(const std::string& message);

    // The name the desktop shows for the program: the executable's file
    // name without its folder and without everything from the first full
    // stop, first letter upper case and the others lower case.
    static QString TitleFromExecutable(const QString& path);
    static QString Title();

private:
    static void KeepNoSettings();
};

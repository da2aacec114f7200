/*
 * Turns exceptions that escape event handlers into a message for the user. The notify override
 * catches them, and ShowException completes the text and passes it to the handler set with
 * SetErrorHandler, or shows a modal box titled after the executable when none is set.
 */
#include "Application.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {
std::function<void(const std::string&)> errorHandler;
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // An exception must not travel on through Qt's event loop; stopped here, the event counts as
    // unhandled.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

void TApplication::SetErrorHandler(std::function<void(const std::string&)> handler)
{
    errorHandler = std::move(handler);
}

std::string TApplication::ErrorText(const std::string& message)
{
    std::string text = message;
    // "Disk full" gains a full stop, "Done!" does not; the cast makes UTF-8 bytes above 127 count
    // as after '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

void TApplication::ShowException(const std::exception& error)
{
    const std::string text = ErrorText(error.what());
    if (errorHandler) {
        errorHandler(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, Title(), QString::fromStdString(text),
        QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString TApplication::TitleFromExecutable(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    // Cut at the first dot: pattern.v2.exe gives "Pattern".
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString TApplication::Title()
{
    return TitleFromExecutable(QCoreApplication::applicationFilePath());
}

#include "Application.h"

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
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), QString::fromStdString(text),
        QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

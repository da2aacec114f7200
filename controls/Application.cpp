#include "Application.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
std::function<void(const std::string&)> errorHandler;
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
#if defined(__GLIBC__)
    // Pictures of a few hundred kilobytes come and go with every export and
    // print. Handing their pages back to the system and faulting them in
    // again costs more than drawing them: keep freed memory for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
    KeepNoSettings();
}

void TApplication::KeepNoSettings()
{
    // The program keeps nothing between runs, but Qt's own dialogs save
    // their history under the user's configuration. Point the user's
    // settings at a place where no folder can ever be made, so nothing is
    // written; what a dialog should remember within a run, it keeps itself.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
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
    QMessageBox box(QMessageBox::Critical, Title(), QString::fromStdString(text),
        QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString TApplication::TitleFromExecutable(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString TApplication::Title()
{
    return TitleFromExecutable(QCoreApplication::applicationFilePath());
}

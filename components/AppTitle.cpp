/*
 * Makes a title from a path: "/opt/KEYCHAIN.bin.exe" gives "Keychain", and a name with no full
 * stop is kept whole.
 */
#include "AppTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ApplicationTitle(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

#include "FileReplace.h"

#include "Object.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

void ReplaceFileContents(const QString& fileName, const QByteArray& data)
{
    const std::string name = fileName.toStdString();
    const auto cannotCreate = [&] { return Exception("Cannot create file " + name); };

    // QFileInfo answers for a link's target; a link is replaced whatever it
    // points at. A file we may not write, or a directory or device, is not
    // ours to replace.
    const QFileInfo target(fileName);
    const bool replacesFile = !target.isSymLink() && target.exists();
    if (replacesFile && (!target.isFile() || !target.isWritable()))
        throw cannotCreate();

    // QSaveFile would follow a link at the name and replace its target. It
    // writes instead in a folder of our own beside the target, where no one
    // else can plant anything; the finished file is then renamed over the
    // name, which replaces a link rather than following it. Same folder, so
    // the rename is atomic; the folder goes when this returns.
    if (target.fileName().isEmpty())
        throw cannotCreate();
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.tansywick-XXXXXX"));
    if (!staging.isValid())
        throw cannotCreate();
    const QString staged = staging.filePath(target.fileName());
    QSaveFile file(staged);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotCreate();
    if (replacesFile)
        file.setPermissions(target.permissions());
    if (file.write(data) != data.size() || !file.commit())
        throw Exception("Cannot write file " + name + ": " + file.errorString().toStdString());
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(fileName).constData()) != 0)
        throw cannotCreate();
}

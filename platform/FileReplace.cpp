#include "FileReplace.h"

#include "Object.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace {

QFile::Permissions NewFilePermissions()
{
    // What creating the file directly would have given: 0666 less the umask.
    const mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions permissions;
    if (mode & S_IRUSR)
        permissions |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & S_IWUSR)
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & S_IRGRP)
        permissions |= QFile::ReadGroup;
    if (mode & S_IWGRP)
        permissions |= QFile::WriteGroup;
    if (mode & S_IROTH)
        permissions |= QFile::ReadOther;
    if (mode & S_IWOTH)
        permissions |= QFile::WriteOther;
    return permissions;
}

} // namespace

void ReplaceFileContents(const QString& fileName, const QByteArray& data)
{
    ReplaceFileContents(fileName, [&data](QIODevice& file) { return file.write(data) == data.size(); });
}

void ReplaceFileContents(const QString& fileName, const std::function<bool(QIODevice& file)>& write)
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
    if (target.fileName().isEmpty())
        throw cannotCreate();

    // A new file of a fresh random name beside the target, created
    // exclusively, so nothing planted under any name can redirect the write;
    // then renamed over the name, which replaces a link rather than following
    // it. Same folder, so the rename is atomic. No flush to the disk: a crash
    // of the program never leaves a half-written pattern, and a flush costs
    // ten times the rest of an export here.
    QTemporaryFile staged(target.absolutePath() + QStringLiteral("/.") + target.fileName()
        + QStringLiteral(".XXXXXX"));
    if (!staged.open())
        throw cannotCreate();
    staged.setPermissions(replacesFile ? target.permissions() : NewFilePermissions());
    if (!write(staged) || !staged.flush()) {
        const std::string reason = staged.errorString().toStdString();
        throw Exception("Cannot write file " + name + ": " + reason);
    }
    staged.close();
    if (std::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
        throw cannotCreate();
    staged.setAutoRemove(false);
}

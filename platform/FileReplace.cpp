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
    TFileReplacement replacement(fileName);
    if (!write(replacement.Device()))
        replacement.RaiseWriteError();
    replacement.Commit();
}

// Forwards every write to the new file until all of it is written, and
// remembers why the first one that could not be was refused.
class TFileReplacement::TWholeWrites : public QIODevice {
public:
    explicit TWholeWrites(QFile& file)
        : FFile(file)
    {
        open(QIODevice::WriteOnly);
    }

    bool isSequential() const override { return true; }
    bool Failed() const { return FFailed; }
    QString Reason() const { return FReason; }

    void Fail(const QString& reason)
    {
        if (FFailed)
            return;
        FFailed = true;
        FReason = reason;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (FFailed)
            return -1;
        // A short write leaves the rest to be tried again: that second try
        // is the one that says why (a full disk, a file size limit).
        for (qint64 written = 0; written < size;) {
            const qint64 now = FFile.write(data + written, size - written);
            if (now <= 0) {
                Fail(FFile.errorString());
                return -1;
            }
            written += now;
        }
        return size;
    }

private:
    QFile& FFile;
    bool FFailed = false;
    QString FReason;
};

TFileReplacement::TFileReplacement(const QString& fileName)
    : FName(fileName.toStdString())
    , FFileName(fileName)
{
    const auto cannotCreate = [this] { return Exception("Cannot create file " + FName); };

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
    auto staged = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.")
        + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!staged->open())
        throw cannotCreate();
    staged->setPermissions(replacesFile ? target.permissions() : NewFilePermissions());
    FDevice = std::make_unique<TWholeWrites>(*staged);
    FStaged = std::move(staged);
}

TFileReplacement::~TFileReplacement() = default;

QIODevice& TFileReplacement::Device() { return *FDevice; }

void TFileReplacement::RaiseWriteError() const
{
    const QString reason = FDevice->Failed() ? FDevice->Reason() : FStaged->errorString();
    throw Exception("Cannot write file " + FName + ": " + reason.toStdString());
}

void TFileReplacement::Commit()
{
    if (FDevice->Failed())
        RaiseWriteError();
    if (!FStaged->flush()) {
        FDevice->Fail(FStaged->errorString());
        RaiseWriteError();
    }
    FStaged->close();
    if (std::rename(QFile::encodeName(FStaged->fileName()).constData(), QFile::encodeName(FFileName).constData()) != 0)
        throw Exception("Cannot create file " + FName);
    FStaged->setAutoRemove(false);
}

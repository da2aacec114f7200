#include "NamesFile.h"

#include "PatternFormats.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* KindOf(mode_t mode)
{
    return S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a named pipe (FIFO)" : S_ISCHR(mode) ? "a device"
        : S_ISBLK(mode)  ? "a block device"
        : S_ISSOCK(mode) ? "a socket"
                         : "no regular file";
}

// Opened without waiting: a pipe with no writer would hold the program for
// ever. Only a regular file is read, whole and at once.
int OpenRegularFile(const QString& fileName)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw ENamesFileError(QStringLiteral("cannot read the names file %1: %2")
                                  .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const mode_t mode = opened.st_mode;
        ::close(descriptor);
        throw ENamesFileError(QStringLiteral("the names file %1 is not a regular file but %2")
                                  .arg(fileName, QString::fromLatin1(KindOf(mode)))
                                  .toStdString());
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// Source names the text in messages: "the names file <name>".
std::vector<QString> NamesOf(const QString& text, const QString& source)
{
    std::vector<QString> names;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (lineNumber == 1 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        const QString name = line.trimmed().toString();
        if (CharacterCount(name) > MaxNameLength)
            throw ENamesFileError(QStringLiteral("line %1 of %2 is longer than %3 characters")
                                  .arg(lineNumber).arg(source).arg(MaxNameLength).toStdString());
        if (!name.isEmpty())
            names.push_back(name);
    }
    if (names.empty())
        throw ENamesFileError(QStringLiteral("%1 holds no name").arg(source).toStdString());
    return names;
}

} // namespace

std::vector<QString> ReadNamesFile(const QString& fileName)
{
    QFile file;
    if (!file.open(OpenRegularFile(fileName), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw ENamesFileError(
            QStringLiteral("cannot read the names file %1: %2").arg(fileName, file.errorString()).toStdString());
    // Bounded, so that a file growing as it is read cannot eat memory.
    constexpr qint64 maxSize = 16 * 1024 * 1024;
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize)
        throw ENamesFileError(QStringLiteral("the names file %1 is larger than 16 MB").arg(fileName).toStdString());
    if (file.error() != QFileDevice::NoError)
        throw ENamesFileError(
            QStringLiteral("cannot read the names file %1: %2").arg(fileName, file.errorString()).toStdString());

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw ENamesFileError(QStringLiteral("the names file %1 is not UTF-8 text").arg(fileName).toStdString());

    return NamesOf(text, QStringLiteral("the names file %1").arg(fileName));
}

std::vector<QString> PastedNames(const QString& text)
{
    return NamesOf(text, QStringLiteral("the list of names"));
}

#include "FileReplace.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason(int error)
{
    char buffer[256];
    // GNU strerror_r may return a static string instead of filling Buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}

// An unbuffered device over a descriptor that keeps the system's reason
// for the first failed write, which QFile reports only as "Unknown error".
class TDescriptorDevice : public QIODevice {
public:
    explicit TDescriptorDevice(int descriptor)
        : FDescriptor(descriptor)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    int FailedWith() const { return FError; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 written = 0;
        while (written < size) {
            const ssize_t n = ::write(FDescriptor, data + written, size_t(size - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (FError == 0)
                    FError = n < 0 ? errno : ENOSPC;
                return -1;
            }
            written += n;
        }
        return written;
    }

private:
    int FDescriptor;
    int FError = 0;
};

void WriteThrough(int descriptor, const std::string& name, const TFileWriter& write)
{
    TDescriptorDevice device(descriptor);
    const bool written = write(device);
    if (!written || device.FailedWith() != 0) {
        const int error = device.FailedWith();
        throw Exception("Cannot write file " + name + ": "
            + (error != 0 ? SystemReason(error) : device.errorString().isEmpty()
                        ? std::string("the contents could not be made")
                        : device.errorString().toStdString()));
    }
}

// The one temporary file being written, for a signal handler to remove.
// A plain buffer and an atomic flag: nothing a handler may not touch.
char temporaryInFlight[PATH_MAX + 1];
std::atomic<bool> temporaryArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// A temporary file beside the target, created exclusively under a fresh
// random name so that nothing planted under any name can redirect the
// write. It is removed on every way out but a successful rename.
class TStagedFile {
public:
    TStagedFile(const QByteArray& folder, const QByteArray& targetName, mode_t mode)
    {
        const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
        // ".", the name, ".", six random characters: cut the name so that
        // the temporary fits wherever the target's name does.
        const qsizetype room = (nameMax > 0 ? nameMax : NAME_MAX) - 8;
        const QByteArray stem = Utf8Prefix(targetName, room);
        for (int attempt = 0; attempt < 100; ++attempt) {
            FPath = folder + "/." + stem + '.' + RandomSuffix();
            if (size_t(FPath.size()) > PATH_MAX) {
                errno = ENAMETOOLONG;
                break;
            }
            Arm();
            FDescriptor = ::open(FPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (FDescriptor >= 0) {
                FCreated = true;
                return;
            }
            const int error = errno;
            Disarm();
            errno = error;
            if (error != EEXIST)
                break;
        }
        FError = errno;
    }

    ~TStagedFile()
    {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
        if (FCreated && !FRenamed)
            ::unlink(FPath.constData());
        Disarm();
    }
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    int Descriptor() const { return FDescriptor; }
    // The system's reason the file could not be made, or 0.
    int Error() const { return FError; }

    // Ends the writing; some file systems report a failed write only here.
    // 0, or the system's reason.
    int Close()
    {
        const int closed = ::close(FDescriptor);
        FDescriptor = -1;
        return closed == 0 ? 0 : errno;
    }

    // Puts the closed file in the target's place; 0, or the system's reason.
    int MoveTo(const QByteArray& target)
    {
        if (::rename(FPath.constData(), target.constData()) != 0)
            return errno;
        FRenamed = true;
        return 0;
    }

private:
    static QByteArray RandomSuffix()
    {
        static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QByteArray suffix(6, '\0');
        for (char& c : suffix)
            c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
        return suffix;
    }

    // At most Size bytes of Name, never ending inside a character.
    static QByteArray Utf8Prefix(const QByteArray& name, qsizetype size)
    {
        if (name.size() <= size)
            return name;
        qsizetype end = std::max<qsizetype>(size, 0);
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        return name.left(end);
    }

    void Arm()
    {
        std::memcpy(temporaryInFlight, FPath.constData(), size_t(FPath.size()) + 1);
        temporaryArmed.store(true);
    }

    static void Disarm() { temporaryArmed.store(false); }

    QByteArray FPath;
    int FDescriptor = -1;
    int FError = 0;
    bool FCreated = false;
    bool FRenamed = false;
};

// Creating the file applies the umask to this, as creating it directly would.
constexpr mode_t newFileMode = 0666;

} // namespace

ECreateFileError::ECreateFileError(const std::string& fileName, std::string reason)
    : Exception("Cannot create file " + fileName)
    , FReason(std::move(reason))
{
}

void ReplaceFileContents(const QString& fileName, const QByteArray& data)
{
    ReplaceFileContents(fileName, [&data](QIODevice& file) { return file.write(data) == data.size(); });
}

void ReplaceFileContents(const QString& fileName, const TFileWriter& write)
{
    const std::string name = fileName.toStdString();
    const auto cannotCreate = [&](int error) { return ECreateFileError(name, SystemReason(error)); };
    const QByteArray path = QFile::encodeName(fileName);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray targetName = path.mid(slash + 1);
    if (targetName.isEmpty())
        throw ECreateFileError(name, path.isEmpty() ? "No file name" : SystemReason(EISDIR));
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);

    // A device or a pipe, directly or behind a link, is written into: it
    // cannot be replaced, and standard output is reached that way.
    struct stat followed {};
    if (::stat(path.constData(), &followed) == 0
        && (S_ISCHR(followed.st_mode) || S_ISFIFO(followed.st_mode) || S_ISSOCK(followed.st_mode))) {
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            throw cannotCreate(errno);
        struct Closer {
            int Descriptor;
            ~Closer() { ::close(Descriptor); }
        } closer{descriptor};
        WriteThrough(descriptor, name, write);
        return;
    }

    // The name itself, not a link's target: a link is replaced whatever it
    // points at. A file we may not write, or a folder, is not ours to replace.
    struct stat own {};
    const bool replacesFile = ::lstat(path.constData(), &own) == 0 && !S_ISLNK(own.st_mode);
    if (replacesFile && !S_ISREG(own.st_mode))
        throw cannotCreate(S_ISDIR(own.st_mode) ? EISDIR : EINVAL);
    if (replacesFile && ::access(path.constData(), W_OK) != 0)
        throw cannotCreate(errno);
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (targetName.size() > (nameMax > 0 ? nameMax : NAME_MAX))
        throw cannotCreate(ENAMETOOLONG);

    // Same folder, so the rename is atomic. No flush to the disk: a crash of
    // the program never leaves a half-written pattern, and a flush costs ten
    // times the rest of an export here.
    TStagedFile staged(folder, targetName, newFileMode);
    if (staged.Descriptor() < 0)
        throw cannotCreate(staged.Error());
    if (replacesFile)
        ::fchmod(staged.Descriptor(), own.st_mode & 07777);
    WriteThrough(staged.Descriptor(), name, write);
    if (const int error = staged.Close())
        throw Exception("Cannot write file " + name + ": " + SystemReason(error));
    if (const int error = staged.MoveTo(path))
        throw cannotCreate(error);
}

void WriteToDescriptor(int descriptor, const std::string& name, const TFileWriter& write)
{
    WriteThrough(descriptor, name, write);
}

void RemoveTemporaryInFlight() noexcept
{
    if (temporaryArmed.load())
        ::unlink(temporaryInFlight);
}

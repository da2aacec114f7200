#include "FileReplace.h"

#include "OwnDescriptorName.h"
#include "StaleTemporaries.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason(int error)
{
    char buffer[256];
    // GNU strerror_r may return a static string instead of filling Buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}

// The one temporary file being written, for a signal handler to remove.
// A plain buffer and an atomic flag: nothing a handler may not touch.
char temporaryInFlight[PATH_MAX + 1];
std::atomic<bool> temporaryArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Creating the file applies the umask to this, as creating it directly would.
constexpr mode_t newFileMode = 0666;

[[noreturn]] void ThrowWriteError(const std::string& name, int error)
{
    throw Exception("Cannot write file " + name + ": "
        + (error != 0 ? SystemReason(error) : std::string("the contents could not be made")));
}

long NameMax(const QByteArray& folder)
{
    const long max = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

} // namespace

// An unbuffered device over a descriptor that keeps the system's reason
// for the first failed write, which QFile reports only as "Unknown error".
// After a failure it takes nothing more.
class TFileReplacement::TDescriptorDevice : public QIODevice {
public:
    explicit TDescriptorDevice(int descriptor)
        : FDescriptor(descriptor)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    // The system's reason for the first failed write, or 0.
    int FailedWith() const { return FError; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (FError != 0)
            return -1;
        for (qint64 written = 0; written < size;) {
            const ssize_t n = ::write(FDescriptor, data + written, size_t(size - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                FError = n < 0 ? errno : ENOSPC;
                return -1;
            }
            written += n;
        }
        return size;
    }

private:
    int FDescriptor;
    int FError = 0;
};

// A temporary file beside the target, created exclusively under a fresh
// random name so that nothing planted under any name can redirect the
// write. It is removed on every way out but a successful rename.
class TFileReplacement::TStagedFile {
public:
    TStagedFile(const QByteArray& folder, const QByteArray& targetName, mode_t mode)
    {
        RemoveStaleTemporaries(folder);
        // ".", the name, our marker, six random characters: the name is cut
        // so that the temporary fits wherever the target's name does.
        const QByteArray stem
            = Utf8Prefix(targetName, NameMax(folder) - 1 - qsizetype(sizeof TemporaryMarker - 1) - TemporaryRandomLength);
        for (int attempt = 0; attempt < 100; ++attempt) {
            FPath = folder + "/." + stem + TemporaryMarker + RandomSuffix();
            if (size_t(FPath.size()) > PATH_MAX) {
                FError = ENAMETOOLONG;
                return;
            }
            // Armed before the file exists, so no moment is left in which a
            // signal would find a file it does not know of.
            Arm();
            FDescriptor = ::open(FPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (FDescriptor >= 0) {
                // Held while the file is written, so that nobody takes it
                // for a leftover however long a page takes.
                ::flock(FDescriptor, LOCK_EX | LOCK_NB);
                return;
            }
            FError = errno;
            Disarm();
            if (FError != EEXIST)
                return;
        }
    }

    ~TStagedFile()
    {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
        if (FDescriptor >= 0 || (FClosed && !FRenamed))
            ::unlink(FPath.constData());
        Disarm();
    }
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    int Descriptor() const { return FDescriptor; }
    // The system's reason the file could not be made.
    int Error() const { return FError; }

    // Ends the writing; some file systems report a failed write only here.
    // 0, or the system's reason.
    int Close()
    {
        const int closed = ::close(FDescriptor);
        FDescriptor = -1;
        FClosed = true;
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
        QByteArray suffix(TemporaryRandomLength, '\0');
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
    bool FClosed = false;
    bool FRenamed = false;
};

ECreateFileError::ECreateFileError(const std::string& fileName, std::string reason)
    : Exception("Cannot create file " + fileName)
    , FReason(std::move(reason))
{
}

TFileReplacement::TFileReplacement(const QString& fileName)
    : FName(fileName.toStdString())
    , FPath(QFile::encodeName(fileName))
{
    const auto cannotCreate = [this](int error) { return ECreateFileError(FName, SystemReason(error)); };
    const qsizetype slash = FPath.lastIndexOf('/');
    const QByteArray targetName = FPath.mid(slash + 1);
    if (targetName.isEmpty())
        throw ECreateFileError(FName, FPath.isEmpty() ? "No file name" : SystemReason(EISDIR));
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : FPath.left(slash);

    // Standard output and its kin are written through the descriptor the
    // shell handed us: a redirection stays as the shell made it.
    if (const std::optional<int> own = OwnDescriptorNamed(FPath)) {
        FDeviceDescriptor = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
        if (FDeviceDescriptor < 0)
            throw cannotCreate(errno);
        FDevice = std::make_unique<TDescriptorDevice>(FDeviceDescriptor);
        FWhere = FName;
        return;
    }

    // A device or a pipe, directly or behind a link, is written into: it
    // cannot be replaced. Nothing in /dev or /proc is created or replaced.
    struct stat followed {};
    const bool exists = ::stat(FPath.constData(), &followed) == 0;
    if (InSystemFolder(FPath)
        || (exists && (S_ISCHR(followed.st_mode) || S_ISFIFO(followed.st_mode) || S_ISSOCK(followed.st_mode)))) {
        OpenToWriteInto(exists ? followed.st_mode : 0);
        return;
    }

    // The name itself, not a link's target: a link is replaced whatever it
    // points at. A file we may not write, or a folder, is not ours to replace.
    struct stat own {};
    const bool replacesFile = ::lstat(FPath.constData(), &own) == 0 && !S_ISLNK(own.st_mode);
    if (replacesFile && !S_ISREG(own.st_mode))
        throw cannotCreate(S_ISDIR(own.st_mode) ? EISDIR : EINVAL);
    if (replacesFile && ::access(FPath.constData(), W_OK) != 0)
        throw cannotCreate(errno);
    if (targetName.size() > NameMax(folder))
        throw cannotCreate(ENAMETOOLONG);

    // Same folder, so the rename is atomic. No flush to the disk: a crash of
    // the program never leaves a half-written pattern, and a flush costs ten
    // times the rest of an export here.
    FStaged = std::make_unique<TStagedFile>(folder, targetName, newFileMode);
    if (FStaged->Descriptor() < 0)
        throw cannotCreate(FStaged->Error());
    if (replacesFile)
        ::fchmod(FStaged->Descriptor(), own.st_mode & 07777);
    FDevice = std::make_unique<TDescriptorDevice>(FStaged->Descriptor());
    FWhere = FName;
}

void TFileReplacement::OpenToWriteInto(mode_t mode)
{
    // Never blocking: a pipe nobody reads would hold the program for ever.
    FDeviceDescriptor = ::open(FPath.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (FDeviceDescriptor < 0) {
        const int error = errno;
        if (error == ENXIO && S_ISFIFO(mode))
            throw ECreateFileError(FName, "it is a named pipe (FIFO) that no program is reading");
        throw ECreateFileError(FName, SystemReason(error));
    }
    const int flags = ::fcntl(FDeviceDescriptor, F_GETFL);
    ::fcntl(FDeviceDescriptor, F_SETFL, flags & ~O_NONBLOCK);
    struct stat opened {};
    ::fstat(FDeviceDescriptor, &opened);
    // A file reached through /proc is written over, not added to.
    if (S_ISREG(opened.st_mode) && ::ftruncate(FDeviceDescriptor, 0) != 0)
        throw ECreateFileError(FName, SystemReason(errno));
    FDevice = std::make_unique<TDescriptorDevice>(FDeviceDescriptor);
    FWhere = DescribeWrittenInto(opened.st_mode);
}

std::string TFileReplacement::DescribeWrittenInto(mode_t mode) const
{
    // A name asked for as itself says what it is; a link that leads to a
    // device or a pipe must not pass for a file of that name.
    struct stat own {};
    if (::lstat(FPath.constData(), &own) != 0 || !S_ISLNK(own.st_mode) || InSystemFolder(FPath))
        return FName;
    const char* kind = S_ISCHR(mode) ? "the device" : S_ISBLK(mode) ? "the block device"
        : S_ISFIFO(mode)             ? "the named pipe"
        : S_ISSOCK(mode)             ? "the socket"
                                     : "the file";
    char* real = ::realpath(FPath.constData(), nullptr);
    const std::string target = real != nullptr ? real : "another file";
    std::free(real);
    return FName + " (a link to " + kind + " " + target + ")";
}

TFileReplacement::~TFileReplacement()
{
    FDevice.reset();
    if (FDeviceDescriptor >= 0)
        ::close(FDeviceDescriptor);
}

QIODevice& TFileReplacement::Device() { return *FDevice; }

void TFileReplacement::RaiseWriteError() const { ThrowWriteError(FName, FDevice->FailedWith()); }

void TFileReplacement::Commit()
{
    if (FDevice->FailedWith() != 0)
        RaiseWriteError();
    if (!FStaged)
        return;
    if (const int error = FStaged->Close())
        ThrowWriteError(FName, error);
    if (const int error = FStaged->MoveTo(FPath))
        throw ECreateFileError(FName, SystemReason(error));
}

QString ReplaceFileContents(const QString& fileName, const QByteArray& data)
{
    return ReplaceFileContents(fileName, [&data](QIODevice& file) { return file.write(data) == data.size(); });
}

QString ReplaceFileContents(const QString& fileName, const TFileWriter& write)
{
    TFileReplacement replacement(fileName);
    if (!write(replacement.Device()))
        replacement.RaiseWriteError();
    replacement.Commit();
    return QString::fromStdString(replacement.Where());
}

void WriteToDescriptor(int descriptor, const std::string& name, const TFileWriter& write)
{
    TFileReplacement::TDescriptorDevice device(descriptor);
    if (!write(device) || device.FailedWith() != 0)
        ThrowWriteError(name, device.FailedWith());
}

void RemoveTemporaryInFlight() noexcept
{
    if (temporaryArmed.load())
        ::unlink(temporaryInFlight);
}

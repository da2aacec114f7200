/*
 * Deletes temporaries whose writer is gone. RemoveStaleTemporaries lets a folder through once,
 * RemoveStaleTemporariesNow lists it and picks entries by name, and RemoveIfStale examines the
 * opened file before it unlinks the name. Files are reached through the open folder's descriptor,
 * so renaming the folder meanwhile does not misdirect the removal.
 */
#include "StaleTemporaries.h"

#include <QtGlobal>

#include <cctype>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A writer touches its temporary at every page; ten minutes without a
// write and without the writer's lock is no writer at all.
constexpr time_t staleAfterSeconds = 10 * 60;

// Owns a descriptor and closes it at the end of the scope; a negative one from a failed open is
// held but not closed. A copy would close the same number twice, hence no copying.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor)
        : FDescriptor(descriptor)
    {
    }
    ~TDescriptor()
    {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FDescriptor; }

private:
    int FDescriptor;
};

void RemoveIfStale(int folder, const char* name, time_t now)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a FIFO of that name
    // from stalling it.
    const TDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0)
        return;
    // An age of exactly 600 seconds is old enough, 599 is not. A modification time in the future
    // gives a negative age, so the file stays.
    if (!S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() || now - opened.st_mtime < staleAfterSeconds)
        return;
    // A writer still at work holds the lock; the lock is released when we close.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // The name may have passed to another file since the open; device and inode tell whether it
    // still leads to the one that was checked and locked.
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        ::unlinkat(folder, name, 0);
}

} // namespace

bool IsTemporaryName(const QByteArray& name)
{
    const qsizetype marker = name.lastIndexOf(TemporaryMarker);
    // The marker is missing at -1, and at 0 there is no target name before it; both are refused.
    if (!name.startsWith('.') || marker < 1)
        return false;
    const QByteArray random = name.mid(marker + qsizetype(std::strlen(TemporaryMarker)));
    if (random.size() != TemporaryRandomLength)
        return false;
    for (const char c : random)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void RemoveStaleTemporariesNow(const QByteArray& folder)
{
    struct TCloseFolder {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    // A folder that cannot be opened is passed over without a report.
    const std::unique_ptr<DIR, TCloseFolder> entries(::opendir(folder.constData()));
    if (!entries)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(entries.get()))
        if (IsTemporaryName(QByteArray(entry->d_name)))
            RemoveIfStale(::dirfd(entries.get()), entry->d_name, now);
}

void RemoveStaleTemporaries(const QByteArray& folder)
{
    static std::mutex guard;
    static std::set<QByteArray> cleaned;
    {
        const std::lock_guard lock(guard);
        // The folder is marked before it is cleaned, so a second thread returns at once, perhaps
        // while the first is still removing. The lock covers only the set, not the slow work on
        // disk. Spellings are compared byte by byte: "a" and "a/" are two folders.
        if (!cleaned.insert(folder).second)
            return;
    }
    RemoveStaleTemporariesNow(folder);
}

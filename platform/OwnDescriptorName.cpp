/*
 * Recognises paths that lead to one of this process's descriptors or lie in a system folder. Links
 * are followed one at a time and the spelling is tested before each step, because resolving
 * /dev/stdout fully would give the file or terminal behind it, not the descriptor.
 */
#include "OwnDescriptorName.h"

#include <QRegularExpression>

#include <climits>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<int> DescriptorOf(const QByteArray& path)
{
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    // Nine digits at most, so the number fits an int; the first group is filled only by a numeric
    // pid.
    static const QRegularExpression numbered(QStringLiteral("^/(?:dev|proc/(?:self|thread-self|(\\d+)))/fd/(\\d{1,9})$"));
    const QRegularExpressionMatch match = numbered.match(QString::fromLatin1(path));
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(1) && match.captured(1).toLongLong() != ::getpid())
        return std::nullopt;
    return match.captured(2).toInt();
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace

std::optional<int> OwnDescriptorNamed(const QByteArray& path)
{
    QByteArray current = path;
    // A few links deep at most, as a person would plant them; the system
    // refuses loops on its own.
    for (int hop = 0; hop < 8; ++hop) {
        // F_GETFD fails for a descriptor that is not open, and the name then counts as none.
        if (const std::optional<int> descriptor = DescriptorOf(current))
            return ::fcntl(*descriptor, F_GETFD) >= 0 ? descriptor : std::nullopt;
        char target[PATH_MAX];
        // Fails for anything but a link, which ends the search; the result has no terminator,
        // hence the length below.
        const ssize_t length = ::readlink(current.constData(), target, sizeof target - 1);
        if (length <= 0)
            return std::nullopt;
        const QByteArray next(target, length);
        // A relative target counts from the link's own folder: fd/3 read from /dev/x becomes
        // /dev/fd/3.
        current = next.startsWith('/') ? next : FolderOf(current) + '/' + next;
    }
    return std::nullopt;
}

bool InSystemFolder(const QByteArray& path)
{
    // Only the folder is resolved, so the file itself need not exist yet.
    const std::unique_ptr<char, decltype(&std::free)> folder(::realpath(FolderOf(path).constData(), nullptr), &std::free);
    if (!folder)
        return false;
    // /dev itself only: /dev/shm holds ordinary files.
    const QByteArray real(folder.get());
    return real == "/dev" || real == "/proc" || real.startsWith("/proc/");
}

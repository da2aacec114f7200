#pragma once

#include "Object.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

// "Cannot create file <name>", with the system's reason kept apart: the
// window shows the message alone, the command line adds the reason.
class ECreateFileError : public Exception {
public:
    ECreateFileError(const std::string& fileName, std::string reason);
    const std::string& Reason() const { return FReason; }

private:
    std::string FReason;
};

// Puts the file's contents on File; false when a write failed.
using TFileWriter = std::function<bool(QIODevice& file)>;

// Writes Data as the file FileName, replacing any file of that name in one
// step: a failure at any point leaves whatever was there as it was, and
// never a half-written file. A symbolic link at FileName is itself replaced,
// never followed, so a link planted in a shared folder cannot redirect the
// write. A name that is not a file to replace (a character device, a FIFO,
// or a link to one) is written straight into instead, never waiting for a
// reader; standard output and the other names of our own descriptors
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) are written through the
// descriptor; nothing in /dev or /proc is created or replaced. A name that
// cannot be created raises ECreateFileError ("Cannot create file <name>"
// with the name as passed); a failed write "Cannot write file <name>: why".
// Returns what was written: the name, or for a link to a device or a pipe
// the name with what it leads to.
QString ReplaceFileContents(const QString& fileName, const QByteArray& data);

// The same for contents written a piece at a time: Write puts them on the
// new file and returns false when a write fails. If it throws, or fails,
// the name keeps whatever it had.
QString ReplaceFileContents(const QString& fileName, const TFileWriter& write);

// The same for a writer that keeps the device for a while (Qt's PDF writer
// does, and does not look at what its writes return): a new file beside
// FileName that takes the name only when committed, and is removed if it
// never is. The first failed write is kept, and Commit raises it instead of
// replacing anything. A device or a pipe at FileName is written into.
class TFileReplacement {
public:
    explicit TFileReplacement(const QString& fileName); // raises ECreateFileError
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    QIODevice& Device();
    // What is written: the name, or what a link at it leads to.
    const std::string& Where() const { return FWhere; }
    // Puts the new file in the name's place, or raises as described above.
    void Commit();
    // Raises "Cannot write file <name>: why" for the first failed write.
    [[noreturn]] void RaiseWriteError() const;

private:
    class TStagedFile;
    class TDescriptorDevice;
    friend void WriteToDescriptor(int descriptor, const std::string& name, const TFileWriter& write);

    void OpenToWriteInto(mode_t mode);
    std::string DescribeWrittenInto(mode_t mode) const;

    std::string FName;
    std::string FWhere;
    QByteArray FPath;
    std::unique_ptr<TStagedFile> FStaged; // null when writing into a device
    int FDeviceDescriptor = -1;
    std::unique_ptr<TDescriptorDevice> FDevice;
};

// Writes into an open descriptor that cannot be replaced, such as standard
// output; Name is what messages call it. Failures raise "Cannot write file
// <name>: why".
void WriteToDescriptor(int descriptor, const std::string& name, const TFileWriter& write);

// For a signal handler: removes the temporary file being written, if any,
// so an interrupted program leaves nothing behind. Async-signal-safe.
void RemoveTemporaryInFlight() noexcept;

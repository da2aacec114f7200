#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QTemporaryFile;

// Writes Data as the file FileName, replacing any file of that name in one
// step: a failure at any point leaves whatever was there as it was, and
// never a half-written file. A symbolic link at FileName is itself replaced,
// never followed, so a link planted in a shared folder cannot redirect the
// write. A name that cannot be created raises "Cannot create file <name>"
// with the name as passed; a failed write "Cannot write file <name>: why".
void ReplaceFileContents(const QString& fileName, const QByteArray& data);

// The same for contents written a piece at a time: Write puts them on the
// new file and returns false when a write fails. If it throws, or fails,
// the name keeps whatever it had.
void ReplaceFileContents(const QString& fileName, const std::function<bool(QIODevice& file)>& write);

// The same for a writer that keeps the device for a while and may not look
// at what its writes return (Qt's PDF writer does not): a new file beside
// FileName that takes the name only when committed, and is removed if it
// never is. Device() writes all it is given or fails, so a short write on
// a full disk is the failure it is; the first failure is kept and Commit
// raises it instead of replacing anything.
class TFileReplacement {
public:
    explicit TFileReplacement(const QString& fileName); // raises "Cannot create file <name>"
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    QIODevice& Device();
    // Puts the new file in the name's place, or raises as described above.
    void Commit();
    // Raises "Cannot write file <name>: why" for the first failed write.
    [[noreturn]] void RaiseWriteError() const;

private:
    class TWholeWrites;

    std::string FName;
    QString FFileName;
    std::unique_ptr<QTemporaryFile> FStaged;
    std::unique_ptr<TWholeWrites> FDevice;
};

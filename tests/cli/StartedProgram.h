#pragma once

#include "FileContents.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The program started by hand, for what QProcess cannot do: a memory limit
// in the child, an exit by signal, a pipe closed on purpose.
class StartedProgram {
public:
    // Errors: where the child's standard error goes. MemoryLimit: bytes of
    // address space, or 0 for none. Output: where its standard output goes,
    // or -1 for nowhere. FileSizeLimit: bytes a file may have, or 0 for any.
    StartedProgram(const QStringList& arguments, const QString& folder, int errors, rlim_t memoryLimit = 0,
        int output = -1, rlim_t fileSizeLimit = 0)
    {
        std::vector<QByteArray> held{QByteArray(PATTERN_PROGRAM)};
        for (const QString& argument : arguments)
            held.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& argument : held)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const QByteArray where = QFile::encodeName(folder);
        const int nothing = ::open("/dev/null", O_RDWR);
        // Only what is safe between fork and exec happens in the child.
        FPid = ::fork();
        if (FPid == 0) {
            if (memoryLimit != 0) {
                const rlimit limit{memoryLimit, memoryLimit};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            if (fileSizeLimit != 0) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (::chdir(where.constData()) != 0)
                ::_exit(126);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(output >= 0 ? output : nothing, STDOUT_FILENO);
            ::dup2(errors, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(nothing);
    }

    pid_t Pid() const { return FPid; }

    // The wait status, once the program has ended.
    int Wait()
    {
        int status = 0;
        while (::waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

private:
    pid_t FPid = -1;
};

// A file the child writes its standard error to, read back afterwards.
class ErrorsFile {
public:
    ErrorsFile() { FDescriptor = ::open(QFile::encodeName(FFolder.filePath("errors")).constData(), O_RDWR | O_CREAT, 0600); }
    ~ErrorsFile() { ::close(FDescriptor); }
    int Descriptor() const { return FDescriptor; }
    QString Text() const { return QString::fromUtf8(ReadFile(FFolder.filePath("errors"))); }

private:
    QTemporaryDir FFolder;
    int FDescriptor = -1;
};

// What the command line meets at the name it writes or reads: its own
// descriptors, pipes nobody reads, links to devices, leftovers of a killed
// run, a file size limit, a reader that goes away.
#include "ProgramRun.h"
#include "StartedProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Names(int count)
{
    QByteArray names;
    for (int i = 1; i <= count; ++i)
        names += "Kid" + QByteArray::number(i) + '\n';
    return names;
}

// Sets a file's times Seconds into the past.
void MakeOlder(const QString& path, int seconds)
{
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2]{then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

class ProgramTargets : public ::testing::Test {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }
    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, folder.path()); }
    QStringList Hidden() const
    {
        return QDir(folder.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    QByteArray Reference()
    {
        const ProgramRun run = Run({"--text", "Ann", "-o", "reference.svg"});
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        return ReadFile(In("reference.svg"));
    }

    QTemporaryDir folder;
};

// A redirection the shell made is the program's descriptor: written through
// it, an appending redirection appends and the system's links stay links.
TEST_F(ProgramTargets, NamesOfItsOwnDescriptorsWriteThroughThem)
{
    const QByteArray svg = Reference();
    struct Case {
        const char* Output;
        bool ToErrors;
    };
    for (const Case& target : {Case{"/dev/fd/1", false}, Case{"/proc/self/fd/1", false}, Case{"/dev/stdout", false},
             Case{"/dev/stderr", true}, Case{"/dev/fd/2", true}}) {
        WriteFile(In("redirected.svg"), "before\n");
        QProcess program;
        program.setWorkingDirectory(folder.path());
        if (target.ToErrors)
            program.setStandardErrorFile(In("redirected.svg"), QIODevice::Append);
        else
            program.setStandardOutputFile(In("redirected.svg"), QIODevice::Append);
        program.start(QStringLiteral(PATTERN_PROGRAM), {"--text", "Ann", "--format", "svg", "-o", target.Output});
        ASSERT_TRUE(program.waitForFinished(60000)) << target.Output;
        EXPECT_EQ(program.exitCode(), 0) << target.Output << ": " << program.readAllStandardError().toStdString();
        EXPECT_EQ(ReadFile(In("redirected.svg")), "before\n" + svg) << target.Output;
    }
    for (const char* link : {"/dev/stdout", "/dev/stderr", "/dev/fd"})
        EXPECT_TRUE(QFileInfo(QString::fromLatin1(link)).isSymLink()) << link << " stays the system's link";
    EXPECT_TRUE(Hidden().isEmpty()) << Hidden().join(u' ').toStdString();
}

// A FIFO nobody reads, or one given as the names file, held the program for
// ever; a hang here meets RunProgram's minute, which no answer needs.
TEST_F(ProgramTargets, PipesAndFoldersAreRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("pipe.svg")).constData(), 0600), 0);
    const ProgramRun target = Run({"--text", "Ann", "-o", "pipe.svg"});
    EXPECT_EQ(target.ExitCode, 1);
    EXPECT_EQ(target.Errors.trimmed(), QStringLiteral("tansywick-pattern: Cannot create file pipe.svg: it is a named "
                                                      "pipe (FIFO) that no program is reading"));

    ASSERT_EQ(::mkfifo(QFile::encodeName(In("names.fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("names.d")));
    struct Case {
        const char* File;
        const char* Is;
    };
    for (const Case& names : {Case{"names.fifo", "a named pipe (FIFO)"}, Case{"names.d", "a folder"},
             Case{"/dev/zero", "a device"}}) {
        const ProgramRun run = Run({"--names", names.File, "-o", "{name}.svg"});
        EXPECT_EQ(run.ExitCode, 2) << names.File;
        EXPECT_TRUE(run.Errors.contains(
            QStringLiteral("the names file %1 is not a regular file but %2").arg(names.File, names.Is)))
            << run.Errors.toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// Writing into /dev/null asked for by name is the user's business; a name
// that only leads there must not pass for a file written.
TEST_F(ProgramTargets, ALinkToADeviceIsToldForWhatItIs)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), In("Anna.svg")));
    const ProgramRun asked = Run({"--text", "Anna", "-o", "/dev/null", "--format", "svg"});
    EXPECT_EQ(asked.ExitCode, 0);
    EXPECT_TRUE(asked.Errors.isEmpty()) << asked.Errors.toStdString();

    const ProgramRun linked = Run({"--text", "Anna", "-o", "Anna.svg"});
    EXPECT_EQ(linked.ExitCode, 0);
    EXPECT_EQ(linked.Errors.trimmed(), QStringLiteral("tansywick-pattern: the pattern went to Anna.svg (a link to the "
                                                      "device /dev/null), not to a file"));

    WriteFile(In("names.txt"), "Anna\nBen\n");
    const ProgramRun batch = Run({"--names", "names.txt", "-o", "{name}.svg"});
    EXPECT_EQ(batch.ExitCode, 0);
    EXPECT_TRUE(batch.Errors.contains(QStringLiteral("1/2 Anna: Anna.svg (a link to the device /dev/null)\n")))
        << batch.Errors.toStdString();
    EXPECT_TRUE(batch.Errors.contains(QStringLiteral("2/2 Ben: Ben.svg\n"))) << batch.Errors.toStdString();
    EXPECT_TRUE(QFileInfo(In("Anna.svg")).isSymLink());
}

// SIGKILL leaves the temporary of the file being written; the next run in
// that folder takes it away, and only what is surely a leftover of ours.
TEST_F(ProgramTargets, LeftoversOfAKilledRunAreRemovedByTheNext)
{
    WriteFile(In("names.txt"), Names(400));
    ErrorsFile errors;
    {
        StartedProgram program({"--names", "names.txt", "-o", "all.pdf"}, folder.path(), errors.Descriptor());
        for (int waited = 0; waited < 30000 && Hidden().isEmpty(); waited += 2)
            ::usleep(2000);
        ::kill(program.Pid(), SIGKILL);
        program.Wait();
    }
    const QStringList killed = Hidden();
    ASSERT_EQ(killed.size(), 1) << "the killed batch left no temporary to find";
    // Long after: nobody writes it any more.
    MakeOlder(In(killed.front()), 3600);
    // Not ours: another program's temporary of the same file.
    WriteFile(In(".all.pdf.AbCd12"), "another program's");
    MakeOlder(In(".all.pdf.AbCd12"), 3600);
    // Ours, but being written: fresh, or old and locked by its writer.
    WriteFile(In(".all.pdf.tansywick-Fresh1"), "being written");
    WriteFile(In(".key.svg.tansywick-Locked"), "being written slowly");
    MakeOlder(In(".key.svg.tansywick-Locked"), 3600);
    const int writer = ::open(QFile::encodeName(In(".key.svg.tansywick-Locked")).constData(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    WriteFile(In("names.txt"), Names(2));
    const ProgramRun again = Run({"--names", "names.txt", "-o", "all.pdf"});
    ::close(writer);
    EXPECT_EQ(again.ExitCode, 0) << again.Errors.toStdString();
    EXPECT_EQ(Hidden(), (QStringList{".all.pdf.AbCd12", ".all.pdf.tansywick-Fresh1", ".key.svg.tansywick-Locked"}));
    EXPECT_TRUE(ReadFile(In("all.pdf")).startsWith("%PDF-"));
}

// Past `ulimit -f` the signal ended the program with its temporary left;
// the write fails instead, and the usual way out says so and tidies up.
TEST_F(ProgramTargets, AFileSizeLimitIsReportedAndLeavesNoTemporary)
{
    WriteFile(In("names.txt"), Names(200));
    ErrorsFile errors;
    StartedProgram program(
        {"--names", "names.txt", "-o", "all.pdf"}, folder.path(), errors.Descriptor(), 0, -1, 200 * 1024);
    const int status = program.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(errors.Text().contains(QStringLiteral("Cannot write file all.pdf: File too large")))
        << errors.Text().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"names.txt"});
}

// `tansywick-pattern --help | head -1`: the reader has what it wanted.
TEST_F(ProgramTargets, HelpToAReaderThatLeftEndsQuietly)
{
    for (const char* option : {"--help", "--version"}) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        ::close(channel[0]);
        ErrorsFile errors;
        StartedProgram program({QString::fromLatin1(option)}, folder.path(), errors.Descriptor(), 0, channel[1]);
        ::close(channel[1]);
        const int status = program.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << option << " ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << option;
        EXPECT_TRUE(errors.Text().isEmpty()) << option << ": " << errors.Text().toStdString();
    }
}

// A name of a batch fills a file name; "-" must not become standard output.
TEST_F(ProgramTargets, ABatchNameIsAlwaysAFile)
{
    WriteFile(In("names.txt"), "-\nBo\n");
    const ProgramRun run = Run({"--names", "names.txt", "--format", "svg", "-o", "{name}"});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.RawOutput.isEmpty()) << run.RawOutput.left(40).toStdString();
    EXPECT_TRUE(ReadFile(In("-")).startsWith("<?xml"));
    EXPECT_TRUE(ReadFile(In("Bo")).startsWith("<?xml"));
    // Asked for by name, standard output is still there.
    EXPECT_TRUE(Run({"--text", "Bo", "--format", "svg", "-o", "-"}).RawOutput.startsWith("<?xml"));
}

// What was typed is quoted in messages, and must not drive the terminal.
TEST_F(ProgramTargets, MessagesQuoteArgumentsWithoutTheirControlCharacters)
{
    const ProgramRun font = Run({"--font", QStringLiteral("\u001B]0;owned\u0007Face"), "-o", "key.svg"});
    EXPECT_EQ(font.ExitCode, 2);
    EXPECT_TRUE(font.Errors.contains(QStringLiteral("unknown font \"?]0;owned?Face\""))) << font.Errors.toStdString();
    EXPECT_FALSE(font.Errors.contains(u'\u001B'));
    EXPECT_FALSE(font.Errors.contains(u'\u0007'));
    const ProgramRun length = Run({"--blade", QStringLiteral("1\u001B[2J"), "-o", "key.svg"});
    EXPECT_EQ(length.ExitCode, 2);
    EXPECT_FALSE(length.Errors.contains(u'\u001B')) << length.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(In("key.svg")));
}

} // namespace

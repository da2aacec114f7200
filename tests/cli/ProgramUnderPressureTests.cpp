// The command-line program as a hostile or unlucky user meets it: pipes,
// devices, signals, full disks and too little memory.
#include "ProgramRun.h"
#include "StartedProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// These tests start the built program in surroundings that get in its way and judge it by how it
// ended, what it said and which files it left behind. Where the test can simply wait, RunProgram
// hands back exit code, messages and output together. Where it must send a signal, take the reader
// away or limit memory, StartedProgram gives it a running process, and Wait returns the raw status
// for the W... macros. The fixture's folder is new for each test, so a list of its files shows
// what that test's runs wrote.
QByteArray Names(int count, const char* stem = "Kid")
{
    QByteArray names;
    // Counting starts at 1, so Names(3) ends with Kid3, the name the full disk test looks for in
    // "3/3 Kid3".
    for (int i = 1; i <= count; ++i)
        names += stem + QByteArray::number(i) + '\n';
    return names;
}

class ProgramUnderPressure : public ::testing::Test {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }
    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, folder.path()); }
    // Without QDir::Hidden the list would leave out names that start with a dot, and a forgotten
    // temporary would go unnoticed.
    QStringList Hidden() const { return QDir(folder.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir folder;
};

TEST_F(ProgramUnderPressure, StandardOutputTakesThePatternAndDevicesAreWrittenInto)
{
    // The ordinary file is the reference: the piped runs below must give the same bytes.
    const ProgramRun file = Run({"--text", "Ann", "-o", "ann.svg"});
    ASSERT_EQ(file.ExitCode, 0) << file.Errors.toStdString();
    for (const char* output : {"-", "/dev/stdout"}) {
        const ProgramRun piped = Run({"--text", "Ann", "--format", "svg", "-o", output});
        EXPECT_EQ(piped.ExitCode, 0) << output << ": " << piped.Errors.toStdString();
        EXPECT_EQ(piped.RawOutput, ReadFile(In("ann.svg"))) << output;
    }
    // isSymLink looks at the link itself. A program that wrote a temporary and renamed it over its
    // output would have put a plain file here.
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/stdout")).isSymLink()) << "the system's link stays";

    WriteFile(In("names.txt"), "Anna\nBen\n");
    const ProgramRun pdf = Run({"--names", "names.txt", "--format", "pdf", "-o", "-"});
    EXPECT_EQ(pdf.ExitCode, 0) << pdf.Errors.toStdString();
    // Start and end are both checked, so a message mixed into standard output before or after the
    // document fails the test.
    EXPECT_TRUE(pdf.RawOutput.startsWith("%PDF-")) << pdf.RawOutput.left(20).toStdString();
    EXPECT_TRUE(pdf.RawOutput.trimmed().endsWith("%%EOF"));

    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), In("null.bmp")));
    for (const char* output : {"/dev/null", "null.bmp"}) {
        const ProgramRun device = Run({"--format", "bmp", "-o", output});
        EXPECT_EQ(device.ExitCode, 0) << output << ": " << device.Errors.toStdString();
    }
    EXPECT_TRUE(QFileInfo(In("null.bmp")).isSymLink());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile()) << "still the device";
    // /dev/full refuses each write with "No space left on device", so the failure needs no disk
    // that is really full.
    const ProgramRun full = Run({"--format", "png", "-o", "/dev/full"});
    EXPECT_EQ(full.ExitCode, 1);
    // trimmed() drops the final newline first; otherwise the last piece of the split would be
    // empty.
    EXPECT_EQ(full.Errors.trimmed().split(u'\n').last(),
        QStringLiteral("tansywick-pattern: Cannot write file /dev/full: No space left on device"));
}

TEST_F(ProgramUnderPressure, HelpAndVersionToAFullDeviceFail)
{
    for (const char* option : {"--help", "--version"}) {
        // Text this short can wait in a buffer until the program ends, so a failed write may show
        // up only when it is flushed. A program that did not look then would exit with 0.
        QProcess program;
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(PATTERN_PROGRAM), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(program.exitCode(), 1) << option;
        EXPECT_TRUE(program.readAllStandardError().contains("No space left on device")) << option;
    }
}

TEST_F(ProgramUnderPressure, RefusedNamesAndTextSayWhyBeforeAnythingIsWritten)
{
    // The 101 characters are one over the limit and stand third, after two good names. A program
    // that checked names as it went would have written Anna.bmp and Ben.bmp already.
    WriteFile(In("names.txt"), "Anna\nBen\n" + QByteArray(101, 'x') + "\nCleo\n");
    const ProgramRun longName = Run({"--names", "names.txt", "-o", "{name}.bmp"});
    EXPECT_EQ(longName.ExitCode, 2);
    EXPECT_TRUE(longName.Errors.contains(QStringLiteral("line 3 of the names file names.txt is longer than 100")))
        << longName.Errors.toStdString();
    const ProgramRun longText = Run({"--text", QString(101, u'x'), "-o", "key.bmp"});
    EXPECT_EQ(longText.ExitCode, 2);

    // Bytes that are not UTF-8 never reach Qt's conversion: a shell passes them.
    QProcess shell;
    shell.setWorkingDirectory(folder.path());
    // The word after the script becomes $0, the program to run. printf turns octal 353 into the
    // byte 0xEB, which opens a three-byte UTF-8 sequence that is never finished here.
    shell.start(QStringLiteral("/bin/sh"), {"-c", "exec \"$0\" --text \"$(printf 'Zo\\353')\" -o key.bmp", PATTERN_PROGRAM});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 2);
    EXPECT_TRUE(shell.readAllStandardError().contains("--text is not UTF-8 text"));
    // One look covers all three refusals above, since they share the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"names.txt"});
}

TEST_F(ProgramUnderPressure, HostileNamesStillMakeWellFormedSvg)
{
    // In turn: control characters and noncharacters that XML 1.0 forbids even when escaped, markup
    // that must be escaped, "]]>" which may not stand in plain text, and a right-to-left override,
    // which is allowed.
    const std::vector<QString> names{
        QStringLiteral("Ann\u0001\u001B[31m"),
        QStringLiteral("Bo\uFFFE\uFFFF"),
        QStringLiteral("<Cleo & \"Dan\">"),
        QStringLiteral("]]><!--x"),
        QStringLiteral("Eve\u202Egpj"),
    };
    for (size_t i = 0; i < names.size(); ++i) {
        // With --back each run writes two files, for instance hostile0.svg and hostile0_back.svg,
        // and both are checked.
        const QString file = QStringLiteral("hostile%1.svg").arg(i);
        const ProgramRun run = Run({"--text", names[i], "--back", "-o", file});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        for (const QString& written : {file, QStringLiteral("hostile%1_back.svg").arg(i)}) {
            QProcess lint;
            lint.start(QStringLiteral("xmllint"), {"--noout", In(written)});
            ASSERT_TRUE(lint.waitForFinished(60000)) << "xmllint is missing";
            EXPECT_EQ(lint.exitCode(), 0) << written.toStdString() << ": " << lint.readAllStandardError().toStdString();
        }
    }
}

TEST_F(ProgramUnderPressure, AnInterruptedBatchLeavesNoTemporaryAndEndsByTheSignal)
{
    WriteFile(In("names.txt"), Names(400));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("keys")));
    const QString keys = In(QStringLiteral("keys"));
    int interrupted = 0;
    // The round sets how many files to wait for, 4 up to 23, and a further delay of 137
    // microseconds a round, modulo 1000: round 8 sleeps 1096 % 1000 = 96.
    for (int round = 0; round < 20; ++round) {
        const int signal = round % 2 ? SIGINT : SIGTERM;
        ErrorsFile errors;
        // Large files, so that a signal often lands while one is written.
        StartedProgram program({"--names", "names.txt", "--inches", "5", "--back", "-o", "keys/{n}-{name}.bmp"},
            folder.path(), errors.Descriptor());
        // Somewhere in the middle of a file: after a few, at a moment that
        // differs from round to round.
        for (int waited = 0; waited < 10000 && QDir(keys).entryList(QDir::Files).size() < 4 + round; waited += 2)
            ::usleep(2000);
        ::usleep(useconds_t(137 * round % 1000));
        ::kill(program.Pid(), signal);
        const int status = program.Wait();
        // A program that caught the signal, tidied up and then called exit would not count here:
        // the signal itself must end it. An exit with 0 is accepted because the batch may finish
        // before the signal arrives.
        if (WIFSIGNALED(status)) {
            ++interrupted;
            EXPECT_EQ(WTERMSIG(status), signal) << "round " << round;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": " << errors.Text().toStdString();
        }
        const QStringList left = QDir(keys).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << "round " << round << ": " << left.join(u' ').toStdString();
        // The next round counts files from nothing; with these left in place its wait would be
        // over at once.
        for (const QString& name : QDir(keys).entryList(QDir::Files))
            QFile::remove(keys + u'/' + name);
    }
    // At least 16 of the 20 rounds must be cut short, or the checks for leftovers would have
    // proved little.
    EXPECT_GT(interrupted, 15) << "the batch was meant to be interrupted";
}

TEST_F(ProgramUnderPressure, ProgressNobodyReadsIsDroppedAndThePatternsAreStillWritten)
{
    WriteFile(In("names.txt"), Names(30));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // The program gets the writing end for its messages. The test closes its own copy next,
    // because while that stayed open the read below would never see the end of the pipe if the
    // program stopped early.
    StartedProgram program({"--names", "names.txt", "-o", "{n}.svg"}, folder.path(), channel[1]);
    ::close(channel[1]);
    // Two lines read, then the reader goes away, as `| head -2` does.
    int lines = 0;
    char c;
    // Reading byte by byte takes exactly two lines and no more. End of file (0) and an error (-1)
    // both end the loop.
    while (lines < 2 && ::read(channel[0], &c, 1) == 1)
        lines += c == '\n';
    ::close(channel[0]);
    const int status = program.Wait();
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process; that
    // would show here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.svg")}, QDir::Files).size(), 30);
}

// A disk that is full after a few patterns.
class SmallDisk {
public:
    explicit SmallDisk(const char* size)
    {
        const QByteArray options = QByteArray("size=") + size;
        // Mounting needs privileges, so a failure is only remembered and the test can skip itself.
        FMounted = ::mount("tmpfs", QFile::encodeName(FFolder.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    // The destructor's body runs before the members are destroyed, so the disk is unmounted before
    // QTemporaryDir removes the folder it was mounted on.
    ~SmallDisk()
    {
        if (FMounted)
            ::umount(QFile::encodeName(FFolder.path()).constData());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return FMounted; }
    QString Path() const { return FFolder.path(); }

private:
    QTemporaryDir FFolder;
    bool FMounted = false;
};

TEST_F(ProgramUnderPressure, AFullDiskIsReportedWithItsReasonAndLeavesNoPart)
{
    // Room for two of the 701,430-byte patterns, not three.
    SmallDisk disk("1600k");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small disk needs the right to mount one";
    // The names lie outside the small disk, so its 1600 * 1024 = 1,638,400 bytes are left to the
    // patterns: two take 1,402,860, three would need 2,104,290.
    WriteFile(In("names.txt"), Names(3));
    const ProgramRun batch = RunProgram({"--names", In("names.txt"), "-o", "{n}.bmp"}, disk.Path());
    EXPECT_EQ(batch.ExitCode, 1);
    EXPECT_TRUE(batch.Errors.contains(QStringLiteral("3/3 Kid3: FAILED: Cannot write file 3.bmp: No space left on device")))
        << batch.Errors.toStdString();
    // Hidden files are listed too, so neither a cut-off 3.bmp nor a temporary under a dot name can
    // slip through.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"1.bmp", "2.bmp"}));

    // A PDF batch too big for what is left: nothing of it stays.
    WriteFile(In("many.txt"), Names(300));
    const ProgramRun pdf = RunProgram({"--names", In("many.txt"), "-o", "all.pdf"}, disk.Path());
    EXPECT_EQ(pdf.ExitCode, 1);
    EXPECT_TRUE(pdf.Errors.endsWith(QStringLiteral("tansywick-pattern: Cannot write file all.pdf: No space left on device\n")))
        << pdf.Errors.right(300).toStdString();
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"1.bmp", "2.bmp"}));
}

TEST_F(ProgramUnderPressure, RunningOutOfMemoryEndsWithAMessageNeverACrash)
{
    // Many pages: a batch that kept each one would run out where one page fits.
    WriteFile(In("names.txt"), Names(300));
    // From too little for the first page to enough for all: each run ends
    // by its own exit, never by a signal. A batch needs no more memory than
    // one page, so the same limits hold for any number of names.
    for (rlim_t megabytes : {90, 100, 110, 120, 200}) {
        ErrorsFile errors;
        // Shifting by 20 turns megabytes into bytes: 90 becomes 94,371,840.
        StartedProgram program({"--names", "names.txt", "-o", "all.pdf"}, folder.path(), errors.Descriptor(),
            megabytes << 20);
        const int status = program.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << megabytes << " MB: ended by signal " << WTERMSIG(status) << "\n"
                                       << errors.Text().right(400).toStdString();
        // Which limit is enough depends on the system, so success is accepted at each of them and
        // only the manner of failing is checked.
        if (WEXITSTATUS(status) != 0) {
            EXPECT_EQ(WEXITSTATUS(status), 1) << megabytes << " MB";
            EXPECT_TRUE(errors.Text().endsWith(QStringLiteral("tansywick-pattern: out of memory\n")))
                << megabytes << " MB: " << errors.Text().right(400).toStdString();
        }
        EXPECT_TRUE(Hidden().isEmpty()) << megabytes << " MB";
    }
}

} // namespace

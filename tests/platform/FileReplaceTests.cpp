/*
 * Checks, on the real file system, that contents given for a name either take the name whole or
 * leave what stood there untouched. Regular files go through a temporary beside the target, while
 * devices, pipes and the process's own descriptors are written into directly. The contents come as
 * a byte array, from a callback that fills a device, or through a TFileReplacement held open until
 * Commit. A fixture gives each test its own empty directory, and most tests end by listing it so
 * that a forgotten temporary shows up. Failures are provoked with a lowered file size limit,
 * unusable names and withdrawn permissions.
 */
#include "ErrorMessage.h"
#include "FileContents.h"

#include "FileReplace.h"
#include "Object.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns a refused replacement into its message text, so that tests compare the whole wording,
// including the name exactly as it was passed.
std::string ReplaceError(const QString& fileName, const QByteArray& data)
{
    return ErrorOf([&] { ReplaceFileContents(fileName, data); });
}

// Makes every write beyond Limit bytes fail, as a full disk does.
class FileSizeLimit {
public:
    // The limit belongs to the whole process, so it also binds any other file the process writes
    // while the object lives. Tests therefore keep it in a small block and do most of their
    // checking after it has ended.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, write fails with EFBIG instead, the "File too large" seen in the expected
        // messages. This has to come before the limit is lowered.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = FOld;
        // Only the soft limit goes down. The hard limit stays as it was, since an unprivileged
        // process could not raise it again in the destructor.
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse: the limit is lifted while the signal is still ignored, so no write in
        // between can end the process.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // A copy would put the old limit back when it is destroyed, while the first object is still
    // meant to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

class FileReplace : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Hidden entries are included so that a temporary with a leading dot counts as left behind.
    // Pipes and device nodes are not listed without QDir::System. The names come sorted, so
    // expected lists are written in alphabetical order.
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    // Made anew for each test and deleted with its contents afterwards, so no test sees another's
    // files.
    QTemporaryDir dir;
};

TEST_F(FileReplace, WritesANewFileWithTheUsualPermissions)
{
    ReplaceFileContents(Path("new.bmp"), "fresh");
    EXPECT_EQ(ReadFile(Path("new.bmp")), QByteArray("fresh"));
    EXPECT_EQ(Entries(), QStringList{"new.bmp"}) << "nothing left behind";
    // Readable by others as any new file is, not private like a temporary.
    const mode_t mask = umask(022);
    // The mask can only be read by setting it, so the first call installs a throwaway value and
    // this one puts the real mask back.
    umask(mask);
    // With a mask of 022, 022 & 04 is 0 and others may read the file; with 077 the result is 04
    // and they may not.
    EXPECT_EQ(QFileInfo(Path("new.bmp")).permissions().testFlag(QFile::ReadOther), (mask & 04) == 0);
}

TEST_F(FileReplace, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    // Much longer than its replacement, so an overwrite that did not shorten the file would leave
    // a tail of x.
    WriteFile(Path("old.bmp"), QByteArray(5000, 'x'));
    QFile::setPermissions(Path("old.bmp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ReplaceFileContents(Path("old.bmp"), "short");
    EXPECT_EQ(ReadFile(Path("old.bmp")), QByteArray("short"));
    // Qt also reports what the current user may do, in the 0x0700 bits. For the owner the raw
    // value would be 0x6640; masking leaves 0x6040, which is what was set above.
    const QFile::Permissions ownerGroupOther = QFileInfo(Path("old.bmp")).permissions() & 0x7077;
    EXPECT_EQ(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(Entries(), QStringList{"old.bmp"});
}

TEST_F(FileReplace, NamesThatCannotBeCreatedAreReportedAsPassed)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString inMissingFolder = Path("missing/pattern.bmp");
    EXPECT_EQ(ReplaceError(inMissingFolder, "x"), "Cannot create file " + inMissingFolder.toStdString());
    EXPECT_EQ(ReplaceError(Path("folder"), "x"), "Cannot create file " + Path("folder").toStdString());
    EXPECT_EQ(ReplaceError(Path("folder/"), "x"), "Cannot create file " + Path("folder/").toStdString());
    EXPECT_EQ(ReplaceError("", "x"), "Cannot create file ");

    // A relative name is taken from the working directory and reported
    // unchanged.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(ReplaceError("missing/pattern.bmp", "x"), "Cannot create file missing/pattern.bmp");
    ReplaceFileContents("relative.bmp", "here");
    // The working directory is shared by the whole process, so it is put back before the checks
    // that follow.
    QDir::setCurrent(before);
    EXPECT_EQ(ReadFile(Path("relative.bmp")), QByteArray("here"));
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

TEST_F(FileReplace, AFailedWriteLeavesTheOldFileWholeAndNoTemporary)
{
    WriteFile(Path("pattern.bmp"), "the pattern that was there");
    std::string error;
    {
        const FileSizeLimit limit(4096);
        error = ReplaceError(Path("pattern.bmp"), QByteArray(100000, 'n'));
    }
    EXPECT_EQ(error, "Cannot write file " + Path("pattern.bmp").toStdString() + ": File too large");
    EXPECT_EQ(ReadFile(Path("pattern.bmp")), QByteArray("the pattern that was there"));
    EXPECT_EQ(Entries(), QStringList{"pattern.bmp"});
}

// Why a name could not be created, as the command line tells it.
std::string CreateReason(const QString& fileName)
{
    try {
        ReplaceFileContents(fileName, "x");
    } catch (const ECreateFileError& error) {
        return error.Reason();
    }
    // No system reason reads like this, so a name that is unexpectedly accepted fails the
    // comparison. Exceptions of other types pass through and fail the test.
    return "created";
}

TEST_F(FileReplace, TheSystemsReasonIsKeptApartFromTheMessage)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_EQ(CreateReason(Path("missing/pattern.bmp")), "No such file or directory");
    EXPECT_EQ(CreateReason(Path("folder")), "Is a directory");
    // One byte more than the 255 a name may have.
    EXPECT_EQ(CreateReason(Path(QString(256, u'n'))), "File name too long");
    EXPECT_EQ(Entries(), QStringList{"folder"});
}

TEST_F(FileReplace, ANameAsLongAsTheFileSystemAllowsCanBeWritten)
{
    // 255 bytes is the most a name may have here; the temporary beside it must fit too.
    for (int bytes : {244, 248, 255}) {
        // The extension takes four of the bytes: for 255 the name is 251 letters and ".bmp".
        const QString name = QString(bytes - 4, u'k') + QStringLiteral(".bmp");
        ReplaceFileContents(Path(name), "long");
        EXPECT_EQ(ReadFile(Path(name)), QByteArray("long")) << bytes;
        // The second round replaces an existing file, where the first created one.
        ReplaceFileContents(Path(name), "again");
        EXPECT_EQ(ReadFile(Path(name)), QByteArray("again")) << bytes;
    }
    // Two-byte characters are never cut in half for the temporary's name.
    const QString wide = QString(127, u'ë');
    // 127 characters of two bytes each make 254 bytes, just inside the limit.
    ReplaceFileContents(Path(wide), "wide");
    EXPECT_EQ(ReadFile(Path(wide)), QByteArray("wide"));
    // Three names from the loop and the wide one; a leftover temporary would make five.
    EXPECT_EQ(Entries().size(), 4);
}

TEST_F(FileReplace, DevicesAndPipesAreWrittenIntoNotReplaced)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path("null.bmp")));
    ReplaceFileContents(QStringLiteral("/dev/null"), "gone");
    ReplaceFileContents(Path("null.bmp"), "gone too");
    // Unlike a link to an ordinary file, a link to a device stays, and the device behind it is
    // written to.
    EXPECT_TRUE(QFileInfo(Path("null.bmp")).isSymLink());
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));

    // A full device says so.
    EXPECT_EQ(ReplaceError(QStringLiteral("/dev/full"), "x"), "Cannot write file /dev/full: No space left on device");

    // A pipe gets the contents, and stays a pipe.
    const QByteArray fifo = QFile::encodeName(Path("pipe.svg"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // The reading end must be open first, because opening a pipe for writing normally waits for a
    // reader. O_NONBLOCK keeps this open from waiting for a writer in turn, as both ends are in
    // one thread.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ReplaceFileContents(Path("pipe.svg"), "through the pipe");
    // Zeroed so that the 16 bytes read are followed by a terminator for the string comparison.
    char received[64] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 16);
    ::close(reader);
    EXPECT_STREQ(received, "through the pipe");
    // Entries() would miss the pipe, so the listing is repeated here with QDir::System.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"null.bmp", "pipe.svg"}));
    EXPECT_FALSE(QFileInfo(Path("pipe.svg")).isFile());
}

// The names of our own descriptors are the redirections a shell made:
// written through, an appending one keeps what it held.
TEST_F(FileReplace, NamesOfOurOwnDescriptorsAreWrittenThroughThem)
{
    WriteFile(Path("log.txt"), "kept\n");
    // O_APPEND belongs to this open descriptor. On Linux, opening /dev/fd/N afresh does not carry
    // it over, so "kept" surviving with the three lines after it shows that the contents went to
    // the end.
    const int descriptor = ::open(QFile::encodeName(Path("log.txt")).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    const QString number = QString::number(descriptor);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/fd/") + number, Path("log.lnk")));
    EXPECT_EQ(ReplaceFileContents(QStringLiteral("/dev/fd/") + number, "one\n"), QStringLiteral("/dev/fd/") + number);
    ReplaceFileContents(QStringLiteral("/proc/self/fd/") + number, "two\n");
    ReplaceFileContents(Path("log.lnk"), "three\n");
    ::close(descriptor);
    EXPECT_EQ(ReadFile(Path("log.txt")), "kept\none\ntwo\nthree\n");
    EXPECT_TRUE(QFileInfo(Path("log.lnk")).isSymLink());
    // Nothing is made in /dev or /proc.
    EXPECT_EQ(ReplaceError(QStringLiteral("/dev/tansywick-test.svg"), "x"), "Cannot create file /dev/tansywick-test.svg");
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/tansywick-test.svg")));
    EXPECT_EQ(Entries(), (QStringList{"log.lnk", "log.txt"}));
}

TEST_F(FileReplace, ASignalHandlerCanRemoveTheTemporaryBeingWritten)
{
    QStringList during;
    const std::string error = ErrorOf([&] {
        ReplaceFileContents(Path("pattern.bmp"), [&](QIODevice& file) {
            file.write("half a pattern");
            // Called from inside the writer, standing in for a signal that arrives halfway through
            // the contents.
            RemoveTemporaryInFlight();
            during = Entries();
            // The writer reports success, so the error checked below arises afterwards, when the
            // temporary is no longer there to take the name.
            return true;
        });
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(u' ').toStdString();
    EXPECT_EQ(error, "Cannot create file " + Path("pattern.bmp").toStdString());
    EXPECT_TRUE(Entries().isEmpty());
    // Nothing is in flight afterwards: a late signal removes nothing.
    WriteFile(Path("kept.bmp"), "kept");
    RemoveTemporaryInFlight();
    EXPECT_EQ(Entries(), QStringList{"kept.bmp"});
}

TEST_F(FileReplace, AReplacementHeldOpenTakesTheNameOnlyWhenCommitted)
{
    WriteFile(Path("pattern.pdf"), "the old document");
    {
        // Leaving the block without Commit must discard the new file and keep the old.
        TFileReplacement abandoned(Path("pattern.pdf"));
        abandoned.Device().write("half a document");
        EXPECT_EQ(Entries().size(), 2) << "the new file stands beside the old";
    }
    EXPECT_EQ(Entries(), QStringList{"pattern.pdf"});
    EXPECT_EQ(ReadFile(Path("pattern.pdf")), QByteArray("the old document"));

    // A writer that does not look at what its writes return: the first
    // failure is kept, later writes are refused, and Commit reports it.
    std::string error;
    {
        TFileReplacement full(Path("pattern.pdf"));
        const FileSizeLimit limit(4096);
        // Only 4096 of the 10000 bytes fit under the limit.
        full.Device().write(QByteArray(10000, 'p'));
        EXPECT_EQ(full.Device().write("more"), -1);
        error = ErrorOf([&] { full.Commit(); });
    }
    EXPECT_EQ(error, "Cannot write file " + Path("pattern.pdf").toStdString() + ": File too large");
    EXPECT_EQ(ReadFile(Path("pattern.pdf")), QByteArray("the old document"));

    TFileReplacement done(Path("pattern.pdf"));
    done.Device().write("the new document");
    done.Commit();
    EXPECT_EQ(ReadFile(Path("pattern.pdf")), QByteArray("the new document"));
    // Checked while the replacement object is still alive: Commit itself leaves no temporary,
    // without waiting for the destructor.
    EXPECT_EQ(Entries(), QStringList{"pattern.pdf"});
}

TEST_F(FileReplace, AWriterThatIgnoresAShortWriteStillReplacesNothing)
{
    WriteFile(Path("page.pdf"), "the page printed before");
    std::string error;
    {
        const FileSizeLimit limit(4096);
        TFileReplacement replacement(Path("page.pdf"));
        // As Qt's PDF writer does: a write that only partly fits, its
        // result unread, and no later write to fail in its place.
        replacement.Device().write(QByteArray(100000, 'p'));
        error = ErrorOf([&] { replacement.Commit(); });
    }
    EXPECT_EQ(error, "Cannot write file " + Path("page.pdf").toStdString() + ": File too large");
    EXPECT_EQ(ReadFile(Path("page.pdf")), QByteArray("the page printed before"));
    EXPECT_EQ(Entries(), QStringList{"page.pdf"});

    {
        TFileReplacement abandoned(Path("other.pdf"));
        abandoned.Device().write("never committed");
    }
    EXPECT_EQ(Entries(), QStringList{"page.pdf"}) << "nothing left behind";
}

TEST_F(FileReplace, ContentsWrittenInPiecesAreAllOrNothing)
{
    WriteFile(Path("pattern.bmp"), "the pattern that was there");
    ReplaceFileContents(Path("pattern.bmp"), [](QIODevice& file) {
        // Each piece is six bytes, and && stops at the first one that falls short, so false tells
        // the caller to give up.
        return file.write("first ") == 6 && file.write("second") == 6;
    });
    EXPECT_EQ(ReadFile(Path("pattern.bmp")), QByteArray("first second"));

    // A writer that gives up, or throws, leaves the name as it was.
    EXPECT_THROW(ReplaceFileContents(Path("pattern.bmp"),
                     [](QIODevice& file) { return file.write("half") == 4 && false; }),
        Exception);
    // The return type is spelled out because the body only throws, and would otherwise be deduced
    // as void.
    EXPECT_THROW(ReplaceFileContents(Path("pattern.bmp"),
                     [](QIODevice& file) -> bool {
                         file.write("half");
                         throw Exception("the picture could not be made");
                     }),
        Exception);
    EXPECT_EQ(ReadFile(Path("pattern.bmp")), QByteArray("first second"));
    EXPECT_EQ(Entries(), QStringList{"pattern.bmp"});
}

TEST_F(FileReplace, ALinkAtTheNameIsReplacedAndItsTargetLeftAlone)
{
    WriteFile(Path("precious.txt"), "keep me");
    ASSERT_TRUE(QFile::link(Path("precious.txt"), Path("pattern.bmp")));
    // The target's folder does not exist either, so following this link could not succeed.
    ASSERT_TRUE(QFile::link(Path("nowhere/absent.txt"), Path("dangling.bmp")));

    ReplaceFileContents(Path("pattern.bmp"), "new pattern");
    ReplaceFileContents(Path("dangling.bmp"), "back side");

    EXPECT_FALSE(QFileInfo(Path("pattern.bmp")).isSymLink());
    EXPECT_EQ(ReadFile(Path("pattern.bmp")), QByteArray("new pattern"));
    EXPECT_EQ(ReadFile(Path("precious.txt")), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(Path("dangling.bmp")).isSymLink());
    EXPECT_EQ(ReadFile(Path("dangling.bmp")), QByteArray("back side"));
    EXPECT_FALSE(QFileInfo::exists(Path("nowhere")));
}

TEST_F(FileReplace, ReadOnlyFilesAndFoldersAreLeftAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    WriteFile(Path("locked.bmp"), "locked");
    // Renaming over a file needs write permission on its folder, not on the file, so the refusal
    // has to come from heeding the file's own permissions.
    QFile::setPermissions(Path("locked.bmp"), QFile::ReadOwner);
    EXPECT_EQ(ReplaceError(Path("locked.bmp"), "x"), "Cannot create file " + Path("locked.bmp").toStdString());
    EXPECT_EQ(ReadFile(Path("locked.bmp")), QByteArray("locked"));

    ASSERT_TRUE(QDir(dir.path()).mkdir("shut"));
    // The folder can be entered and listed, but nothing can be created in it, the temporary
    // included.
    QFile::setPermissions(Path("shut"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(ReplaceError(Path("shut/new.bmp"), "x"), "Cannot create file " + Path("shut/new.bmp").toStdString());
    QFile::setPermissions(Path("shut"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(Path("shut")).isEmpty());
}

} // namespace

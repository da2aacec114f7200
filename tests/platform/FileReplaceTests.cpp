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
#include <unistd.h>

namespace {

std::string ReplaceError(const QString& fileName, const QByteArray& data)
{
    return ErrorOf([&] { ReplaceFileContents(fileName, data); });
}

// Makes every write beyond Limit bytes fail, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = FOld;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

class FileReplace : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
};

TEST_F(FileReplace, WritesANewFileWithTheUsualPermissions)
{
    ReplaceFileContents(Path("new.bmp"), "fresh");
    EXPECT_EQ(ReadFile(Path("new.bmp")), QByteArray("fresh"));
    EXPECT_EQ(Entries(), QStringList{"new.bmp"}) << "nothing left behind";
    // Readable by others as any new file is, not private like a temporary.
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(QFileInfo(Path("new.bmp")).permissions().testFlag(QFile::ReadOther), (mask & 04) == 0);
}

TEST_F(FileReplace, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    WriteFile(Path("old.bmp"), QByteArray(5000, 'x'));
    QFile::setPermissions(Path("old.bmp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ReplaceFileContents(Path("old.bmp"), "short");
    EXPECT_EQ(ReadFile(Path("old.bmp")), QByteArray("short"));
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
        return file.write("first ") == 6 && file.write("second") == 6;
    });
    EXPECT_EQ(ReadFile(Path("pattern.bmp")), QByteArray("first second"));

    // A writer that gives up, or throws, leaves the name as it was.
    EXPECT_THROW(ReplaceFileContents(Path("pattern.bmp"),
                     [](QIODevice& file) { return file.write("half") == 4 && false; }),
        Exception);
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
    QFile::setPermissions(Path("locked.bmp"), QFile::ReadOwner);
    EXPECT_EQ(ReplaceError(Path("locked.bmp"), "x"), "Cannot create file " + Path("locked.bmp").toStdString());
    EXPECT_EQ(ReadFile(Path("locked.bmp")), QByteArray("locked"));

    ASSERT_TRUE(QDir(dir.path()).mkdir("shut"));
    QFile::setPermissions(Path("shut"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(ReplaceError(Path("shut/new.bmp"), "x"), "Cannot create file " + Path("shut/new.bmp").toStdString());
    QFile::setPermissions(Path("shut"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(Path("shut")).isEmpty());
}

} // namespace

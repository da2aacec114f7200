#include "PrivateCupsServer.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cstdlib>
#include <thread>
#include <grp.h>
#include <pwd.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 15s;
constexpr auto kStopLimit = 5s;
constexpr int kToolLimitMs = 10000;
constexpr auto kPoll = 20ms;

// CUPS keeps its daemon and administration tools in sbin, which is not on
// every user's path.
QString FindTool(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString ReadTail(const QString& path, qint64 most)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    if (file.size() > most)
        file.seek(file.size() - most);
    return QString::fromUtf8(file.readAll());
}

// The group cupsd lets administer it: the one this process runs as, so
// that lpadmin from the test is allowed, whoever runs the tests.
QString OwnGroup()
{
    const group* own = getgrgid(getegid());
    return own ? QString::fromLocal8Bit(own->gr_name) : QStringLiteral("root");
}

void UseServer(const char* server)
{
    if (server)
        setenv("CUPS_SERVER", server, 1);
    else
        unsetenv("CUPS_SERVER");
    // Forget the server and connection libcups may hold for this thread, so
    // its next call reads the variable again.
    cupsSetServer(nullptr);
}

} // namespace

PrivateCupsServer::PrivateCupsServer()
    : FPdfFolderExisted(QFileInfo::exists(CupsPdfOutput::Folder()))
{
    if (const char* previous = std::getenv("CUPS_SERVER"))
        FPreviousServer = QByteArray(previous);
    Start();
    if (Running())
        UseServer(QFile::encodeName(Socket()).constData());
}

PrivateCupsServer::~PrivateCupsServer()
{
    Stop();
    // cups-pdf makes the folder for the first job; gone again if it is empty.
    if (!FPdfFolderExisted)
        QDir().rmdir(CupsPdfOutput::Folder());
    UseServer(FPreviousServer ? FPreviousServer->constData() : nullptr);
}

QString PrivateCupsServer::Socket() const { return FFolder.filePath(QStringLiteral("cups.sock")); }

void PrivateCupsServer::Start()
{
    const QString cupsd = FindTool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        FMissing = true;
        FProblem = "cupsd is not installed (scripts/install-deps installs cups)";
        return;
    }
    if (!FFolder.isValid()) {
        FProblem = "no temporary folder for the scheduler: " + FFolder.errorString().toStdString();
        return;
    }
    if (QFile::encodeName(Socket()).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        FProblem = "the temporary folder's name is too long for a socket: " + Socket().toStdString();
        return;
    }

    const QDir root(FFolder.path());
    for (const char* folder : {"state", "cache", "spool", "log"})
        root.mkpath(QString::fromLatin1(folder));
    // A new scheduler numbers its jobs from 1 unless its job cache says
    // otherwise, and cups-pdf names its files by that number, all in one
    // folder: a random first number keeps two test processes side by side
    // from writing the same name.
    const int firstJob = QRandomGenerator::global()->bounded(1000, 1 << 30);
    const QString path = root.path();
    const bool written = WriteText(root.filePath(QStringLiteral("cache/job.cache")),
                             QStringLiteral("NextJobId %1\n").arg(firstJob))
        && WriteText(root.filePath(QStringLiteral("cups-files.conf")),
            QStringLiteral("ServerRoot %1\n"
                           "StateDir %1/state\n"
                           "CacheDir %1/cache\n"
                           "RequestRoot %1/spool\n"
                           "ErrorLog %1/log/error_log\n"
                           "AccessLog %1/log/access_log\n"
                           "PageLog %1/log/page_log\n"
                           "SystemGroup %2\n")
                .arg(path, OwnGroup()))
        && WriteText(root.filePath(QStringLiteral("cupsd.conf")),
            QStringLiteral("Listen %1\n"
                           "LogLevel info\n"
                           "Browsing No\n"
                           "WebInterface No\n"
                           "<Location />\n"
                           "  Order allow,deny\n"
                           "  Allow localhost\n"
                           "</Location>\n")
                .arg(Socket()));
    if (!written) {
        FProblem = "cannot write the scheduler's configuration in " + path.toStdString();
        return;
    }

    const QStringList configuration{QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
        QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))};
    FScheduler.setProcessChannelMode(QProcess::MergedChannels);
    FScheduler.start(cupsd, QStringList{QStringLiteral("-f")} + configuration);
    if (!FScheduler.waitForStarted()) {
        FProblem = "cupsd did not start: " + FScheduler.errorString().toStdString();
        return;
    }
    const auto why = [&] {
        // cupsd leaves a configuration it refuses unexplained; its own
        // check of the files says why.
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(cupsd, QStringList{QStringLiteral("-t")} + configuration);
        check.waitForFinished(kToolLimitMs);
        return Log() + check.readAll().toStdString();
    };
    QElapsedTimer waited;
    waited.start();
    while (!Answers()) {
        // Waiting for it to end is the pause between two tries.
        if (FScheduler.waitForFinished(int(kPoll.count()))) {
            FProblem = "cupsd stopped with exit code " + std::to_string(FScheduler.exitCode()) + ":\n" + why();
            return;
        }
        if (waited.elapsed() > std::chrono::milliseconds(kStartLimit).count()) {
            FProblem = "cupsd did not answer on " + Socket().toStdString() + ":\n" + why();
            Stop();
            return;
        }
    }
}

void PrivateCupsServer::Stop()
{
    if (FScheduler.state() == QProcess::NotRunning)
        return;
    FScheduler.terminate();
    if (!FScheduler.waitForFinished(int(std::chrono::milliseconds(kStopLimit).count()))) {
        FScheduler.kill();
        FScheduler.waitForFinished();
    }
}

std::unique_ptr<http_t, void (*)(http_t*)> PrivateCupsServer::Connect() const
{
    const QByteArray socket = QFile::encodeName(Socket());
    return {httpConnect2(socket.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr),
        httpClose};
}

bool PrivateCupsServer::Answers() const
{
    const auto http = Connect();
    if (!http)
        return false;
    // Any answer will do, "no default printer" included.
    ipp_t* response = cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    ippDelete(response);
    return response != nullptr;
}

std::string PrivateCupsServer::Administer(const QString& tool, const QStringList& arguments)
{
    const QString program = FindTool(tool);
    if (program.isEmpty())
        return tool.toStdString() + " is not installed";
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, QStringList{QStringLiteral("-h"), Socket()} + arguments);
    const std::string command = (tool + u' ' + arguments.join(u' ')).toStdString();
    if (!run.waitForFinished(kToolLimitMs)) {
        run.kill();
        run.waitForFinished();
        return command + " did not finish";
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return command + " failed: " + run.readAll().toStdString();
    return {};
}

std::string PrivateCupsServer::AddPdfQueue(const QString& name, const QString& resolution)
{
    return Administer(QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
            QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
            QStringLiteral("Resolution=") + resolution});
}

std::vector<PrivateCupsServer::Job> PrivateCupsServer::Jobs(const QString& queue) const
{
    std::vector<Job> found;
    const auto http = Connect();
    if (!http)
        return found;
    const QByteArray name = queue.toUtf8();
    cups_job_t* jobs = nullptr;
    const int count
        = cupsGetJobs2(http.get(), &jobs, queue.isEmpty() ? nullptr : name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        found.push_back({jobs[i].id, jobs[i].state, jobs[i].creation_time});
    cupsFreeJobs(count, jobs);
    return found;
}

bool PrivateCupsServer::WaitForJobs(std::chrono::milliseconds limit) const
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        bool busy = false;
        for (const Job& job : Jobs())
            busy = busy || job.State < IPP_JSTATE_STOPPED;
        if (!busy)
            return true;
        if (waited.elapsed() > limit.count())
            return false;
        std::this_thread::sleep_for(kPoll);
    }
}

std::string PrivateCupsServer::Log()
{
    const QString output = QString::fromLocal8Bit(FScheduler.readAll());
    const QString log = ReadTail(FFolder.filePath(QStringLiteral("log/error_log")), 16 * 1024);
    return (output + log).toStdString();
}

CupsPdfOutput::CupsPdfOutput(const PrivateCupsServer::Job& job)
{
    // cups-pdf puts the number after the title ("title-job_7.pdf") or,
    // set otherwise, before it ("job_7-title.pdf"). A file of that name from
    // before the job is someone else's.
    const QString number = QStringLiteral("job_%1").arg(job.Id);
    const QDir folder(Folder());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
        const QString name = file.fileName();
        const bool named = name.endsWith(u'-' + number + QStringLiteral(".pdf")) || name.startsWith(number + u'-');
        if (named && file.lastModified().toSecsSinceEpoch() >= job.Created) {
            FPath = file.filePath();
            return;
        }
    }
}

CupsPdfOutput::~CupsPdfOutput()
{
    if (!FPath.isEmpty())
        QFile::remove(FPath);
}

QString CupsPdfOutput::Folder()
{
    // Debian's cups-pdf writes to ${HOME}/PDF, the home of the job's user
    // as the system knows it rather than this process's HOME.
    const passwd* user = getpwuid(geteuid());
    const QString home = user ? QFile::decodeName(user->pw_dir) : QDir::homePath();
    return home + QStringLiteral("/PDF");
}

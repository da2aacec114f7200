#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cups/cups.h>

// A CUPS scheduler of the test's own for as long as it lives: its
// configuration, state, spool and logs in a temporary folder, listening on a
// socket there, never on the system's queues or /etc/cups. libcups in this
// process is pointed at it through CUPS_SERVER, which QPrinter and
// QPrinterInfo read as every client of libcups does; the variable and
// anything libcups kept of the old server are put back when it goes.
//
// Its queues print with cups-pdf, which writes each job as a PDF file in the
// job's user's PDF folder, named with the job's number.
class PrivateCupsServer {
public:
    PrivateCupsServer();
    ~PrivateCupsServer(); // stops the scheduler and removes its folder
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    bool Running() const { return FProblem.empty(); }
    // cupsd is not installed: a reason to skip, where anything else that
    // keeps it from starting is a failure.
    bool Missing() const { return FMissing; }
    // Why it is not running, with what cupsd said.
    const std::string& Problem() const { return FProblem; }
    QString Socket() const;

    // A cups-pdf queue that prints at Resolution ("600dpi"); the error,
    // or empty.
    std::string AddPdfQueue(const QString& name, const QString& resolution);
    // Runs one of CUPS's administration tools (lpadmin, cupsreject) on
    // this scheduler; the error, or empty.
    std::string Administer(const QString& tool, const QStringList& arguments);

    struct Job {
        int Id = 0;
        ipp_jstate_t State = IPP_JSTATE_PENDING;
        std::time_t Created = 0;
    };
    // Every job the queue was given, finished or not; every queue's when
    // none is named.
    std::vector<Job> Jobs(const QString& queue = QString()) const;
    // Waits until no job is waiting or printing, for Limit at most; false
    // when one still is.
    bool WaitForJobs(std::chrono::milliseconds limit) const;

    // The scheduler's own log, for a failure message.
    std::string Log();

private:
    std::unique_ptr<http_t, void (*)(http_t*)> Connect() const;
    bool Answers() const;
    void Start();
    void Stop();

    QTemporaryDir FFolder;
    QProcess FScheduler;
    bool FPdfFolderExisted;
    bool FMissing = false;
    std::string FProblem;
    std::optional<QByteArray> FPreviousServer;
};

// The PDF that cups-pdf wrote for one job, found by the job's number in
// the user's PDF folder and removed when this goes; nothing else there is
// touched.
class CupsPdfOutput {
public:
    explicit CupsPdfOutput(const PrivateCupsServer::Job& job);
    ~CupsPdfOutput();
    CupsPdfOutput(const CupsPdfOutput&) = delete;
    CupsPdfOutput& operator=(const CupsPdfOutput&) = delete;

    // Empty when the job left no file.
    const QString& Path() const { return FPath; }
    static QString Folder();

private:
    QString FPath;
};

// A test suite with one private scheduler for all its tests: each test is
// skipped where cupsd is not installed, and fails with cupsd's own words
// where it would not start.
template <class Base = ::testing::Test>
class WithPrivateCupsServer : public Base {
protected:
    static void SetUpTestSuite()
    {
        Base::SetUpTestSuite();
        server = std::make_unique<PrivateCupsServer>();
    }
    static void TearDownTestSuite()
    {
        server.reset();
        Base::TearDownTestSuite();
    }

    void SetUp() override
    {
        Base::SetUp();
        if (server->Missing())
            GTEST_SKIP() << server->Problem();
        ASSERT_TRUE(server->Running()) << server->Problem();
    }

    static inline std::unique_ptr<PrivateCupsServer> server;
};

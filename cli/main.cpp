// tansywick-pattern: the window's key chain patterns from the command line.
#include "FileReplace.h"
#include "PatternOptions.h"
#include "PatternRun.h"
#include "PrintableText.h"

#include <QGuiApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <unistd.h>

namespace {

// Text for standard output; false when it could not all be written (a full
// device, a closed pipe), which a script must be able to see.
bool Print(const QByteArray& text)
{
    return std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size())
        && std::fflush(stdout) == 0;
}

int Run(int argc, char** argv)
{
    try {
        CheckTextIsUtf8(argc, argv);
        const TPatternOptions options = ParsePatternOptions(QCoreApplication::arguments());
        if (options.Help || options.Version) {
            const QByteArray text = options.Help
                ? PatternHelpText().toUtf8()
                : QByteArrayLiteral("tansywick-pattern ") + TANSYWICK_VERSION + '\n';
            if (Print(text))
                return 0;
            // A reader that has read enough (--help | head) is no failure.
            if (errno == EPIPE)
                return 0;
            std::perror("tansywick-pattern: cannot write to standard output");
            return 1;
        }
        return RunPattern(options, stderr, isatty(STDERR_FILENO) == 1);
    } catch (const EUsageError& error) {
        // Messages quote what was typed, which must not drive the terminal.
        std::fprintf(stderr, "tansywick-pattern: %s\nTry 'tansywick-pattern --help' for more.\n",
            Printable(QString::fromStdString(error.what())).constData());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tansywick-pattern: %s\n", Printable(QString::fromStdString(FailureText(error))).constData());
        return 1;
    }
}

// Qt's own notes (a missing runtime folder, say) are not the user's
// business on the command line; its critical errors still show.
void QuietQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tansywick-pattern: %s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Interrupted: the file being written goes, then the program ends as the
// signal would have ended it, so the shell sees why.
void EndOnSignal(int signal)
{
    RemoveTemporaryInFlight();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void HandleSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    // Progress that nobody reads any more is dropped; the patterns are
    // still written. A write to a closed pipe then fails as any write does.
    std::signal(SIGPIPE, SIG_IGN);
    // Past the file size limit a write then fails with "File too large",
    // and the usual way out removes the temporary and says so.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

int main(int argc, char** argv)
{
    HandleSignals();
    qInstallMessageHandler(QuietQtNotes);
    // Never a window: drawing needs no display, and patterns come out the
    // same on every machine. No GLib main loop either: there is no loop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tansywick-pattern"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TANSYWICK_VERSION));

    const int status = Run(argc, argv);
    // Every file is complete and renamed into place by now; tearing down the
    // fonts would only delay the shell.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

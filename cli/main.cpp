// tansywick-pattern: the window's key chain patterns from the command line.
#include "PatternOptions.h"
#include "PatternRun.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace {

int Run()
{
    try {
        const TPatternOptions options = ParsePatternOptions(QCoreApplication::arguments());
        if (options.Help) {
            std::fputs(PatternHelpText().toUtf8().constData(), stdout);
            return 0;
        }
        if (options.Version) {
            std::printf("tansywick-pattern %s\n", TANSYWICK_VERSION);
            return 0;
        }
        return RunPattern(options, stderr, isatty(STDERR_FILENO) == 1);
    } catch (const EUsageError& error) {
        std::fprintf(stderr, "tansywick-pattern: %s\nTry 'tansywick-pattern --help' for more.\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tansywick-pattern: %s\n", error.what());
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

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietQtNotes);
    // Never a window: drawing needs no display, and patterns come out the
    // same on every machine. No GLib main loop either: there is no loop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tansywick-pattern"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TANSYWICK_VERSION));

    const int status = Run();
    // Every file is complete and renamed into place by now; tearing down the
    // fonts and widgets would only delay the shell.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

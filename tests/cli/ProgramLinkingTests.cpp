// The command line draws without a window: it must not load the widget set
// or the printing libraries, whose relocation alone costs it its start-up.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

TEST(ProgramLinking, LoadsQtCoreAndGuiButNoWidgetsOrPrinting)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(PATTERN_PROGRAM)});
    ASSERT_TRUE(ldd.waitForFinished(60000)) << ldd.errorString().toStdString();
    ASSERT_EQ(ldd.exitCode(), 0);
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Gui.so"))) << libraries.toStdString();
    for (const char* unwanted : {"libQt6Widgets", "libQt6PrintSupport", "libcups"})
        EXPECT_FALSE(libraries.contains(QString::fromUtf8(unwanted))) << unwanted << " in\n" << libraries.toStdString();
}

// A face chosen by eye in the window is the face --font names on the
// command line: the same bytes, and its style in every format written.
#include "DialogAnswers.h"
#include "FileContents.h"
#include "LetterArea.h"
#include "ProgramRun.h"
#include "window/ChooseByEye.h"
#include "window/FormFixture.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets the window and the command-line program to work in one temporary folder and compares the
// files they leave there. The window's bitmaps are saved through a dialog answered in advance, the
// program's through Write, which demands exit code 0. Equal bytes show that both took the same
// face, and a regular drawing beside them shows that bold made a difference. Runs meant to fail
// call Run directly, so that their exit code and messages can be examined.
class ChosenFaceAndProgram : public FormFixture<> {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }

    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, folder.path()); }

    // A fatal assertion in here returns from this function alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Write(const QString& face, const QString& output, const QStringList& more = {})
    {
        const ProgramRun run =
            Run(QStringList{QStringLiteral("--text"), QStringLiteral("Bob"), QStringLiteral("--font"), face,
                    QStringLiteral("-o"), output}
                + more);
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    }

    // Each test has a fixture of its own, and so a new folder: names such as regular.bmp can recur
    // between tests.
    QTemporaryDir folder;
};

TEST_F(ChosenFaceAndProgram, BoldChosenByEyeIsTheProgramsBoldByteForByte)
{
    TForm1& window = Open();
    window.Edit1->setText(QStringLiteral("Bob"));
    ChooseByEye(window, QStringLiteral("DejaVu"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Bold")});
    {
        // The answer must be in place before the click that asks for a file name.
        SaveDialogAnswer answer(In("window.bmp"));
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    }
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    // Without this the program's runs would leave no _back files for the loop below to compare.
    const QStringList back{QStringLiteral("--back")};
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("DejaVu Sans Bold"), In("words.bmp"), back));
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("DejaVu Sans:style=Bold"), In("spelled.bmp"), back));
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("DejaVu Sans"), In("regular.bmp"), back));
    for (const char* side : {"", "_back"}) {
        const QByteArray chosen = ReadFile(In(QStringLiteral("window%1.bmp").arg(side)));
        // Two empty readings would compare equal, so emptiness is ruled out first.
        ASSERT_FALSE(chosen.isEmpty()) << side;
        EXPECT_TRUE(chosen == ReadFile(In(QStringLiteral("words%1.bmp").arg(side)))) << side;
        EXPECT_TRUE(chosen == ReadFile(In(QStringLiteral("spelled%1.bmp").arg(side)))) << side;
    }
    const int bold = LetterArea(QImage(In("window.bmp")));
    const int regular = LetterArea(QImage(In("regular.bmp")));
    // Equal files could all be regular, hence this check. In whole numbers, a regular area of 1000
    // asks for a bold one of at least 1251.
    EXPECT_GT(bold, regular * 5 / 4) << "regular " << regular << ", bold " << bold;
}

class BoldInEveryFormat : public ChosenFaceAndProgram, public ::testing::WithParamInterface<const char*> {};

// Each format reads the letters' outlines for itself: bold must reach them all.
TEST_P(BoldInEveryFormat, DiffersFromTheRegular)
{
    const QString extension = QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("DejaVu Sans Bold"), In("bold.") + extension));
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("DejaVu Sans"), In("regular.") + extension));
    const QByteArray bold = ReadFile(In("bold.") + extension);
    // An empty bold file would differ from the regular one and pass unnoticed.
    ASSERT_FALSE(bold.isEmpty());
    EXPECT_FALSE(bold == ReadFile(In("regular.") + extension));
}

INSTANTIATE_TEST_SUITE_P(Formats, BoldInEveryFormat, ::testing::Values("bmp", "png", "svg", "dxf", "pdf"));

TEST_F(ChosenFaceAndProgram, AStyleTheFamilyLacksIsAUsageErrorNamingItsStyles)
{
    // Both spellings must be split into the same family and style, since one message is expected
    // of both.
    for (const char* typed : {"DejaVu Sans Thin", "DejaVu Sans:style=Thin"}) {
        const ProgramRun run = Run({QStringLiteral("--font"), QString::fromUtf8(typed), QStringLiteral("-o"),
            In("never.bmp")});
        EXPECT_EQ(run.ExitCode, 2) << typed;
        const std::string errors = run.Errors.toStdString();
        EXPECT_NE(errors.find("font \"DejaVu Sans\" has no style \"Thin\"; its styles are"), std::string::npos) << errors;
        for (const char* style : {"\"Book\"", "\"Bold\""})
            EXPECT_NE(errors.find(style), std::string::npos) << errors;
        EXPECT_FALSE(QFile::exists(In("never.bmp")));
    }
}

} // namespace

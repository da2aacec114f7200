// The window's true-size files and its classic export, each the same as the
// command line's for the same settings and face.
#include "DialogAnswers.h"
#include "FileContents.h"
#include "FaceChoice.h"
#include "GeneratedLocale.h"
#include "ImageAssertions.h"
#include "PatternFormats.h"
#include "PatternMenu.h"
#include "PdfRendering.h"
#include "ProgramRun.h"
#include "ScrollBar.h"
#include "window/FormFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SliderCase {
    const char* Label;
    int TextSize;
    int OvalLength;
    int TextPosition;
    int LetterSpacing;
};

// The whole page down past the calibration bar's words, on either paper.
constexpr int renderDpi = 120;
const QSize renderedArea(8 * renderDpi, 6 * renderDpi);

// The window and the program writing files of one pattern into one folder.
class WindowAndProgram : public FormFixture<> {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }

    // The window with its name in DejaVu Sans.
    TForm1& OpenNamed(const QString& name)
    {
        TForm1& window = Open();
        {
            FontDialogAnswer answer(QStringLiteral("DejaVu Sans"));
            window.ChooseFont();
        }
        EXPECT_TRUE(window.PatternMenu()->BridgeAction->isChecked());
        window.Edit1->setText(name);
        return window;
    }

    void Write(const QStringList& arguments, const QString& output)
    {
        const ProgramRun run = RunProgram(arguments + QStringList{QStringLiteral("-o"), output}, folder.path());
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    }

    void ExportAtTrueSize(TForm1& window, const QString& fileName)
    {
        SaveDialogAnswer answer(In(fileName));
        MessageCapture written;
        window.ExportAtTrueSize();
        ASSERT_TRUE(Errors.empty()) << Errors.front();
    }

    // Export Pattern's front and back under window.bmp, the same as the
    // program's under program.bmp.
    void ExpectTheClassicExportIsTheProgramsBitmap(TForm1& window)
    {
        {
            SaveDialogAnswer answer(In("window.bmp"));
            QTest::mouseClick(window.Button2, Qt::LeftButton);
        }
        ASSERT_TRUE(Errors.empty()) << Errors.front();
        for (const char* side : {"", "_back"}) {
            const QByteArray bitmap = ReadFile(In(QStringLiteral("window%1.bmp").arg(side)));
            ASSERT_FALSE(bitmap.isEmpty()) << side;
            EXPECT_TRUE(bitmap == ReadFile(In(QStringLiteral("program%1.bmp").arg(side)))) << side;
        }
    }

    // The paper and the units of this process's locale, which the program
    // is told, its own locale being C.
    static QStringList LocaleArguments()
    {
        return {QStringLiteral("--paper"),
            LocalePaperSize() == TPaperSize::Letter ? QStringLiteral("letter") : QStringLiteral("a4"),
            QStringLiteral("--units"),
            LocaleLengthUnit() == TLengthUnit::Millimetres ? QStringLiteral("mm") : QStringLiteral("in")};
    }

    QTemporaryDir folder;
};

class SameAsTheProgram : public WindowAndProgram, public ::testing::WithParamInterface<SliderCase> {
protected:
    // "Bob" in DejaVu Sans with its islands bridged, on the sliders of the case.
    TForm1& OpenBob()
    {
        TForm1& window = OpenNamed(QStringLiteral("Bob"));
        const SliderCase& sliders = GetParam();
        window.ScrollBar1->SetPosition(sliders.TextSize);
        window.ScrollBar2->SetPosition(sliders.OvalLength);
        window.ScrollBar3->SetPosition(sliders.TextPosition);
        window.ScrollBar4->SetPosition(sliders.LetterSpacing);
        return window;
    }

    // The program's arguments for the same pattern; without the face when told.
    QStringList ProgramArguments(bool withFace = true) const
    {
        const SliderCase& sliders = GetParam();
        QStringList arguments{QStringLiteral("--text"), QStringLiteral("Bob")};
        if (withFace)
            arguments << QStringLiteral("--font") << QStringLiteral("DejaVu Sans");
        arguments << QStringLiteral("--size") << QString::number(sliders.TextSize) << QStringLiteral("--length")
                  << QString::number(sliders.OvalLength) << QStringLiteral("--position")
                  << QString::number(sliders.TextPosition) << QStringLiteral("--spacing")
                  << QString::number(sliders.LetterSpacing);
        return arguments;
    }
};

TEST_P(SameAsTheProgram, TrueSizePdfHasTheProgramsPixels)
{
    TForm1& window = OpenBob();
    ASSERT_NO_FATAL_FAILURE(ExportAtTrueSize(window, QStringLiteral("window.pdf")));
    // The window writes on the paper of this process's locale, which the
    // program is told, its own locale being C.
    const QString paper = LocalePaperSize() == TPaperSize::Letter ? QStringLiteral("letter") : QStringLiteral("a4");
    const QStringList onPaper{QStringLiteral("--paper"), paper};
    ASSERT_NO_FATAL_FAILURE(Write(ProgramArguments() + onPaper, QStringLiteral("program.pdf")));
    ASSERT_NO_FATAL_FAILURE(Write(ProgramArguments(false) + onPaper, QStringLiteral("stencil.pdf")));

    const QImage windowPage = Rendered(In("window.pdf"), renderDpi, renderedArea);
    const QImage programPage = Rendered(In("program.pdf"), renderDpi, renderedArea);
    ASSERT_FALSE(windowPage.isNull());
    ASSERT_EQ(windowPage.size(), programPage.size());
    EXPECT_TRUE(windowPage == programPage);
    // The face shows on the page: a window that lost it would fail above.
    EXPECT_FALSE(windowPage == Rendered(In("stencil.pdf"), renderDpi, renderedArea));
    // The paper is the locale's.
    const QImage wholePage = Rendered(In("window.pdf"), 72, {1000, 1000});
    EXPECT_EQ(wholePage.width(), paper == QStringLiteral("letter") ? 612 : 595);
}

// The window's cutter files are the program's, in this process's locale's
// units, which the program is told, its own locale being C; and so they
// are where the desktop writes numbers with a comma.
TEST_P(SameAsTheProgram, TrueSizeSvgAndDxfAreByteForByteTheProgramsFiles)
{
    TForm1& window = OpenBob();
    const QStringList inUnits{
        QStringLiteral("--units"), LocaleLengthUnit() == TLengthUnit::Millimetres ? QStringLiteral("mm") : QStringLiteral("in")};
    const ScopedNumericLocale german(QStringLiteral("de_DE"));
    ASSERT_TRUE(german.IsSet());
    for (const QString& extension : {QStringLiteral("svg"), QStringLiteral("dxf")}) {
        ASSERT_NO_FATAL_FAILURE(ExportAtTrueSize(window, QStringLiteral("window.") + extension));
        ASSERT_NO_FATAL_FAILURE(Write(ProgramArguments() + inUnits, QStringLiteral("program.") + extension));
        const QByteArray written = ReadFile(In(QStringLiteral("window.") + extension));
        ASSERT_FALSE(written.isEmpty()) << extension.toStdString();
        EXPECT_TRUE(written == ReadFile(In(QStringLiteral("program.") + extension))) << extension.toStdString();
        EXPECT_FALSE(QFile::exists(In(QStringLiteral("window_back.") + extension))) << "one file";
    }
}

TEST_P(SameAsTheProgram, ClassicExportIsByteForByteTheProgramsBitmap)
{
    TForm1& window = OpenBob();
    ASSERT_NO_FATAL_FAILURE(Write(ProgramArguments() + QStringList{QStringLiteral("--back")}, QStringLiteral("program.bmp")));
    ASSERT_NO_FATAL_FAILURE(Write(ProgramArguments(false), QStringLiteral("stencil.bmp")));
    ASSERT_NO_FATAL_FAILURE(ExpectTheClassicExportIsTheProgramsBitmap(window));
    EXPECT_FALSE(ReadFile(In("window.bmp")) == ReadFile(In("stencil.bmp"))) << "the face shows";
}

INSTANTIATE_TEST_SUITE_P(Sliders, SameAsTheProgram,
    ::testing::Values(SliderCase{"Stored", 125, 624, 0, 1}, SliderCase{"LongAndSpaced", 300, 960, 200, 20},
        SliderCase{"Short", 55, 336, 17, 5}),
    [](const auto& info) { return std::string(info.param.Label); });

// Fit Text to Oval sets a name that fits no oval on one line on two, as
// the program's --fit does: the window's files are the program's, byte
// for byte where the format allows, pixel for pixel in a PDF.
TEST_F(WindowAndProgram, AFitOnTwoLinesWritesTheProgramsFiles)
{
    TForm1& window = OpenNamed(QStringLiteral("Maximilian Alexander"));
    MessageCapture messages;
    window.PatternMenu()->FitAction->trigger();
    ASSERT_EQ(window.CurrentPatternSettings().LineBreak, 10u);
    const QStringList fitted{QStringLiteral("--text"), QStringLiteral("Maximilian Alexander"), QStringLiteral("--font"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("--fit")};

    ASSERT_NO_FATAL_FAILURE(Write(fitted + QStringList{QStringLiteral("--back")}, QStringLiteral("program.bmp")));
    ASSERT_NO_FATAL_FAILURE(ExpectTheClassicExportIsTheProgramsBitmap(window));

    // The window's numbers written on a desktop that writes them with a comma.
    const ScopedNumericLocale german(QStringLiteral("de_DE"));
    ASSERT_TRUE(german.IsSet());
    for (const QString& extension : {QStringLiteral("svg"), QStringLiteral("dxf"), QStringLiteral("pdf")}) {
        ASSERT_NO_FATAL_FAILURE(ExportAtTrueSize(window, QStringLiteral("window.") + extension));
        ASSERT_NO_FATAL_FAILURE(Write(fitted + LocaleArguments(), QStringLiteral("program.") + extension));
    }
    EXPECT_TRUE(ReadFile(In("window.svg")) == ReadFile(In("program.svg")));
    EXPECT_TRUE(ReadFile(In("window.dxf")) == ReadFile(In("program.dxf")));
    const QImage windowPage = Rendered(In("window.pdf"), renderDpi, renderedArea);
    ASSERT_FALSE(windowPage.isNull());
    EXPECT_TRUE(SamePixels(windowPage, Rendered(In("program.pdf"), renderDpi, renderedArea),
        QStringLiteral("two-lines-window-and-program")));
}

} // namespace

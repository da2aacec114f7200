// Designs between the window and the command line: the same settings make
// the same file, and the same file draws the same pattern.
#include "DesignFile.h"
#include "DialogAnswers.h"
#include "GeneratedLocale.h"
#include "OpenDialogAnswer.h"
#include "PatternMenu.h"
#include "ProgramRun.h"
#include "ScrollBar.h"
#include "window/FormFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lets the form and the program work in one temporary folder. The window is given full paths from
// In, while the program is given bare names, which Run resolves against the same folder.
class DesignProgram : public FormFixture<> {
protected:
    QString In(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    ProgramRun Run(const QStringList& arguments, const QProcessEnvironment& changes = {})
    {
        return RunProgram(arguments, folder.path(), changes);
    }

    QTemporaryDir folder;
};

TEST_F(DesignProgram, TheWindowSavesWhatTheProgramWritesForTheSameSettings)
{
    TForm1& f = Open();
    f.Edit1->setText(QStringLiteral("Zoë Ünal"));
    // The four bars stand for size, length, position and spacing, in that order; the same 90, 700,
    // 20 and 3 are typed as options below.
    f.ScrollBar1->SetPosition(90);
    f.ScrollBar2->SetPosition(700);
    f.ScrollBar3->SetPosition(20);
    f.ScrollBar4->SetPosition(3);
    {
        // Must exist before the call that opens the dialog, and ends with the block, so it is gone
        // before the save dialog gets its own answer.
        FontDialogAnswer answer(QStringLiteral("DejaVu Serif"));
        f.ChooseFont();
    }
    f.PatternMenu()->BridgeAction->setChecked(false);
    {
        SaveDialogAnswer answer(In("window.tansywick"));
        f.PatternMenu()->SaveDesignAction->trigger();
    }
    // front() is evaluated only when the assertion fails, so it is never called on an empty list.
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    const QByteArray window = ReadFile(In("window.tansywick"));
    // Two empty files would compare equal, so the window's file must be shown to hold something
    // first.
    ASSERT_FALSE(window.isEmpty());

    // The units are part of the file, so the window's current ones are passed on rather than
    // assumed.
    const ProgramRun typed = Run({"--text", "Zoë Ünal", "--size", "90", "--length", "700", "--position", "20",
        "--spacing", "3", "--font", "DejaVu Serif", "--bridges", "off", "--units", UnitSymbol(f.LengthUnit()), "-o",
        "typed.tansywick"});
    ASSERT_EQ(typed.ExitCode, 0) << typed.Errors.toStdString();
    EXPECT_EQ(ReadFile(In("typed.tansywick")), window);

    // Passed on through the program, in a locale that writes "82,55".
    const ProgramRun german = Run({"--design", "window.tansywick", "-o", "german.tansywick"},
        LocaleEnvironment(QStringLiteral("de_DE")));
    ASSERT_EQ(german.ExitCode, 0) << german.Errors.toStdString();
    EXPECT_EQ(ReadFile(In("german.tansywick")), window);
}

TEST_F(DesignProgram, ADesignOpenedInTheWindowDrawsTheProgramsPattern)
{
    // The name ada.design lacks the usual extension: --format makes it a design, and the window
    // has to open it by its content.
    const ProgramRun made = Run({"--text", "Ada Lovelace", "--size", "80", "--length", "800", "--spacing", "4",
        "--font", "DejaVu Serif", "--bridge-width", "0.1in", "--min-wall", "1mm", "--units", "mm", "--format",
        "tansywick", "-o", "ada.design"});
    ASSERT_EQ(made.ExitCode, 0) << made.Errors.toStdString();

    TForm1& f = Open();
    {
        OpenDialogAnswer answer(In("ada.design"));
        f.PatternMenu()->OpenDesignAction->trigger();
    }
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(f.LengthUnit(), TLengthUnit::Millimetres);
    {
        SaveDialogAnswer answer(In("window.bmp"));
        // One save in the window writes both sides, window.bmp and window_back.bmp; the program
        // needs --back to do the same.
        QTest::mouseClick(f.Button2, Qt::LeftButton);
    }
    ASSERT_TRUE(Errors.empty()) << Errors.front();

    const ProgramRun drawn = Run({"--design", "ada.design", "--back", "-o", "program.bmp"});
    ASSERT_EQ(drawn.ExitCode, 0) << drawn.Errors.toStdString();
    // The same text, size and length without the design's other options, as a contrast: had both
    // sides ignored those options, they would still agree with each other.
    const ProgramRun plain = Run({"--text", "Ada Lovelace", "--size", "80", "--length", "800", "-o", "plain.bmp"});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Errors.toStdString();
    for (const char* side : {"", "_back"}) {
        const QByteArray window = ReadFile(In("window") + QString::fromLatin1(side) + QStringLiteral(".bmp"));
        ASSERT_FALSE(window.isEmpty()) << side;
        // Compared inside EXPECT_TRUE, so a mismatch names the side instead of printing two whole
        // bitmaps.
        EXPECT_TRUE(window == ReadFile(In("program") + QString::fromLatin1(side) + QStringLiteral(".bmp"))) << side;
    }
    // The face and the bridges came from the design, not the defaults.
    EXPECT_FALSE(ReadFile(In("window.bmp")) == ReadFile(In("plain.bmp")));
}

TEST_F(DesignProgram, ADamagedDesignIsRefusedWithTwoAndNothingWritten)
{
    // Relies on the writer's exact spacing after the colon. If nothing were replaced, the design
    // would stay sound and the exit code below would show it.
    WriteFile(In("newer.tansywick"),
        DesignJson(StoredPatternSettings(), TLengthUnit::Inches).replace("\"version\": 1", "\"version\": 2"));
    const ProgramRun run = Run({"--design", "newer.tansywick", "-o", "key.bmp"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("Cannot open the design newer.tansywick: it was made by a newer "
                                                   "Tansywick (format version 2")))
        << run.Errors.toStdString();
    // The design has to be refused before the output file is created, so not even an empty one may
    // be left.
    EXPECT_FALSE(QFile::exists(In("key.bmp")));
}

} // namespace

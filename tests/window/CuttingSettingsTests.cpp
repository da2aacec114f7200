/*
 * Checks the dialog for cutting lengths from the text typed into a field to the settings and
 * cutting problems that come out of it. Lengths are typed in millimetres or inches but stored in
 * pattern pixels, so expected values are converted before they are compared. Tests on the fixture
 * open the dialog from the main window's menu and read the results back from the form, so Open()
 * has to come before WithDialog or Cutting(). The plain tests build the dialog directly, giving it
 * the oval's length and the decimal separator, and call accept() in place of a click on OK.
 */
#include "CuttingSettingsDialog.h"
#include "DialogAnswers.h"
#include "GeneratedLocale.h"
#include "FormFixture.h"
#include "LengthField.h"
#include "ModalDialog.h"
#include "PatternMenu.h"
#include "PatternScale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// An inch is 192 pixels by the values further down (1/16 inch is 12), so a millimetre is 192 /
// 25.4, about 7.56 pixels.
constexpr double PixelsPerMillimetre = PatternPixelsPerInch / MillimetresPerInch;

double Millimetres(double mm) { return mm * PixelsPerMillimetre; }

using Field = TLengthField* TCuttingSettingsDialog::*;

// The unit is chosen before the text is set, because ChooseUnit converts a number already in the
// field. The other way round, 0.03 typed for inches in a millimetre field would turn into about
// 0.0012.
void Enter(TLengthField& field, const QString& text, TLengthUnit unit)
{
    field.ChooseUnit(unit);
    field.Number->setText(text);
}

class CuttingSettings : public FormFixture<> {
protected:
    // Opens the dialog from the menu, as a person would, and lets Act use it.
    void WithDialog(std::function<void(TCuttingSettingsDialog&)> act)
    {
        // Set from inside the modal dialog and checked after it closes: if the dialog never
        // appeared, Act would not run, and its expectations would otherwise be skipped without a
        // failure.
        bool opened = false;
        WhileModal<TCuttingSettingsDialog>([this] { form->PatternMenu()->SettingsAction->trigger(); },
            [&](TCuttingSettingsDialog& dialog) {
                opened = true;
                act(dialog);
                // Whatever Act left open, so that a failure cannot hang the rest.
                if (dialog.isVisible())
                    dialog.CancelButton->click();
            });
        EXPECT_TRUE(opened);
    }

    // Returned by value, so a copy taken before the dialog opens stays as it was and can be
    // compared with the settings afterwards.
    TCuttingSettings Cutting() const { return form->CurrentPatternSettings().Cutting; }
    // The oval's length is stored in pixels; 624 of them are 3.25 inches, or 82.55 mm.
    double OvalMillimetres() const { return form->CurrentPatternSettings().OvalLength / PixelsPerMillimetre; }
};

TEST_F(CuttingSettings, TheMenuEntryOpensTheDialogWithTheCurrentValues)
{
    Open();
    const QList<QAction*> entries = form->PatternMenu()->actions();
    const qsizetype settings = entries.indexOf(form->PatternMenu()->SettingsAction);
    // indexOf gives -1 for an action that is not in the menu, which has to be ruled out before the
    // position is compared with its neighbours.
    ASSERT_GE(settings, 0);
    EXPECT_EQ(form->PatternMenu()->SettingsAction->text(), QStringLiteral("Cutting &Settings..."));
    EXPECT_LT(entries.indexOf(form->PatternMenu()->FitAction), settings);
    EXPECT_GT(entries.indexOf(form->PatternMenu()->ResetAction), settings);

    WithDialog([](TCuttingSettingsDialog& dialog) {
        // The defaults: a sixteenth of an inch, 0.6 mm and 0.5 mm.
        EXPECT_EQ(dialog.BridgeWidth->Number->text(), QStringLiteral("1.587"));
        EXPECT_EQ(dialog.MinimumWall->Number->text(), QStringLiteral("0.6"));
        EXPECT_EQ(dialog.Blade->Number->text(), QStringLiteral("0.5"));
        dialog.BridgeWidth->ChooseUnit(TLengthUnit::Inches);
        // The same width in inches is a plain sixteenth, so the field shows a fraction and not
        // 0.0625.
        EXPECT_EQ(dialog.BridgeWidth->Number->text(), QStringLiteral("1/16"));
        Enter(*dialog.MinimumWall, QStringLiteral("0.8"), TLengthUnit::Millimetres);
        Enter(*dialog.Blade, QStringLiteral("0.03"), TLengthUnit::Inches);
        dialog.OkButton->click();
    });
    // Opened again, it shows what OK took rather than the defaults.
    WithDialog([](TCuttingSettingsDialog& dialog) {
        EXPECT_EQ(dialog.MinimumWall->Number->text(), QStringLiteral("0.8"));
        // The 0.03 inches typed before come back as 0.03 * 25.4 = 0.762, since the dialog opens in
        // the locale's millimetres again and not in the unit last chosen.
        EXPECT_EQ(dialog.Blade->Number->text(), QStringLiteral("0.762"));
    });
}

// One refused entry. The field is held as a pointer to member, because the table is built before
// there is a dialog to take a field from; Why is a piece of the message expected.
struct BadValue {
    const char* Label;
    Field Which;
    const char* Text; // none: a millimetre longer than the oval
    TLengthUnit Unit;
    const char* Why;
};

class BadCuttingLength : public CuttingSettings, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadCuttingLength, IsRefusedWithAMessageAndChangesNothing)
{
    Open();
    const TCuttingSettings before = Cutting();
    // The problems are counted as well as the settings compared, so that a refused value which
    // still reached the pattern's check could show there.
    const size_t problemsBefore = form->PatternCut().Problems.size();
    const BadValue& bad = GetParam();
    MessageCapture messages;
    WithDialog([&](TCuttingSettingsDialog& dialog) {
        // Good values in the other fields are not taken either.
        Enter(*dialog.BridgeWidth, QStringLiteral("2"), TLengthUnit::Millimetres);
        // These differ from the defaults of 0.6 and 0.5 mm, so if OK took the good fields before
        // it met the bad one, the comparison with the old settings would fail.
        Enter(*dialog.MinimumWall, QStringLiteral("0.2"), TLengthUnit::Millimetres);
        Enter(*dialog.Blade, QStringLiteral("0.3"), TLengthUnit::Millimetres);
        // Entered last, so the bad text replaces the good one that this field was just given.
        TLengthField& field = *(dialog.*bad.Which);
        // The oval is measured when the test runs: at 82.55 mm, the text becomes 83.55.
        const QString text = bad.Text ? QString::fromUtf8(bad.Text) : QString::number(OvalMillimetres() + 1.0);
        Enter(field, text, bad.Unit);
        dialog.OkButton->click();

        EXPECT_TRUE(dialog.isVisible()) << "closed on a bad value";
        // A failed ASSERT in here leaves just this lambda, with the dialog still open; WithDialog
        // then cancels it.
        ASSERT_EQ(messages.Shown.size(), 1u);
        const QString& message = messages.Shown.front().Text;
        // With the other two fields good, the name at the start of the message shows that the
        // right field was blamed, and the focus should be in that same field.
        EXPECT_TRUE(message.startsWith(field.Name())) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(bad.Why))) << message.toStdString();
        EXPECT_EQ(messages.Shown.front().Type, TMsgDlgType::mtError);
        EXPECT_EQ(dialog.focusWidget(), field.Number);
        dialog.CancelButton->click();
    });
    EXPECT_EQ(Cutting(), before);
    EXPECT_EQ(form->PatternCut().Problems.size(), problemsBefore);
}

// GoogleTest puts the label at the end of the test's name, so labels must be unique and hold
// nothing but letters, digits and underscores.
std::string BadValueName(const ::testing::TestParamInfo<BadValue>& info) { return info.param.Label; }

// The limits are a hundredth of a millimetre and the oval's length, whichever unit is typed. A
// unit in the text beats the chosen one: 0.009mm in an inch field is judged as millimetres and
// falls short of 0.01. The upper limit is itself refused, since 3.25 inches is exactly 624 pixels.
// Messages repeat the number as typed, so the tiny values must not come back rounded or with an
// exponent.
INSTANTIATE_TEST_SUITE_P(EachField, BadCuttingLength,
    ::testing::Values(BadValue{"EmptyBridge", &TCuttingSettingsDialog::BridgeWidth, "", TLengthUnit::Millimetres, "empty"},
        BadValue{"SpacesWall", &TCuttingSettingsDialog::MinimumWall, "   ", TLengthUnit::Inches, "empty"},
        BadValue{"EmptyBlade", &TCuttingSettingsDialog::Blade, "", TLengthUnit::Inches, "empty"},
        BadValue{"LettersBridge", &TCuttingSettingsDialog::BridgeWidth, "wide", TLengthUnit::Inches, "a number of inches"},
        BadValue{"LettersWall", &TCuttingSettingsDialog::MinimumWall, "0.2x", TLengthUnit::Millimetres,
            "a number of millimetres"},
        BadValue{"ExponentBlade", &TCuttingSettingsDialog::Blade, "5e-1", TLengthUnit::Millimetres, "a number"},
        BadValue{"NanWall", &TCuttingSettingsDialog::MinimumWall, "nan", TLengthUnit::Millimetres, "a number"},
        BadValue{"CommaInCLocaleBlade", &TCuttingSettingsDialog::Blade, "0,5", TLengthUnit::Millimetres, "a number"},
        BadValue{"ZeroBridge", &TCuttingSettingsDialog::BridgeWidth, "0", TLengthUnit::Millimetres, "more than 0"},
        BadValue{"ZeroWall", &TCuttingSettingsDialog::MinimumWall, "0.000", TLengthUnit::Inches, "more than 0"},
        BadValue{"ZeroBlade", &TCuttingSettingsDialog::Blade, "0", TLengthUnit::Inches, "more than 0"},
        BadValue{"NegativeBridge", &TCuttingSettingsDialog::BridgeWidth, "-1", TLengthUnit::Inches, "more than 0"},
        BadValue{"NegativeWall", &TCuttingSettingsDialog::MinimumWall, "-0.2", TLengthUnit::Millimetres, "more than 0"},
        BadValue{"NegativeBlade", &TCuttingSettingsDialog::Blade, "-.5", TLengthUnit::Millimetres, "more than 0"},
        // Finer than any saw: the window would freeze checking the pattern.
        BadValue{"HairWall", &TCuttingSettingsDialog::MinimumWall, "0.000001", TLengthUnit::Millimetres,
            "Minimum wall must be at least 0.01 mm, not 0.000001 mm."},
        BadValue{"HairBridge", &TCuttingSettingsDialog::BridgeWidth, "0.0000001", TLengthUnit::Inches,
            "at least 0.01 mm, not 0.0000001 in."},
        BadValue{"HairBlade", &TCuttingSettingsDialog::Blade, "0.009mm", TLengthUnit::Inches,
            "at least 0.01 mm, not 0.009mm."},
        BadValue{"LongBridge", &TCuttingSettingsDialog::BridgeWidth, nullptr, TLengthUnit::Millimetres, "longer than the oval"},
        BadValue{"LongWall", &TCuttingSettingsDialog::MinimumWall, nullptr, TLengthUnit::Millimetres, "longer than the oval"},
        BadValue{"LongBlade", &TCuttingSettingsDialog::Blade, nullptr, TLengthUnit::Millimetres, "longer than the oval"},
        // The stored oval is three and a quarter inches.
        BadValue{"AsLongBlade", &TCuttingSettingsDialog::Blade, "3.25", TLengthUnit::Inches, "as long as the oval"},
        BadValue{"LongInInchesWall", &TCuttingSettingsDialog::MinimumWall, "3.3", TLengthUnit::Inches,
            "longer than the oval"}),
    BadValueName);

TEST_F(CuttingSettings, GoodValuesInEitherUnitReachTheSettingsAndKeepBridging)
{
    Open();
    // Bridging is switched off in the menu, away from the dialog, to see that OK carries the flag
    // through and does not put back a default.
    form->PatternMenu()->BridgeAction->setChecked(false);
    WithDialog([](TCuttingSettingsDialog& dialog) {
        Enter(*dialog.BridgeWidth, QStringLiteral("0.125"), TLengthUnit::Inches);
        // The spaces around the number are dropped. 1.27 mm is a twentieth of an inch, 9.6 pixels.
        Enter(*dialog.MinimumWall, QStringLiteral(" 1.27 "), TLengthUnit::Millimetres);
        // A unit typed with the number is the one meant.
        Enter(*dialog.Blade, QStringLiteral("0.01 in"), TLengthUnit::Millimetres);
        dialog.OkButton->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    const TCuttingSettings cutting = Cutting();
    EXPECT_DOUBLE_EQ(cutting.BridgeWidth, PatternPixelsPerInch / 8.0);
    EXPECT_DOUBLE_EQ(cutting.MinimumWall, Millimetres(1.27));
    // 0.01 inches is 1.92 pixels; read in the chosen millimetres, it would be under 0.08.
    EXPECT_DOUBLE_EQ(cutting.Blade, PatternPixelsPerInch / 100.0);
    EXPECT_FALSE(cutting.BridgeIslands);
}

TEST_F(CuttingSettings, AThinnerMinimumWallClearsTheWallBesideTheKeyRingHole)
{
    Open();
    ASSERT_EQ(form->PatternCut().Problems.size(), 1u) << "the stored pattern's one narrow wall";
    WithDialog([](TCuttingSettingsDialog& dialog) {
        Enter(*dialog.MinimumWall, QStringLiteral("0.2"), TLengthUnit::Millimetres);
        dialog.OkButton->click();
    });
    EXPECT_DOUBLE_EQ(Cutting().MinimumWall, Millimetres(0.2));
    // The wall stands now; the wood the key ring pulls on is still short.
    ASSERT_EQ(form->PatternCut().Problems.size(), 1u);
    // There is one problem before and after the thinner wall, so its kind is what tells the two
    // apart.
    EXPECT_EQ(form->PatternCut().Problems[0].Kind, TCuttingProblemKind::HoleClearance);
    WithDialog([](TCuttingSettingsDialog& dialog) {
        Enter(*dialog.HoleClearance, QStringLiteral("0.2"), TLengthUnit::Millimetres);
        dialog.OkButton->click();
    });
    EXPECT_DOUBLE_EQ(Cutting().HoleClearance, Millimetres(0.2));
    EXPECT_TRUE(form->PatternCut().Problems.empty());

    // Back past the default in inches, and the problem returns.
    WithDialog([](TCuttingSettingsDialog& dialog) {
        // 0.04 inches is 1.016 mm, wider than the default 0.6. The hole clearance keeps its 0.2
        // mm, as this dialog leaves that field alone.
        Enter(*dialog.MinimumWall, QStringLiteral("0.04"), TLengthUnit::Inches);
        dialog.OkButton->click();
    });
    EXPECT_DOUBLE_EQ(Cutting().MinimumWall, PatternPixelsPerInch * 0.04);
    EXPECT_FALSE(form->PatternCut().Problems.empty());
}

// The drill's row: a sixteenth of an inch, in the tests' metric locale; a
// drill wider than the stencil's narrowest cuts makes them problems of
// their own.
TEST_F(CuttingSettings, TheDrillReachesTheSettingsAndItsProblems)
{
    Open();
    // Fetches the problems again at each call, so it can be asked before and after the drill
    // changes.
    const auto tooNarrow = [this] {
        const std::vector<TCuttingProblem>& problems = form->PatternCut().Problems;
        return std::count_if(problems.begin(), problems.end(),
            [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::TooNarrowToDrill; });
    };
    // Must be none to begin with, or the count at the end would not show that the wider drill
    // brought them.
    ASSERT_EQ(tooNarrow(), 0);
    WithDialog([](TCuttingSettingsDialog& dialog) {
        EXPECT_EQ(dialog.Drill->Number->text(), QStringLiteral("1.587"));
        Enter(*dialog.Drill, QStringLiteral("0.25"), TLengthUnit::Inches);
        dialog.OkButton->click();
    });
    EXPECT_DOUBLE_EQ(Cutting().Drill, PatternPixelsPerInch / 4.0);
    // The cut carries the drill it was worked out with, so this shows that the new value got past
    // the settings. A quarter inch is 48 pixels, which a double holds exactly.
    EXPECT_EQ(form->PatternCut().Drill, PatternPixelsPerInch / 4.0);
    EXPECT_GT(tooNarrow(), 0) << "a quarter-inch drill fits no stroke of the stored name";
}

TEST_F(CuttingSettings, CancelChangesNothing)
{
    Open();
    const TCuttingSettings before = Cutting();
    WithDialog([](TCuttingSettingsDialog& dialog) {
        // These are values OK would take, so it is Cancel that keeps them out and not a refusal.
        Enter(*dialog.BridgeWidth, QStringLiteral("3"), TLengthUnit::Millimetres);
        Enter(*dialog.MinimumWall, QStringLiteral("0.2"), TLengthUnit::Millimetres);
        Enter(*dialog.Blade, QStringLiteral("0.02"), TLengthUnit::Inches);
        dialog.CancelButton->click();
    });
    EXPECT_EQ(Cutting(), before);
    EXPECT_EQ(form->PatternCut().Problems.size(), 1u);
}

TEST_F(CuttingSettings, OkOnUntouchedFieldsKeepsEveryDigitWhateverTheUnitsShown)
{
    Open();
    const TCuttingSettings before = Cutting();
    WithDialog([](TCuttingSettingsDialog& dialog) {
        // 1.5875 mm shows as 1.587; to inches and back it must not become that.
        dialog.BridgeWidth->ChooseUnit(TLengthUnit::Inches);
        dialog.BridgeWidth->ChooseUnit(TLengthUnit::Millimetres);
        // Left in inches when OK is pressed: the field shows 0.02362, which read back would be
        // 0.59995 mm and not 0.6. An untouched field has to give its stored value and not its
        // text.
        dialog.MinimumWall->ChooseUnit(TLengthUnit::Inches);
        dialog.OkButton->click();
    });
    EXPECT_EQ(Cutting(), before);
}

TEST(CuttingSettingsDialog, ChangingTheUnitConvertsWhatWasTypedAndLeavesNonsenseAlone)
{
    // In place before accept() is called, so that a refusal is captured here.
    MessageCapture messages;
    TCuttingSettingsDialog dialog(TCuttingSettings{}, 624, u'.');
    Enter(*dialog.BridgeWidth, QStringLiteral("2.54"), TLengthUnit::Millimetres);
    dialog.BridgeWidth->ChooseUnit(TLengthUnit::Inches);
    // 2.54 mm is a tenth of an inch. Text that is no number has nothing to convert, so "thin"
    // below stays as typed.
    EXPECT_EQ(dialog.BridgeWidth->Number->text(), QStringLiteral("0.1"));
    Enter(*dialog.Blade, QStringLiteral("thin"), TLengthUnit::Millimetres);
    dialog.Blade->ChooseUnit(TLengthUnit::Inches);
    EXPECT_EQ(dialog.Blade->Number->text(), QStringLiteral("thin"));
    // The old text typed again means inches now, not the 0.5 mm it once showed.
    dialog.Blade->Number->setText(QStringLiteral("0.5"));
    dialog.accept();
    // Half an inch is 96 pixels; half a millimetre would be under 4.
    EXPECT_DOUBLE_EQ(dialog.Settings().Blade, PatternPixelsPerInch / 2.0);
    EXPECT_DOUBLE_EQ(dialog.Settings().BridgeWidth, PatternPixelsPerInch / 10.0);
}

TEST(CuttingSettingsDialog, ReadsAndShowsTheLocalesDecimalSeparator)
{
    TCuttingSettingsDialog dialog(TCuttingSettings{}, 624, u',');
    EXPECT_EQ(dialog.MinimumWall->Number->text(), QStringLiteral("0,6"));
    MessageCapture messages;
    Enter(*dialog.MinimumWall, QStringLiteral("0,25"), TLengthUnit::Millimetres);
    // A point is still read as a decimal under a comma locale, though a comma is refused where the
    // separator is a point.
    Enter(*dialog.Blade, QStringLiteral("0.3"), TLengthUnit::Millimetres);
    dialog.accept();
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_DOUBLE_EQ(dialog.Settings().MinimumWall, Millimetres(0.25));
    EXPECT_DOUBLE_EQ(dialog.Settings().Blade, Millimetres(0.3));

    // Both marks in one number are refused; the point is not skipped as a thousands separator.
    Enter(*dialog.Blade, QStringLiteral("1.000,5"), TLengthUnit::Millimetres);
    dialog.accept();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_TRUE(messages.Shown.front().Text.startsWith(QStringLiteral("Blade must be a number")));
}

// A desktop that measures in inches opens the dialog in inches, each field
// and its tooltip saying so, a sixteenth as a woodworker writes it.
TEST_F(CuttingSettings, OpensInInchesWhereTheLocaleMeasuresInInches)
{
    // Set before Open() so that the window starts in this locale, and kept to the end of the test
    // because the dialog is opened three times. If the locale cannot be set, the ASSERT stops the
    // test there.
    const ScopedLocaleEnvironment american(QStringLiteral("en_US"));
    ASSERT_TRUE(american.IsSet());
    Open();
    const TCuttingSettings before = Cutting();
    WithDialog([](TCuttingSettingsDialog& dialog) {
        for (TLengthField* field : {dialog.BridgeWidth, dialog.MinimumWall, dialog.Blade, dialog.HoleClearance,
                 dialog.RimClearance}) {
            EXPECT_EQ(field->ChosenUnit(), TLengthUnit::Inches) << field->Name().toStdString();
            EXPECT_TRUE(field->Number->toolTip().contains(QStringLiteral("in inches"))) << field->Name().toStdString();
            EXPECT_FALSE(field->Number->toolTip().contains(QStringLiteral("millimetres")))
                << field->Name().toStdString();
        }
        EXPECT_EQ(dialog.BridgeWidth->Number->text(), QStringLiteral("1/16"));
        // 0.6 mm is no sixty-fourth of an inch.
        EXPECT_EQ(dialog.MinimumWall->Number->text(), QStringLiteral("0.02362"));
        dialog.OkButton->click();
    });
    // OK on untouched inch fields must not store the rounded 0.02362, which would make the wall
    // slightly thinner than 0.6 mm.
    EXPECT_EQ(Cutting(), before);

    WithDialog([](TCuttingSettingsDialog& dialog) {
        // No unit is chosen here, so a bare fraction is read in the inches the field opened with:
        // 3/64 of 192 is 9 pixels and 1/32 is 6. The bridge's own "mm" overrides that.
        dialog.Blade->Number->setText(QStringLiteral("3/64"));
        dialog.MinimumWall->Number->setText(QStringLiteral("1/32 in"));
        dialog.BridgeWidth->Number->setText(QStringLiteral("1.5mm"));
        dialog.OkButton->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_DOUBLE_EQ(Cutting().Blade, 9);
    EXPECT_DOUBLE_EQ(Cutting().MinimumWall, 6);
    EXPECT_DOUBLE_EQ(Cutting().BridgeWidth, Millimetres(1.5));
    // What OK took shows again in the locale's inches.
    WithDialog([](TCuttingSettingsDialog& dialog) {
        // This lambda presses no button; WithDialog cancels the dialog for it.
        EXPECT_EQ(dialog.Blade->Number->text(), QStringLiteral("3/64"));
        EXPECT_EQ(dialog.MinimumWall->Number->text(), QStringLiteral("1/32"));
    });
}

// What a field takes and refuses, as typed in either unit; a refused text
// shows on the field as it is typed, and OK names the field.
TEST(CuttingSettingsDialog, ReadsFractionsAndMarksWhatIsNoLength)
{
    struct Typed {
        const char* Text;
        TLengthUnit Unit;
        double Pixels; // 0: refused
    };
    // The pixels follow from 192 to the inch: 1 1/2 is 288, with a space or a hyphen after the
    // whole number. A written unit or inch mark wins over the chosen millimetres. A fraction
    // without a unit follows the choice, so 1/2 can be half a millimetre. Refused are a zero or
    // missing part, a doubled slash, and a whole number before a fraction above one, as in 1 3/2.
    const Typed table[] = {
        {"1/16", TLengthUnit::Inches, 12},
        {"3/64 in", TLengthUnit::Millimetres, 9},
        {"1 1/2", TLengthUnit::Inches, 288},
        {"1-1/2\"", TLengthUnit::Millimetres, 288},
        {"1/2", TLengthUnit::Millimetres, Millimetres(0.5)},
        {"0.0625", TLengthUnit::Inches, 12},
        {"1/0in", TLengthUnit::Inches, 0},
        {"1//16", TLengthUnit::Inches, 0},
        {"/16", TLengthUnit::Inches, 0},
        {"1/", TLengthUnit::Millimetres, 0},
        {"0/0", TLengthUnit::Inches, 0},
        {"1 3/2", TLengthUnit::Inches, 0},
    };
    for (const Typed& typed : table) {
        const QString text = QString::fromUtf8(typed.Text);
        MessageCapture messages;
        // A new dialog and capture for each row, so neither an earlier text nor its message counts
        // here.
        TCuttingSettingsDialog dialog(TCuttingSettings{}, 624, u'.');
        Enter(*dialog.Blade, text, typed.Unit);
        // The field marks itself as soon as the text is set, before accept() is called; a readable
        // text must leave it unmarked, so both outcomes are compared.
        EXPECT_EQ(dialog.Blade->Unreadable(), typed.Pixels == 0) << typed.Text;
        EXPECT_EQ(dialog.Blade->Number->palette().color(QPalette::Text) == QColor(Qt::red), typed.Pixels == 0)
            << typed.Text;
        dialog.accept();
        if (typed.Pixels == 0) {
            ASSERT_EQ(messages.Shown.size(), 1u) << typed.Text;
            EXPECT_TRUE(messages.Shown.front().Text.startsWith(QStringLiteral("Blade must be a number")))
                << messages.Shown.front().Text.toStdString();
            // The message quotes the text as typed, unit included.
            EXPECT_TRUE(messages.Shown.front().Text.contains(text)) << typed.Text;
        } else {
            EXPECT_TRUE(messages.Shown.empty()) << typed.Text;
            EXPECT_DOUBLE_EQ(dialog.Settings().Blade, typed.Pixels) << typed.Text;
        }
    }
}

// Under a comma locale a fraction still reads, and a decimal with a comma.
TEST(CuttingSettingsDialog, FractionsBesideCommaDecimals)
{
    MessageCapture messages;
    // The last argument sets the unit the fields open in, so inches can be had here without
    // changing the locale.
    TCuttingSettingsDialog dialog(TCuttingSettings{}, 624, u',', TLengthUnit::Inches);
    EXPECT_EQ(dialog.BridgeWidth->Number->text(), QStringLiteral("1/16"));
    EXPECT_EQ(dialog.MinimumWall->Number->text(), QStringLiteral("0,02362"));
    Enter(*dialog.Blade, QStringLiteral("1 1/2"), TLengthUnit::Millimetres);
    Enter(*dialog.MinimumWall, QStringLiteral("0,03125"), TLengthUnit::Inches);
    dialog.accept();
    EXPECT_TRUE(messages.Shown.empty());
    // The fraction is in millimetres, so 1 1/2 is about 11.3 pixels and not 288; 0,03125 inches is
    // 1/32, which is 6.
    EXPECT_DOUBLE_EQ(dialog.Settings().Blade, Millimetres(1.5));
    EXPECT_DOUBLE_EQ(dialog.Settings().MinimumWall, 6);
}

} // namespace

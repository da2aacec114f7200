/*
 * Drives the real form with keys, mouse clicks and slider positions, then checks control state,
 * the log of handler calls and pixels of a grabbed image. A change runs from an input control
 * through its handler to the oval shape1 and, for the length, the read-out Label12. ObservedForm
 * logs handler names and passes the calls on to TForm1, so tests can tell which handlers ran and
 * in what order. Each test calls Open first, except that a different resolution must be set before
 * it. Errors that escape a handler arrive in the fixture's Errors list.
 */
#include "PatternMenu.h"
#include "Application.h"
#include "FormFixture.h"
#include "Image.h"
#include "ImageAssertions.h"
#include "KcShapeControl.h"
#include "Label.h"
#include "MainWindow.h"
#include "PaintCounter.h"
#include "Object.h"
#include "Screen.h"
#include "ScrollBar.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The real window, with every handler call written down before it runs.
class ObservedForm : public TForm1 {
public:
    using TForm1::TForm1;

    // Names in the order the handlers were entered. A handler raised from inside another follows
    // it in the list. Tests clear this after their preparatory steps so that those do not count.
    std::vector<std::string> Calls;
    // While this is not empty, Edit1Change throws it as an Exception instead of running the form's
    // handler.
    std::string ThrowFromEdit1Change;

    void Edit1Change(QObject* sender) override
    {
        // Logged ahead of the throw, so a failing call is still on record.
        Calls.push_back("Edit1Change");
        if (!ThrowFromEdit1Change.empty())
            throw Exception(ThrowFromEdit1Change);
        TForm1::Edit1Change(sender);
    }
    // The TForm1 qualifier is essential in these overrides: a plain virtual call would land here
    // again and recurse without end.
    void ScrollBar1Change(QObject* sender) override { Record("ScrollBar1Change", [&] { TForm1::ScrollBar1Change(sender); }); }
    void ScrollBar2Change(QObject* sender) override { Record("ScrollBar2Change", [&] { TForm1::ScrollBar2Change(sender); }); }
    void ScrollBar3Change(QObject* sender) override { Record("ScrollBar3Change", [&] { TForm1::ScrollBar3Change(sender); }); }
    void ScrollBar4Change(QObject* sender) override { Record("ScrollBar4Change", [&] { TForm1::ScrollBar4Change(sender); }); }
    void Button5Click(QObject* sender) override { Record("Button5Click", [&] { TForm1::Button5Click(sender); }); }

private:
    template <class F>
    void Record(const char* name, F&& call)
    {
        // The name goes in first. Were it added after the call, a handler that raises others, such
        // as Button5Click, would appear behind them.
        Calls.push_back(name);
        call();
    }
};

using MainWindow = FormFixture<ObservedForm>;

// The number the read-out shows, whatever the case of its unit: the stored
// caption says "inches" until the first change writes "Inches".
double ReadoutInches(const ObservedForm& f)
{
    // A text such as "3.25 inches" must split into exactly a number and a unit. Even an empty text
    // yields one part, so front and back stay valid after a failed size check.
    const QStringList parts = f.Label12->text().split(u' ');
    EXPECT_EQ(parts.size(), 2) << f.Label12->text().toStdString();
    EXPECT_EQ(parts.back().compare(QStringLiteral("inches"), Qt::CaseInsensitive), 0);
    return parts.front().toDouble();
}

// ---------------------------------------------------------------------------
// Start.

TEST_F(MainWindow, StartsInTheStoredMatchingState)
{
    ObservedForm& f = Open();
    // The message is evaluated just when the check fails, and then Calls does have a first
    // element.
    EXPECT_TRUE(f.Calls.empty()) << "loading the layout raised " << f.Calls.front();
    EXPECT_EQ(f.windowTitle().toStdString(), "Brackenfold Tansywick");
    EXPECT_EQ(f.Label12->text().toStdString(), "3.25 inches");
    // The oval is drawn at twice its real length: 624 pixels are 6.5 inches on a 96-per-inch
    // screen, which stand for 3.25 inches of wood.
    EXPECT_DOUBLE_EQ(ReadoutInches(f), 624 / 96.0 / 2) << "the stored caption agrees with the oval";
    EXPECT_EQ(f.shape1->geometry(), QRect(8, 24, 624, 281));
    EXPECT_EQ(f.shape1->Caption().Caption(), "NAME");
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_EQ(f.PixelsPerInch(), 96);

    struct Slider {
        TScrollBar* Control;
        int Min, Max, Position;
    };
    // The first slider's position is also the oval's width in pixels, so 624 here has to match the
    // geometry checked above.
    for (const Slider& s : {Slider{f.ScrollBar2, 336, 960, 624}, Slider{f.ScrollBar1, 55, 300, 125},
             Slider{f.ScrollBar3, 0, 200, 0}, Slider{f.ScrollBar4, 1, 20, 1}}) {
        SCOPED_TRACE(s.Control->objectName().toStdString());
        EXPECT_EQ(s.Control->Min(), s.Min);
        EXPECT_EQ(s.Control->Max(), s.Max);
        EXPECT_EQ(s.Control->Position(), s.Position);
        EXPECT_EQ(s.Control->SmallChange(), 1);
        // A page step equals a single step, which is why Page Up and Page Down move a slider by
        // one in the key test below.
        EXPECT_EQ(s.Control->LargeChange(), 1);
        EXPECT_EQ(s.Control->orientation(), Qt::Horizontal);
    }
}

TEST_F(MainWindow, IsFixedInSizeWithoutAMaximiseButton)
{
    ObservedForm& f = Open();
    EXPECT_EQ(f.size(), QSize(1016, 552));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowSystemMenuHint);
    // The outer frame with its title bar is what gets centred, over the whole virtual desktop, so
    // both sizes are taken from there and not from the client area.
    EXPECT_EQ(f.frameGeometry().topLeft(), CentredWindowOrigin(f.screen()->virtualSize(), f.frameGeometry().size()));
}

TEST_F(MainWindow, IconIsASmallSixteenColourKeyOnTransparency)
{
    const QImage icon(QStringLiteral(":/MAINICON"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // Fully transparent pixels are counted apart, so their hidden colour values do not add
            // to the set of colours in use.
            if (qAlpha(pixel) == 0)
                ++transparent;
            else
                colours.insert(pixel);
        }
    EXPECT_LE(colours.size(), 15) << "one of the 16 is transparency";
    // More than 256 of the 1024 pixels must be see-through, so an icon on a filled background
    // fails.
    EXPECT_GT(transparent, 32 * 32 / 4);
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
        [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; }))
        << "a yellow key";
}

TEST_F(MainWindow, HiddenHelpersExistAndLaterControlsLieAbove)
{
    // Open has shown the window, which gives the visibility checks their meaning: children of a
    // window not yet shown report false as well.
    ObservedForm& f = Open();
    EXPECT_FALSE(f.shape2->isVisible());
    EXPECT_FALSE(f.Image1->isVisible());
    EXPECT_FALSE(f.Image3->isVisible());
    EXPECT_EQ(f.shape2->Caption().Caption(), "Back Side Pattern");

    // Stacking follows creation: the hole marker over the oval, the group
    // boxes over everything.
    const QObjectList children = f.children();
    // Qt paints sibling widgets in the order of the parent's child list, so a higher index lies on
    // top.
    const auto order = [&](QObject* child) { return children.indexOf(child); };
    EXPECT_LT(order(f.shape1), order(f.KcShapeControl1));
    EXPECT_LT(order(f.KcShapeControl1), order(f.Image2));
    EXPECT_LT(order(f.shape2), order(f.Controls));
    EXPECT_LT(order(f.Controls), order(f.GroupBox1));
    EXPECT_EQ(order(f.GroupBox1), children.size() - 1);
}

// ---------------------------------------------------------------------------
// Ruler, hole marker and photograph, on the window's pixels.

TEST_F(MainWindow, RulerIsADarkRedLineUnderTheView)
{
    ObservedForm& f = Open();
    const QImage& ruler = f.Image2->Picture();
    ASSERT_EQ(ruler.size(), QSize(1000, 3));
    EXPECT_EQ(f.Image2->geometry(), QRect(8, 328, 1000, 3));

    // The ruler starts at (8, 328) and is 1000 by 3 pixels, so column 1007 and row 330 are its
    // last. Column 1008 and row 331 are the first outside it and catch a ruler drawn too large.
    const QImage shot = Screenshot();
    for (int y : {328, 330})
        for (int x : {8, 200, 1007})
            EXPECT_TRUE(PixelIs(shot, x, y, QColor(204, 0, 1), "ruler"));
    EXPECT_FALSE(PixelIs(shot, 1008, 329, QColor(204, 0, 1), "ruler"));
    EXPECT_FALSE(PixelIs(shot, 8, 331, QColor(204, 0, 1), "ruler"));
}

TEST_F(MainWindow, InchMarksStandOneInchOfWoodApart)
{
    ObservedForm& f = Open();
    // Both arrays are in order of inches from left to right, which is not the order of the label
    // numbers.
    const char* bars[] = {"Label8", "Label7", "Label10", "Label11", "Label13", "Label14"};
    const char* numbers[] = {"Label5", "Label18", "Label17", "Label16", "Label15", "Label6"};
    for (int inch = 0; inch <= 5; ++inch) {
        SCOPED_TRACE(inch);
        // One inch of wood takes two screen inches, 192 pixels, so mark 5 stands at 960. Mark 0 is
        // the exception: it sits at the ruler's left end, 8, instead of at 0.
        const int x = inch == 0 ? 8 : 192 * inch;
        auto* bar = f.Component<TLabel>(bars[inch]);
        auto* number = f.Component<TLabel>(numbers[inch]);
        EXPECT_EQ(bar->pos(), QPoint(x, 312));
        EXPECT_EQ(number->pos(), QPoint(x, 336));
        EXPECT_EQ(bar->Caption().toStdString(), inch == 0 ? "0\"" : "|");
        EXPECT_EQ(number->Caption().toStdString(), inch == 0 ? "Inches" : std::to_string(inch) + "\"");
    }
}

TEST_F(MainWindow, HoleMarkerStaysAtTheOvalsLeftEndForEveryLength)
{
    ObservedForm& f = Open();
    // A short oval leaves the letters too near its rim, whose red ring
    // would cover the end looked at here.
    f.PatternMenu()->ProblemsAction->setChecked(false);
    for (int length : {336, 624, 960}) {
        SCOPED_TRACE(length);
        f.ScrollBar2->SetPosition(length);
        EXPECT_EQ(f.shape1->geometry(), QRect(8, 24, length, 281));
        EXPECT_EQ(f.KcShapeControl1->geometry(), QRect(32, 136, 57, 57));
        // The marker paints over the oval: its outline at its top and its
        // white inside over the oval's interior.
        const QImage shot = Screenshot();
        // Column 60 and row 164 cross in the marker's middle (32 + 28 and 136 + 28). Row 164 is
        // also the oval's middle row (24 + 140), where its outline reaches out to its last column.
        EXPECT_TRUE(IsBlack(shot.pixel(60, 136)));
        EXPECT_TRUE(IsWhite(shot.pixel(60, 164)));
        // The oval's own right end follows the length.
        EXPECT_TRUE(IsBlack(shot.pixel(8 + length - 1, 164)));
    }
}

TEST_F(MainWindow, PhotographIsStretchedIntoItsFrame)
{
    ObservedForm& f = Open();
    // The picture keeps its own size of 400 by 294. Fitting it to the 217 by 121 frame is left to
    // drawing, which is what the Stretch flag below stands for.
    EXPECT_EQ(f.textlinks->Picture().size(), QSize(400, 294));
    EXPECT_EQ(f.textlinks->geometry(), QRect(16, 16, 217, 121));
    EXPECT_EQ(f.textlinks->parentWidget(), f.GroupBox1);
    EXPECT_TRUE(f.textlinks->Stretch());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(MainWindow, DamagedPhotographIsReportedAndTheWindowStillOpens)
{
    const QByteArray stored = TForm1::StoredPhotograph();
    // Guarantees that half of the stored data is still a sizeable fragment, distinct from the
    // empty case.
    ASSERT_GT(stored.size(), 1000);
    QByteArray noise(4096, '\0');
    // A fixed formula gives the same bytes in each run, so a failure can be repeated.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    for (const QByteArray& damaged : {stored.left(stored.size() / 2), noise, QByteArray()}) {
        // Has to come before Open, because the error is reported while the form is being opened.
        Errors.clear();
        ObservedForm& f = Open(damaged);
        // An assertion, since the next line reads the first element.
        ASSERT_EQ(Errors.size(), 1u);
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix and leaves the rest of the message free.
        EXPECT_EQ(Errors[0].rfind("Cannot read JPEG image", 0), 0u) << Errors[0];
        EXPECT_TRUE(f.textlinks->Picture().isNull());
        EXPECT_TRUE(f.isVisible());
        // A key that reaches the oval shows the window is in working order, not merely visible.
        Type(Qt::Key_A);
        EXPECT_EQ(f.shape1->Caption().Caption(), "a");
    }
}

// ---------------------------------------------------------------------------
// The text box.

TEST_F(MainWindow, FirstKeyReplacesNameAndAnEmptyBoxLeavesAnEmptyOval)
{
    // The text box starts empty and focused while the oval shows NAME. The first key therefore
    // gives "k", not "NAMEk".
    ObservedForm& f = Open();
    Type(Qt::Key_K);
    EXPECT_EQ(f.Edit1->text().toStdString(), "k");
    EXPECT_EQ(f.shape1->Caption().Caption(), "k");

    // Emptying the box must not bring NAME back. The pixels scanned below start at column 120,
    // well clear of the marker, which ends at column 88.
    Type(Qt::Key_Backspace);
    EXPECT_EQ(f.shape1->Caption().Caption(), "");
    const QImage shot = Screenshot();
    // Nothing black inside the oval but the hole marker.
    for (int y = 80; y < 250; ++y)
        for (int x = 120; x < 520; ++x)
            ASSERT_TRUE(IsWhite(shot.pixel(x, y))) << x << "," << y;
}

TEST_F(MainWindow, WholeTextGoesToTheCaptionAsUtf8)
{
    ObservedForm& f = Open();
    f.Edit1->setText(QStringLiteral("Zoë"));
    // The letter ë is one character in the box but the two bytes C3 AB in the caption.
    EXPECT_EQ(f.shape1->Caption().Caption(), "Zo\xc3\xab");
}

// ---------------------------------------------------------------------------
// The sliders.

struct ReadoutCase {
    int Position;
    const char* Text;
};

// The parameter interface is added separately because MainWindow already derives from
// testing::Test. TestWithParam would bring in that base a second time.
class OvalLengthReadout : public MainWindow, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(OvalLengthReadout, ShowsInchesOfWood)
{
    ObservedForm& f = Open();
    const ReadoutCase& c = GetParam();
    // Start one pixel away so the handler runs for 624 too.
    f.ScrollBar2->SetPosition(c.Position == 960 ? 959 : c.Position + 1);
    // The step before this guarantees a change of position. For 960 it comes from 959, as 961 lies
    // beyond the slider's maximum.
    f.ScrollBar2->SetPosition(c.Position);
    EXPECT_EQ(f.Label12->text().toStdString(), c.Text);
    EXPECT_EQ(f.shape1->Width(), c.Position);
    // Sized to its text, left edge fixed.
    EXPECT_EQ(f.Label12->x(), 643);
    // The label has no spare width, so a longer or shorter text must resize it to the advance of
    // its characters.
    EXPECT_EQ(f.Label12->width(), QFontMetrics(f.Label12->font()).horizontalAdvance(f.Label12->text()));
}

INSTANTIATE_TEST_SUITE_P(At96Ppi, OvalLengthReadout,
    ::testing::Values(ReadoutCase{336, "1.75 Inches"}, ReadoutCase{337, "1.76 Inches"},
        ReadoutCase{360, "1.88 Inches"}, ReadoutCase{480, "2.5 Inches"}, ReadoutCase{576, "3 Inches"},
        ReadoutCase{600, "3.13 Inches"}, ReadoutCase{624, "3.25 Inches"}, ReadoutCase{959, "4.99 Inches"},
        ReadoutCase{960, "5 Inches"}));

TEST_F(MainWindow, ReadoutUsesTheLocalesSeparatorOnceTheSystemAnnouncesIt)
{
    ObservedForm& f = Open();
    // Changes the default locale without telling the form, which must go on using the separator it
    // already has.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    f.ScrollBar2->SetPosition(600);
    EXPECT_EQ(f.Label12->text().toStdString(), "3.13 Inches") << "read at start-up, kept until announced";

    QEvent changed(QEvent::LocaleChange);
    // sendEvent delivers at once, so the form has handled the change before the slider moves. The
    // move from 600 to 624 then makes it write a new text.
    QApplication::sendEvent(&f, &changed);
    f.ScrollBar2->SetPosition(624);
    EXPECT_EQ(f.Label12->text().toStdString(), "3,25 Inches");
}

TEST_F(MainWindow, EachSliderWritesItsOneProperty)
{
    ObservedForm& f = Open();
    f.ScrollBar1->SetPosition(300);
    EXPECT_EQ(f.shape1->Caption().Font().Size(), 300);
    // A size of 300 points is 300 * 96 / 72 = 400 pixels. The negative sign is the font convention
    // for character height without internal leading.
    EXPECT_EQ(f.shape1->Caption().Font().Height(), -400);
    f.ScrollBar3->SetPosition(200);
    EXPECT_EQ(f.shape1->Caption().FontFX().PosX(), 200);
    f.ScrollBar4->SetPosition(20);
    EXPECT_EQ(f.shape1->Caption().FontFX().Tracing(), 20);
    // One entry per slider, and none for ScrollBar2: no slider sets off another's handler.
    EXPECT_EQ(f.Calls, (std::vector<std::string>{"ScrollBar1Change", "ScrollBar3Change", "ScrollBar4Change"}));
    EXPECT_EQ(f.shape1->Width(), 624);
}

TEST_F(MainWindow, ArrowAndEndKeysMoveSlidersAsOnAClassicDesktop)
{
    ObservedForm& f = Open();
    struct Step {
        Qt::Key Key;
        int Expected;
    };
    // The steps build on one another from the starting 624, so each expected value includes the
    // moves before it, and the order matters.
    for (const Step& step : {Step{Qt::Key_Right, 625}, Step{Qt::Key_Down, 626}, Step{Qt::Key_Left, 625},
             Step{Qt::Key_Up, 624}, Step{Qt::Key_PageDown, 625}, Step{Qt::Key_PageUp, 624},
             Step{Qt::Key_End, 960}, Step{Qt::Key_Home, 336}}) {
        TypeOn(f.ScrollBar2, step.Key);
        EXPECT_EQ(f.ScrollBar2->Position(), step.Expected) << QTest::toString(step.Key);
        EXPECT_EQ(f.shape1->Width(), step.Expected);
    }
    EXPECT_EQ(f.Label12->text().toStdString(), "1.75 Inches");
}

TEST_F(MainWindow, DraggingTheThumbUpdatesTheViewBeforeRelease)
{
    ObservedForm& f = Open();
    TScrollBar* slider = f.ScrollBar2;
    // The style works out the thumb's place from this option, so it must carry the slider's real
    // range, value and steps. With defaults the press would miss the thumb.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = false;
    const QRect thumb = slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, slider);
    ASSERT_TRUE(thumb.isValid());

    QTest::mousePress(slider, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(slider, thumb.center() + QPoint(120, 0));
    // Read while the button is still down, so the checks that follow fail if the view waits for
    // the release.
    const int dragged = slider->Position();
    EXPECT_GT(dragged, 624);
    EXPECT_EQ(f.shape1->Width(), dragged);
    EXPECT_NE(f.Label12->text().toStdString(), "3.25 inches");
    QTest::mouseRelease(slider, Qt::LeftButton, {}, thumb.center() + QPoint(120, 0));
    EXPECT_EQ(f.shape1->Width(), slider->Position());
}

// Where the name's letters start, on the window's pixels: the first black
// column right of the hole marker, in rows the oval's edge does not cross
// there.
int NameLeftEdge(const QImage& shot)
{
    // Columns form the outer loop, so the first hit is the leftmost black pixel in all the scanned
    // rows. Column 89 is the first one past the marker (32 + 57).
    for (int x = 89; x < 630; ++x)
        for (int y = 110; y < 220; ++y)
            if (IsBlack(shot.pixel(x, y)))
                return x;
    return -1;
}

TEST_F(MainWindow, TextPosition200MovesTheNameHalfThatWay)
{
    ObservedForm& f = Open();
    const int atZero = NameLeftEdge(Screenshot());
    // Rejects both -1, no letters found, and 89, letters touching the marker, where the true left
    // edge could be hidden.
    ASSERT_GT(atZero, 89);
    TypeOn(f.ScrollBar3, Qt::Key_End);
    ASSERT_EQ(f.ScrollBar3->Position(), 200);
    const QImage moved = Screenshot();
    // A position of 200 must shift the letters by 100 pixels. The image is saved just when the
    // comparison fails.
    EXPECT_EQ(NameLeftEdge(moved), atZero + 100) << SaveForInspection(moved, "text-position-200").toStdString();
}

// ---------------------------------------------------------------------------
// Reset.

TEST_F(MainWindow, ResetRightAfterStartChangesNothing)
{
    ObservedForm& f = Open();
    // Attached after Open has processed its events, so the paints of the first showing are not
    // counted.
    PaintCounter paints(f.shape1);
    QTest::mouseClick(f.Button5, Qt::LeftButton);
    // Repaints are delivered as events. Without this, one that was still pending would go
    // unnoticed and the count of zero would mean little.
    QApplication::processEvents();
    EXPECT_EQ(f.Calls, std::vector<std::string>{"Button5Click"});
    // The lower-case unit is the evidence: the sliders already hold their reset values, so no
    // change handler runs and the stored caption survives.
    EXPECT_EQ(f.Label12->text().toStdString(), "3.25 inches") << "not written again";
    EXPECT_DOUBLE_EQ(ReadoutInches(f), 3.25);
    EXPECT_EQ(paints.Count, 0);

    // The counter does see repaints: a moved slider makes one.
    f.ScrollBar4->SetPosition(5);
    QApplication::processEvents();
    EXPECT_GT(paints.Count, 0);
}

TEST_F(MainWindow, ResetRaisesOnlyTheHandlersOfMovedSliders)
{
    ObservedForm& f = Open();
    TypeOn(f.ScrollBar1, Qt::Key_Right);
    // Drops the entry made by the arrow key, leaving those caused by the reset.
    f.Calls.clear();
    QTest::mouseClick(f.Button5, Qt::LeftButton);
    EXPECT_EQ(f.Calls, (std::vector<std::string>{"Button5Click", "ScrollBar1Change"}));
    EXPECT_EQ(f.ScrollBar1->Position(), 125);
    EXPECT_EQ(f.shape1->Caption().Font().Size(), 125);
    EXPECT_EQ(f.Label12->text().toStdString(), "3.25 inches") << "the length did not move";
    EXPECT_DOUBLE_EQ(ReadoutInches(f), 3.25);
}

TEST_F(MainWindow, ResetPutsAllFourBackInItsOrderAndLeavesTheText)
{
    ObservedForm& f = Open();
    Type(Qt::Key_Z);
    // The sliders are moved in the reverse of the reset order, so the sequence expected below
    // cannot be left over from these moves.
    for (TScrollBar* slider : {f.ScrollBar4, f.ScrollBar3, f.ScrollBar2, f.ScrollBar1})
        TypeOn(slider, Qt::Key_End);
    f.Calls.clear();
    QTest::mouseClick(f.Button5, Qt::LeftButton);
    EXPECT_EQ(f.Calls, (std::vector<std::string>{"Button5Click", "ScrollBar1Change", "ScrollBar2Change",
                           "ScrollBar3Change", "ScrollBar4Change"}));
    EXPECT_EQ(f.shape1->Width(), 624);
    // The capital letter shows that the read-out was written anew, although the number is the one
    // it started with.
    EXPECT_EQ(f.Label12->text().toStdString(), "3.25 Inches");
    EXPECT_EQ(f.shape1->Caption().FontFX().PosX(), 0);
    EXPECT_EQ(f.shape1->Caption().FontFX().Tracing(), 1);
    EXPECT_EQ(f.shape1->Caption().Caption(), "z");
    EXPECT_EQ(f.Edit1->text().toStdString(), "z");
}

// ---------------------------------------------------------------------------
// Keyboard, errors, closing.

TEST_F(MainWindow, TabVisitsTheControlsInTheStoredOrderAndWraps)
{
    ObservedForm& f = Open();
    const std::vector<std::string> expected{"Button2", "Button1", "Button3", "ScrollBar2", "ScrollBar1",
        "ScrollBar3", "ScrollBar4", "Button4", "Button5", "Edit1"};
    std::vector<std::string> visited;
    // Focus starts on Edit1. Ten presses for ten controls must end there again, which proves the
    // wrap as well as the order.
    for (size_t i = 0; i < expected.size(); ++i) {
        Type(Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, expected);

    // Shift with Tab reaches Qt as the separate key Backtab. From Edit1 it must go to Button5, the
    // control before it.
    Type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Button5);
}

TEST_F(MainWindow, EnterPressesTheFocusedButtonAsSpaceDoes)
{
    ObservedForm& f = Open();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Moves the length away from 624 first. Otherwise the reset would find nothing to change
        // and ScrollBar2Change would be missing from the log.
        TypeOn(f.ScrollBar2, Qt::Key_End);
        f.Button5->setFocus();
        f.Calls.clear();
        Type(key);
        // Exact equality also catches a key that presses the button twice.
        EXPECT_EQ(f.Calls, (std::vector<std::string>{"Button5Click", "ScrollBar2Change"})) << key;
        EXPECT_EQ(f.ScrollBar2->Position(), 624) << key;
    }
    // Enter on the text box presses nothing.
    f.Edit1->setFocus();
    f.Calls.clear();
    Type(Qt::Key_Return);
    EXPECT_TRUE(f.Calls.empty());
}

TEST_F(MainWindow, AnEscapedErrorIsShownWithItsFullStopAndTheWindowGoesOn)
{
    ObservedForm& f = Open();
    f.ThrowFromEdit1Change = "Name rejected";
    Type(Qt::Key_A);
    // The full stop is added on the way to the error handler, since the thrown text has none.
    ASSERT_EQ(Errors, std::vector<std::string>{"Name rejected."});
    EXPECT_EQ(f.shape1->Caption().Caption(), "NAME") << "the handler ended at the error";

    f.ThrowFromEdit1Change.clear();
    Type(Qt::Key_B);
    // The box had taken the "a" before its handler threw, so the next key gives "ab" although the
    // oval never showed "a".
    EXPECT_EQ(f.shape1->Caption().Caption(), "ab");
    TypeOn(f.ScrollBar2, Qt::Key_End);
    EXPECT_EQ(f.Label12->text().toStdString(), "5 Inches");
}

TEST_F(MainWindow, CloseEndsWithoutAQuestion)
{
    ObservedForm& f = Open();
    // Gives the window altered text, something a question on closing could have been about.
    Type(Qt::Key_A);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---------------------------------------------------------------------------
// Another screen.

TEST_F(MainWindow, At120PpiTheLayoutScalesAndTheReadoutDividesBy120)
{
    // Must precede Open, so that the form is built for this resolution. It replaces the 96 from
    // SetUp, and TearDown clears it.
    Screen::SetPixelsPerInchOverride(120);
    ObservedForm& f = Open();
    EXPECT_EQ(f.PixelsPerInch(), 120);
    // Text height 16 instead of 13: every edge times 16/13, rounded.
    EXPECT_EQ(f.size(), QSize(1250, 679));
    // Edges are scaled, not widths: left 8 * 16 / 13 = 9.8 becomes 10, and right 632 * 16 / 13 =
    // 777.8 becomes 778. A QRect made from two points includes the second, hence 777.
    EXPECT_EQ(f.shape1->geometry(), QRect(QPoint(10, 30), QPoint(777, 374)));
    EXPECT_EQ(f.KcShapeControl1->geometry(), QRect(QPoint(39, 167), QPoint(109, 237)));
    EXPECT_EQ(f.ScrollBar2->geometry(), QRect(QPoint(98, 59), QPoint(778, 79)));

    // Goes one pixel off and back so that the handler runs. The position is not scaled with the
    // layout: 624 / 120 / 2 = 2.6.
    f.ScrollBar2->SetPosition(625);
    f.ScrollBar2->SetPosition(624);
    EXPECT_EQ(f.Label12->text().toStdString(), "2.6 Inches");
}

} // namespace

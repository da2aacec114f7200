// The context menu on the pattern, in the real window.
#include "FormFixture.h"

#include "Bitmap.h"
#include "DialogAnswers.h"
#include "DrillMarksView.h"
#include "FileContents.h"
#include "FaceChoice.h"
#include "ImageAssertions.h"
#include "InkOnPaper.h"
#include "KcShapeControl.h"
#include "PatternMenu.h"
#include "ProblemMarks.h"
#include "ScrollBar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The fixture of the menu's tests. Its helpers reach the window through form, so a test calls
// Open() before using them. Pixels are read in two ways: Pattern() has the control paint itself
// alone, while MarkedPixels() looks at the whole window, with whatever lies over the pattern.
class PatternMenu : public FormFixture<> {
protected:
    QImage Pattern()
    {
        // Painted by the control into a bitmap, so the rings and drill marks, which are views of
        // their own, stay out of it. The copy outlives the local bitmap, and two calls can be
        // compared pixel for pixel.
        TBitmap bitmap;
        form->shape1->PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }

    // The window's pixels over the pattern of a colour Marked picks.
    template <class Marked>
    int MarkedPixels(Marked marked)
    {
        // A picture of the window, unlike Pattern(): the marks show here because they lie over the
        // pattern. It is taken once, before the loops, so all the pixels are of one moment.
        const QImage view = Screenshot();
        const QRect area = form->shape1->geometry();
        int found = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <= in both
        // loops; with < an edge of the pattern would go uncounted.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += marked(view.pixelColor(x, y));
        // The bool adds as 0 or 1.
        return found;
    }

    int RedPixels()
    {
        // The pattern's own black and white both fall out: white fails on green (255 is not below
        // 100), black on red (0 is not above 150). What is left is the red of the marks, so hiding
        // them must bring the count to exactly 0.
        return MarkedPixels([](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; });
    }

    int BluePixels()
    {
        // White fails on red and black on blue. Green is not looked at, so a lighter or greener
        // blue counts too.
        return MarkedPixels([](QColor c) { return c.blue() > 150 && c.red() < 100; });
    }

    // The problems marked but for cuts too narrow for the drill, which
    // fitting leaves to the maker's choice of drill.
    static std::vector<TCuttingProblem> MarkedBesideTheDrill(TForm1& f)
    {
        // A copy, because the filtering below removes entries and the list of the marks view must
        // stay whole.
        std::vector<TCuttingProblem> marked = f.ProblemMarks()->Problems();
        std::erase_if(
            marked, [](const TCuttingProblem& p) { return p.Kind == TCuttingProblemKind::TooNarrowToDrill; });
        return marked;
    }

    int Count(TCuttingProblemKind kind)
    {
        // Counts the problems of the cut itself, not those the marks view holds, so it answers
        // whether or not the rings are shown.
        const std::vector<TCuttingProblem>& problems = form->PatternCut().Problems;
        return int(std::count_if(
            problems.begin(), problems.end(), [kind](const TCuttingProblem& p) { return p.Kind == kind; }));
    }

    // Sets the whole name at once through the name box, whose change signal Qt sends before
    // setText returns. The tests read the new pattern directly afterwards, without running the
    // event loop.
    void Name(const char* text) { form->Edit1->setText(QString::fromUtf8(text)); }

    // A fit that leaves nothing wrong says nothing, but for the cuts too
    // narrow for the drill, which it names.
    void ExpectToldOnlyOfCutsTooNarrowToDrill(const MessageCapture& messages)
    {
        // Taken from the cut as it is now, so this is called after the fit, with the messages
        // captured during it.
        const int undrillable = Count(TCuttingProblemKind::TooNarrowToDrill);
        if (undrillable == 0) {
            // What is streamed after a check is evaluated when the check fails, so front() is not
            // reached on an empty list.
            EXPECT_TRUE(messages.Shown.empty()) << messages.Shown.front().Text.toStdString();
            return;
        }
        // Guards the index below. A failed ASSERT here leaves this helper only; the test that
        // called it goes on.
        ASSERT_EQ(messages.Shown.size(), 1u);
        const QString& text = messages.Shown[0].Text;
        EXPECT_FALSE(text.contains(QStringLiteral("does not fit"))) << text.toStdString();
        // One cut reads "but 1 cut is too narrow to drill", three read "but 3 cuts are too narrow
        // to drill". The count must match the cut's own, so a message naming another number fails.
        EXPECT_TRUE(text.contains(undrillable == 1 ? QStringLiteral("but 1 cut is too narrow to drill")
                                                   : QStringLiteral("but %1 cuts are too narrow to drill").arg(undrillable)))
            << text.toStdString();
    }

    static size_t RowsOfLetters(const QImage& pattern)
    {
        // Counted from the ink in the picture rather than from the settings, so it shows what was
        // really drawn: 1 for a name on one line, 2 once fitting has broken it.
        return LetterRows(ReadPrintedFront(pattern.convertToFormat(QImage::Format_Grayscale8))).size();
    }

    // Where the exports go. GoogleTest makes a new fixture for each test, so no test finds
    // another's files, and the folder goes with the fixture.
    QTemporaryDir folder;
};

// The texts as the menu holds them, with the & of the mnemonics still in them. Separators are left
// out, so their places are not checked.
QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            entries << action->text();
    return entries;
}

// The popup menu showing now, if any.
QMenu* OpenMenu()
{
    // Qt lists hidden top-level widgets here too, and a menu that has been closed is still among
    // them, hence the test for visibility.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
            return menu;
    return nullptr;
}

void CloseMenus()
{
    // Looks again after each close, since a submenu can be open beside its parent. It ends when no
    // menu is visible, also when none was to begin with.
    while (QMenu* menu = OpenMenu())
        menu->close();
    // Lets the events that closing leaves in the queue run, so they do not reach the next step of
    // a test.
    QApplication::processEvents();
}

TEST_F(PatternMenu, OpensOnThePatternWithItsEntriesInOrder)
{
    TForm1& f = Open();
    TPatternMenu& menu = *f.PatternMenu();
    // The whole list is compared, so an entry added, moved or renamed has to be changed here as
    // well. The (1) is the number of problems in the stored pattern.
    EXPECT_EQ(Entries(menu),
        (QStringList{"&Open Design...", "Sa&ve Design...", "&Font...", "&Bridge Islands Automatically",
            "Show Cutting &Problems (1)", "Show &Drill Marks", "F&it Text to Oval", "Cutting &Settings...",
            "&Export at True Size...", "P&rint at True Size...", "B&atch of Names...", "Rese&t Cutting Choices"}));
    // The three entries that are switches, as a new window has them: bridging and problem marks
    // on, drill marks off.
    EXPECT_TRUE(menu.BridgeAction->isCheckable() && menu.BridgeAction->isChecked());
    EXPECT_TRUE(menu.ProblemsAction->isCheckable() && menu.ProblemsAction->isChecked());
    EXPECT_TRUE(menu.DrillAction->isCheckable() && !menu.DrillAction->isChecked());

    // The right button over the oval, and over the hole marker on it,
    // through the window system as a person clicks.
    for (QWidget* over : {static_cast<QWidget*>(f.shape1), static_cast<QWidget*>(f.KcShapeControl1)}) {
        // Sent to the window rather than to the widget, so Qt itself finds what lies under the
        // point. The point therefore has to be in the window's coordinates, hence mapTo.
        QTest::mouseClick(
            f.windowHandle(), Qt::RightButton, Qt::NoModifier, over->mapTo(&f, over->rect().center()));
        QApplication::processEvents();
        EXPECT_TRUE(menu.isVisible()) << over->objectName().toStdString();
        // Closed before the next round: a popup left open would take the next click for itself.
        menu.close();
    }
    ASSERT_FALSE(menu.isVisible());
    // A right click elsewhere opens nothing of it.
    QTest::mouseClick(f.windowHandle(), Qt::RightButton, Qt::NoModifier, f.Button4->mapTo(&f, f.Button4->rect().center()));
    QApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    CloseMenus();
    // Opening and closing the menu must leave the window's size as it was.
    EXPECT_EQ(f.size(), QSize(1016, 552));
}

TEST_F(PatternMenu, TheMenuKeyAndShiftF10OpenItFromEveryControl)
{
    TForm1& f = Open();
    TPatternMenu& menu = *f.PatternMenu();
    // The event is made by hand with Keyboard as its reason and sent straight to the control. Both
    // lambdas are held as std::function because each has a type of its own, and the lists looped
    // over below need one type.
    const std::function<void(QWidget*)> menuKey = [](QWidget* on) {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2), on->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(on, &key);
    };
    const std::function<void(QWidget*)> shiftF10 = [](QWidget* on) { QTest::keyClick(on, Qt::Key_F10, Qt::ShiftModifier); };
    int controls = 0;
    for (QWidget* control : f.findChildren<QWidget*>()) {
        // Left out are the name box, which has a menu of its own and is tested below, and whatever
        // cannot take the focus or is not shown, since no key reaches those.
        if (control == f.Edit1 || control->focusPolicy() == Qt::NoFocus || !control->isVisible())
            continue;
        ++controls;
        for (const auto& press : {menuKey, shiftF10}) {
            // The focus is set again before each press, as a menu was opened and closed since the
            // last one.
            control->setFocus();
            press(control);
            // OpenMenu() gives null when nothing opened, so this fails both for no menu and for a
            // wrong one.
            EXPECT_EQ(OpenMenu(), &menu) << control->objectName().toStdString();
            CloseMenus();
        }
    }
    // Four sliders, five buttons and the links at least.
    EXPECT_GE(controls, 9);

    // The name box keeps its own text menu, with the pattern's inside it.
    for (const auto& press : {menuKey, shiftF10}) {
        // The box is tried with both keys as well. The menu that opens must be another one than
        // the pattern's, yet lead to it.
        f.Edit1->setFocus();
        press(f.Edit1);
        QMenu* open = OpenMenu();
        ASSERT_NE(open, nullptr);
        EXPECT_NE(open, &menu);
        const QList<QAction*> entries = open->actions();
        // text() returns a copy, so taking out the & leaves the menu unchanged. Only the start is
        // compared, because Qt may put the shortcut after the word.
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
            [](const QAction* a) { return a->text().remove(u'&').startsWith(QStringLiteral("Paste")); }));
        // Holds when an entry opens the very same menu object, not a second menu with the same
        // entries.
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const QAction* a) { return a->menu() == &menu; }));
        CloseMenus();
    }
    // And with the mouse.
    QTest::mouseClick(f.windowHandle(), Qt::RightButton, Qt::NoModifier, f.Edit1->mapTo(&f, f.Edit1->rect().center()));
    QApplication::processEvents();
    // Asserted first, because null would also pass as "not the pattern's menu" on the next line.
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_NE(OpenMenu(), &menu);
    CloseMenus();
}

TEST_F(PatternMenu, EveryEntryHasAMnemonicOfItsOwn)
{
    TForm1& f = Open();
    QSet<QChar> taken;
    // Mnemonics are compared in lower case, as Alt and a letter do not tell case apart. The
    // letters now taken are o, v, f, b, p, d, i, s, e, r, a and t, so a new entry needs another
    // one.
    for (const QString& entry : Entries(*f.PatternMenu())) {
        const qsizetype at = entry.indexOf(u'&');
        // indexOf gives -1 without an &, and the checks run from left to right, so the letter is
        // not read past the end of an entry that has none.
        ASSERT_TRUE(at >= 0 && at + 1 < entry.size() && entry[at + 1].isLetter()) << entry.toStdString();
        const QChar key = entry[at + 1].toLower();
        EXPECT_FALSE(taken.contains(key)) << entry.toStdString();
        taken.insert(key);
    }
}

TEST_F(PatternMenu, HoveringThePatternAwayFromARingTellsOfTheMenu)
{
    TForm1& f = Open();
    // With a second ring the point chosen below might lie on it, and the ring's tip would answer
    // instead.
    ASSERT_EQ(f.ProblemMarks()->Problems().size(), 1u);
    // The far end of the oval, well away from the one ring by the hole.
    const QPoint away(f.shape1->width() - 40, f.shape1->height() / 2);
    // Sent directly, so the test need not wait for the delay before a tip. It carries the same
    // point twice, in the control's coordinates and on the screen.
    QHelpEvent hover(QEvent::ToolTip, away, f.shape1->mapToGlobal(away));
    QApplication::sendEvent(f.shape1, &hover);
    const QString tip = QToolTip::text();
    EXPECT_TRUE(tip.contains(QStringLiteral("right-click"))) << tip.toStdString();
    for (const char* entry : {"Font", "Fit Text to Oval", "Cutting Settings", "Batch of Names"})
        EXPECT_TRUE(tip.contains(QLatin1String(entry))) << entry;
    // The tip names entries as a person reads them: the & of the menu's texts must have been taken
    // out.
    EXPECT_FALSE(tip.contains(u'&'));
    // The tip belongs to the application, not to this window, so it is put away before another
    // test asks for it.
    QToolTip::hideText();
}

TEST_F(PatternMenu, AFontChosenInTheDialogDrawsTheNameAndKeepsTheSize)
{
    TForm1& f = Open();
    const QImage stencil = Pattern();
    {
        // No family stands for a cancelled dialog. The block ends this answer before the next is
        // set up, and Shown proves that the dialog was really asked for.
        FontDialogAnswer cancelled(std::nullopt);
        f.PatternMenu()->FontAction->trigger();
        EXPECT_EQ(cancelled.Shown, 1);
    }
    EXPECT_EQ(Pattern(), stencil) << "cancelled: nothing changes";
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Serif"));
        f.PatternMenu()->FontAction->trigger();
    }
    EXPECT_NE(Pattern(), stencil);
    // The choice has to arrive in two places: in the settings read from the form and in the
    // caption that draws the name.
    EXPECT_EQ(f.CurrentPatternSettings().FontFamily, "DejaVu Serif");
    EXPECT_EQ(f.shape1->Caption().Font().Name(), "DejaVu Serif");
    // The dialog chooses the face alone; the size goes on following the slider.
    EXPECT_EQ(f.shape1->Caption().Font().Size(), f.ScrollBar1->Position()) << "the slider's size";
}

TEST_F(PatternMenu, BridgingOffBringsTheIslandsBackAndOnTakesThemAway)
{
    TForm1& f = Open();
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Sans"));
        f.PatternMenu()->FontAction->trigger();
    }
    Name("Bob");
    // At least one bridge for each of the four islands in Bob: two in B, one each in o and b. More
    // are allowed, since an island may be held by several.
    EXPECT_GE(f.PatternCut().Bridges().size(), 4u);
    EXPECT_EQ(Count(TCuttingProblemKind::IslandLeft), 0);
    const QImage bridged = Pattern();

    f.PatternMenu()->BridgeAction->trigger();
    EXPECT_FALSE(f.CurrentPatternSettings().Cutting.BridgeIslands);
    // Bridging off must leave no bridge behind, and the four islands then count as problems.
    EXPECT_TRUE(f.PatternCut().Bridges().empty());
    EXPECT_EQ(Count(TCuttingProblemKind::IslandLeft), 4) << "B's two counters, o's and b's";
    EXPECT_NE(Pattern(), bridged);

    f.PatternMenu()->BridgeAction->trigger();
    // The same pixels as before, so switching off and on again leaves no trace in the pattern.
    EXPECT_EQ(Pattern(), bridged);
}

TEST_F(PatternMenu, ProblemsAreMarkedOnTheViewOnlyAndCanBeHidden)
{
    TForm1& f = Open();
    // The stored pattern's one problem: the hole close to its N.
    ASSERT_EQ(f.ProblemMarks()->Problems().size(), 1u);
    EXPECT_EQ(f.ProblemMarks()->Problems()[0].Kind, TCuttingProblemKind::ThinWallToHole);
    // A loose lower bound: it asks that a ring is visible, not how it is drawn.
    EXPECT_GT(RedPixels(), 20);
    // Where is in the view's coordinates, the ones TipAt takes, so the centre of the ring can be
    // asked for its tip directly.
    const QPoint place = f.ProblemMarks()->Problems()[0].Where.toPoint();
    EXPECT_EQ(f.ProblemMarks()->TipAt(place).value_or(QString()),
        QStringLiteral("wall thinner than 0.6 mm between a letter and the key-ring hole\n"
                       "Try: Fit Text to Oval, or move the text right."));
    EXPECT_FALSE(f.ProblemMarks()->TipAt(QPoint(500, 40)).has_value()) << "nothing there";

    // Never in what is exported: the classic export, black on white.
    {
        SaveDialogAnswer answer(folder.filePath(QStringLiteral("marked.bmp")));
        QTest::mouseClick(f.Button2, Qt::LeftButton);
    }
    // Asserted before the file is read, so a failed export is reported with its own reason and not
    // as a missing picture.
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    TBitmap exported;
    exported.LoadFromFile(folder.filePath(QStringLiteral("marked.bmp")));
    EXPECT_TRUE(OnlyBlackAndWhite(exported.Image(), QStringLiteral("marked-export")));

    f.PatternMenu()->ProblemsAction->trigger();
    // Exactly 0 also proves that nothing else in the window counts as red, so the number above
    // came from the rings alone.
    EXPECT_EQ(RedPixels(), 0);
    f.PatternMenu()->ProblemsAction->trigger();
    EXPECT_GT(RedPixels(), 20);
}

// Off until asked, on the view only: the classic export is the same bytes
// with the marks shown.
TEST_F(PatternMenu, DrillMarksAreShownOnTheViewOnlyWhenAsked)
{
    TForm1& f = Open();
    ASSERT_NE(f.DrillMarks(), nullptr);
    EXPECT_FALSE(f.DrillMarks()->isVisible());
    // The starting point for the counts below: without marks nothing over the pattern passes for
    // blue.
    EXPECT_EQ(BluePixels(), 0);
    // Exports through the button under the given name and returns the file's bytes. The answer
    // lives only for the call, so each export gets its own file name.
    const auto exported = [&](const QString& name) {
        SaveDialogAnswer answer(folder.filePath(name));
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        return ReadFile(folder.filePath(name));
    };
    const QByteArray classic = exported(QStringLiteral("classic.bmp"));

    f.PatternMenu()->DrillAction->trigger();
    EXPECT_TRUE(f.DrillMarks()->isVisible());
    // Without this the comparison on the next line would also hold for two empty lists.
    ASSERT_FALSE(f.PatternCut().DrillPoints.empty());
    EXPECT_EQ(f.DrillMarks()->DrillPoints(), f.PatternCut().DrillPoints);
    EXPECT_GT(BluePixels(), 20);
    // Compared byte by byte with the export made while the marks were off.
    EXPECT_EQ(exported(QStringLiteral("marked.bmp")), classic);
    ASSERT_TRUE(Errors.empty()) << Errors.front();

    // A new name is marked anew.
    Name("Bo");
    EXPECT_EQ(f.DrillMarks()->DrillPoints(), f.PatternCut().DrillPoints);
    f.PatternMenu()->DrillAction->trigger();
    EXPECT_FALSE(f.DrillMarks()->isVisible());
    EXPECT_EQ(BluePixels(), 0);
}

// Wherever the pointer rests on a ring, its tip answers: the stored
// pattern's ring lies half over the key-ring hole's marker, which took the
// hover there and said nothing.
TEST_F(PatternMenu, EveryPartOfARingAnswersWithItsTip)
{
    TForm1& f = Open();
    ASSERT_EQ(f.ProblemMarks()->Problems().size(), 1u);
    const QPointF centre = f.ProblemMarks()->Problems()[0].Where;
    const QString tip = QStringLiteral("wall thinner than 0.6 mm between a letter and the key-ring hole\n"
                                       "Try: Fit Text to Oval, or move the text right.");
    int onTheMarker = 0;
    // Thirty-six points, ten degrees apart. At 0 degrees the point is one MarkRadius right of the
    // centre; at 90 it is one below, as y grows downwards.
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const double angle = degrees * M_PI / 180;
        const QPointF onRing = centre + QPointF(std::cos(angle), std::sin(angle)) * TProblemMarks::MarkRadius;
        const QPoint inWindow = f.shape1->mapTo(&f, onRing.toPoint());
        // The control at that point as Qt finds it, which may be the pattern or the marker over
        // it. The hover is then sent to that control, in its own coordinates.
        QWidget* under = f.childAt(inWindow);
        ASSERT_NE(under, nullptr) << degrees;
        onTheMarker += under == f.KcShapeControl1;
        const QPoint local = under->mapFrom(&f, inWindow);
        // Whatever tip was showing is replaced, or the hover went unanswered.
        QToolTip::showText(under->mapToGlobal(local), QStringLiteral("before"), under);
        QHelpEvent hover(QEvent::ToolTip, local, under->mapToGlobal(local));
        QApplication::sendEvent(under, &hover);
        // Checked without stopping, so a failure lists every angle that does not answer and the
        // control found there.
        EXPECT_EQ(QToolTip::text(), tip) << degrees << " degrees, over " << under->objectName().toStdString();
    }
    // Keeps the test from passing without its hard part, should the ring ever move clear of the
    // marker.
    EXPECT_GT(onTheMarker, 0) << "part of the ring lies over the hole's marker";
    QToolTip::hideText();
}

// Each ring's tip names the first thing to try, and trying it takes the
// ring away.
TEST_F(PatternMenu, WhatARingSaysToTryClearsIt)
{
    // One kind of problem from start to end: setUp brings it about, advice is how its tip must
    // begin after "Try: ", and doIt does what the tip says.
    struct Case {
        const char* name;
        std::function<void(TForm1&)> setUp;
        TCuttingProblemKind kind;
        const char* advice;
        std::function<void(TForm1&)> doIt;
    };
    const std::vector<Case> cases{
        {"the stored pattern", [](TForm1&) {}, TCuttingProblemKind::ThinWallToHole, "Fit Text to Oval",
            [](TForm1& f) { f.PatternMenu()->FitAction->trigger(); }},
        {"Bob",
            [](TForm1& f) {
                FontDialogAnswer answer(QStringLiteral("DejaVu Sans"));
                f.PatternMenu()->FontAction->trigger();
                // Turned off here so that Bob keeps its islands; doIt triggers the same switch and
                // turns it on again.
                f.PatternMenu()->BridgeAction->trigger();
            },
            TCuttingProblemKind::IslandLeft,
            "turn on Bridge Islands Automatically", [](TForm1& f) { f.PatternMenu()->BridgeAction->trigger(); }},
        {"Henry",
            [](TForm1& f) {
                FontDialogAnswer answer(QStringLiteral("DejaVu Serif"));
                f.PatternMenu()->FontAction->trigger();
            },
            TCuttingProblemKind::ThinWallBetweenCuts, "more Letter Spacing",
            [](TForm1& f) { f.ScrollBar4->SetPosition(f.ScrollBar4->Position() + 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& f = Open();
        // Compared as text: two plain char pointers would be compared by address. The first case
        // keeps the name the window opens with.
        if (std::string_view(c.name) != "the stored pattern")
            Name(c.name);
        c.setUp(f);
        // A reference to the form's own list, and marked points into it. Both are done with before
        // doIt changes the pattern.
        const std::vector<TCuttingProblem>& problems = f.ProblemMarks()->Problems();
        const auto marked = std::find_if(
            problems.begin(), problems.end(), [&](const TCuttingProblem& p) { return p.Kind == c.kind; });
        ASSERT_NE(marked, problems.end());
        const QString tip = f.ProblemMarks()->TipAt(marked->Where.toPoint()).value_or(QString());
        // The line break and "Try: " stand directly before the advice, so it must be the first
        // thing suggested, not just one of several.
        EXPECT_TRUE(tip.contains(QStringLiteral("\nTry: ") + QLatin1String(c.advice))) << tip.toStdString();
        // Fitting may end in a message; it is caught here and not judged.
        MessageCapture messages;
        c.doIt(f);
        // Only this kind has to be gone. Others may remain, and the menu's entry must then show
        // how many.
        EXPECT_EQ(Count(c.kind), 0);
        EXPECT_EQ(f.PatternMenu()->ProblemsAction->text(),
            QStringLiteral("Show Cutting &Problems (%1)").arg(f.PatternCut().Problems.size()));
    }
}

TEST_F(PatternMenu, FitMovesTheSlidersItChangesAndLeavesNoProblem)
{
    TForm1& f = Open();
    Name("Christopher Lee");
    // The name starts out over the edge, so the fit has something to do.
    EXPECT_GT(Count(TCuttingProblemKind::CrossesRim), 0);
    MessageCapture messages;
    f.PatternMenu()->FitAction->trigger();
    // At the default length no size of the name cuts clean: the oval grows
    // as the command line's --fit grows it (size 55 on 93.53 mm), and the
    // name is centred between the hole's clearance and the far end.
    EXPECT_EQ(f.ScrollBar1->Position(), 55);
    EXPECT_EQ(f.shape1->Caption().Font().Size(), 55);
    EXPECT_GT(f.ScrollBar2->Position(), 624);
    // Both numbers are checked in pairs, slider and pattern, because a fit that changed only one
    // would be undone or contradicted at the next move of the slider.
    EXPECT_EQ(f.shape1->Width(), f.ScrollBar2->Position());
    EXPECT_GT(f.ScrollBar3->Position(), 0);
    EXPECT_EQ(f.shape1->Caption().FontFX().PosX(), f.ScrollBar3->Position());
    EXPECT_TRUE(MarkedBesideTheDrill(f).empty());
    ExpectToldOnlyOfCutsTooNarrowToDrill(messages);
}

// Henry in DejaVu Serif: the r's arm and the y's serif come closer than a
// wall at every size; more letter spacing, not a longer oval, makes it cut.
TEST_F(PatternMenu, FitSpacesLettersThatComeTooCloseAndMovesTheSpacingSlider)
{
    TForm1& f = Open();
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Serif"));
        f.PatternMenu()->FontAction->trigger();
    }
    Name("Henry");
    // Read before the fit, as only a change against it is asked for, not a certain spacing.
    const int spacing = f.ScrollBar4->Position();
    MessageCapture messages;
    f.PatternMenu()->FitAction->trigger();
    EXPECT_GT(f.ScrollBar4->Position(), spacing);
    EXPECT_EQ(f.shape1->Caption().FontFX().Tracing(), f.ScrollBar4->Position());
    EXPECT_EQ(f.ScrollBar2->Position(), 624) << "spaced rather than lengthened";
    EXPECT_TRUE(MarkedBesideTheDrill(f).empty());
    ExpectToldOnlyOfCutsTooNarrowToDrill(messages);
}

TEST_F(PatternMenu, FitSaysPlainlyWhenTheNameDoesNotFit)
{
    TForm1& f = Open();
    Name("Wolfeschlegelsteinhausenberger");
    MessageCapture messages;
    f.PatternMenu()->FitAction->trigger();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Caption, QStringLiteral("Fit Text to Oval"));
    EXPECT_TRUE(messages.Shown[0].Text.startsWith(
        QStringLiteral("Wolfeschlegelsteinhausenberger does not fit: at size 55 on an oval ")))
        << messages.Shown[0].Text.toStdString();
    // The number told leaves out the cuts too narrow for the drill, just as MarkedBesideTheDrill()
    // does, so the two can be compared.
    EXPECT_TRUE(messages.Shown[0].Text.contains(
        QStringLiteral("%1 cutting problems are left").arg(MarkedBesideTheDrill(f).size())))
        << messages.Shown[0].Text.toStdString();
    EXPECT_FALSE(f.ProblemMarks()->Problems().empty()) << "the rings show what is left";
}

// The view shows what fitting made of the name: two lines, until the name
// changes or Reset puts the sliders back, and then the one line it was.
TEST_F(PatternMenu, FitSetsANameThatFitsNoOvalOnOneLineOnTwo)
{
    TForm1& f = Open();
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Sans"));
        f.PatternMenu()->FontAction->trigger();
    }
    Name("Maximilian Alexander");
    // Taken after the font is chosen and before the fit: the picture that Reset has to bring back
    // at the end.
    const QImage typed = Pattern();
    ASSERT_EQ(RowsOfLetters(typed), 1u);
    MessageCapture messages;
    f.PatternMenu()->FitAction->trigger();
    ExpectToldOnlyOfCutsTooNarrowToDrill(messages);
    EXPECT_TRUE(MarkedBesideTheDrill(f).empty());
    EXPECT_EQ(RowsOfLetters(Pattern()), 2u);
    // The break is the place in the text where the second line starts off: "Maximilian" has 10
    // letters, so the space is at index 10. On one line it is 0.
    EXPECT_EQ(f.CurrentPatternSettings().LineBreak, 10u);
    // The break is kept beside the text, which stays as it was typed.
    EXPECT_EQ(f.CurrentPatternSettings().Text, "Maximilian Alexander");

    // As long as the name before and with its space in the same place, so a break at 10 would
    // still suit it; it must go all the same.
    Name("Maximilian Alexandra");
    EXPECT_EQ(RowsOfLetters(Pattern()), 1u) << "another name is as typed";
    EXPECT_EQ(f.CurrentPatternSettings().LineBreak, 0u);

    Name("Maximilian Alexander");
    {
        MessageCapture again;
        f.PatternMenu()->FitAction->trigger();
    }
    ASSERT_EQ(RowsOfLetters(Pattern()), 2u);
    // This Reset, unlike the menu's, keeps the chosen face: the picture it must match was drawn in
    // DejaVu Sans.
    QTest::mouseClick(f.Button5, Qt::LeftButton);
    EXPECT_EQ(f.CurrentPatternSettings().LineBreak, 0u);
    EXPECT_TRUE(SamePixels(typed, Pattern(), QStringLiteral("reset-after-two-lines")));
}

TEST_F(PatternMenu, ResetPutsBackTheStencilFaceBridgingAndMarksAndTheClassicExport)
{
    TForm1& f = Open();
    // Still alive when the second answer is made further down, so the test relies on the newest
    // answer being the one used.
    SaveDialogAnswer classic(folder.filePath(QStringLiteral("classic.bmp")));
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Sans"));
        f.PatternMenu()->FontAction->trigger();
    }
    // Off, as are the marks on the next line, so that the reset has something to put back besides
    // the face.
    f.PatternMenu()->BridgeAction->trigger();
    f.PatternMenu()->ProblemsAction->trigger();
    EXPECT_EQ(RedPixels(), 0);

    f.PatternMenu()->ResetAction->trigger();
    EXPECT_TRUE(f.PatternMenu()->BridgeAction->isChecked());
    EXPECT_TRUE(f.PatternMenu()->ProblemsAction->isChecked());
    EXPECT_EQ(f.CurrentPatternSettings().FontFamily, "");
    // Compared as a whole with a new set, so no single setting has to be named here.
    EXPECT_EQ(f.CurrentPatternSettings().Cutting, TCuttingSettings{});
    EXPECT_GT(RedPixels(), 20);
    SaveDialogAnswer again(folder.filePath(QStringLiteral("again.bmp")));
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    // The same bytes as the export made before anything was changed.
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("again.bmp"))),
        ReadFile(folder.filePath(QStringLiteral("classic.bmp"))));
}

} // namespace

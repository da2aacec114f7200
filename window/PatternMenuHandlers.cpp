// TForm1 beyond the classic window: the context menu on the pattern bound
// to its handlers, the choices it makes (face, bridging, cutting limits,
// problem marks) and the cut they give.
#include "MainWindow.h"

#include "BatchDialog.h"
#include "FontDialog.h"
#include "Image.h"
#include "KcShapeControl.h"
#include "MessageDialog.h"
#include "PatternFormats.h"
#include "PatternMenu.h"
#include "PatternUnits.h"
#include "ProblemMarks.h"
#include "ScrollBar.h"
#include "StoredLayout.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>

void TForm1::BuildPatternMenu()
{
    FPatternMenu = std::make_unique<TPatternMenu>();
    const TPatternMenu& menu = *FPatternMenu;
    connect(menu.OpenDesignAction, &QAction::triggered, this, &TForm1::OpenDesign);
    connect(menu.SaveDesignAction, &QAction::triggered, this, &TForm1::SaveDesign);
    connect(menu.FontAction, &QAction::triggered, this, &TForm1::ChooseFont);
    connect(menu.BridgeAction, &QAction::toggled, this, &TForm1::SetBridging);
    connect(menu.ProblemsAction, &QAction::toggled, this, &TForm1::SetShowProblems);
    connect(menu.FitAction, &QAction::triggered, this, &TForm1::FitTextToOval);
    connect(menu.SettingsAction, &QAction::triggered, this, &TForm1::EditCuttingSettings);
    connect(menu.ExportAction, &QAction::triggered, this, &TForm1::ExportAtTrueSize);
    connect(menu.PrintAction, &QAction::triggered, this, &TForm1::PrintAtTrueSize);
    connect(menu.BatchAction, &QAction::triggered, this, &TForm1::BatchOfNames);
    connect(menu.ResetAction, &QAction::triggered, this, &TForm1::ResetCuttingChoices);
    // Over the pattern and its hole marker, under everything after them.
    FProblemMarks = new TProblemMarks(*shape1, this);
    FProblemMarks->stackUnder(Image2);
    FProblemMarks->AnswerOver(*KcShapeControl1);
    for (TKcShapeControl* pattern : {shape1, KcShapeControl1}) {
        pattern->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pattern, &QWidget::customContextMenuRequested, this,
            [this, pattern](QPoint at) { ShowPatternMenu(pattern->mapToGlobal(at)); });
    }
    // From the keyboard too, while the name is being typed.
    Edit1->installEventFilter(this);
}

void TForm1::ShowPatternMenu(std::optional<QPoint> global)
{
    FPatternMenu->popup(global.value_or(shape1->mapToGlobal(shape1->rect().center())));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1) {
        if (event->type() == QEvent::ContextMenu
            && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            ShowPatternMenu();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                ShowPatternMenu();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

TPatternSettings TForm1::CurrentPatternSettings() const
{
    TPatternSettings settings;
    // The name as the pattern shows it: before anything is typed, the
    // stored NAME, which the name box does not hold.
    settings.Text = shape1->Caption().Caption();
    settings.TextSize = ScrollBar1->Position();
    settings.OvalLength = ScrollBar2->Position();
    settings.TextPosition = ScrollBar3->Position();
    settings.LetterSpacing = ScrollBar4->Position();
    settings.FontFamily = FFontFamily;
    settings.FontStyle = FFontStyle;
    settings.Cutting = FCuttingSettings;
    settings.LineBreak = shape1->Caption().LineBreak();
    return settings;
}

void TForm1::RecutPattern()
{
    if (FHoldRecut)
        return;
    FPatternCut = CutShape(*shape1, PrintedHole, FCuttingSettings);
    MarkProblems();
}

void TForm1::MarkProblems()
{
    if (FProblemMarks)
        FProblemMarks->Show(FShowProblems ? FPatternCut.Problems : std::vector<TCuttingProblem>{}, FCuttingSettings);
}

void TForm1::ChooseFont()
{
    const QString current = FFontFamily.empty() ? QStringLiteral("Allerta") : QString::fromStdString(FFontFamily);
    const std::optional<QString> family = TFontDialog::ChooseFamily(current, this);
    if (!family)
        return;
    FFontFamily = family->toStdString();
    FFontStyle.clear();
    SetPatternFont(*shape1, FFontFamily);
    RecutPattern();
}

void TForm1::SetBridging(bool on)
{
    if (FCuttingSettings.BridgeIslands == on)
        return;
    FCuttingSettings.BridgeIslands = on;
    RecutPattern();
}

void TForm1::SetShowProblems(bool on)
{
    // The pattern has not changed: only its marks come or go.
    FShowProblems = on;
    MarkProblems();
}

void TForm1::FitTextToOval()
{
    // Through the sliders, so their handlers and everything after them follow.
    const int lengthBefore = shape1->Width();
    const TFittedText fitted = FittedText(*shape1, FCuttingSettings);
    SetPatternLineBreak(*shape1, fitted.LineBreak);
    ScrollBar2->SetPosition(fitted.OvalLength);
    ScrollBar4->SetPosition(fitted.LetterSpacing);
    ScrollBar3->SetPosition(fitted.TextPosition);
    ScrollBar1->SetPosition(fitted.TextSize);
    RecutPattern();
    // Never left to be taken for fitted: the red rings show what is left.
    if (!fitted.Fits())
        ShowMessageDialog(QStringLiteral("Fit Text to Oval"),
            QString::fromStdString(shape1->Caption().Caption() + " " + DescribeFit(fitted, lengthBefore, FLengthUnit) + "."),
            TMsgDlgType::mtInformation);
}

void TForm1::ResetCuttingChoices()
{
    FFontFamily.clear();
    FFontStyle.clear();
    FCuttingSettings = TCuttingSettings{};
    FShowProblems = true;
    const QSignalBlocker bridging(FPatternMenu->BridgeAction), problems(FPatternMenu->ProblemsAction);
    FPatternMenu->BridgeAction->setChecked(true);
    FPatternMenu->ProblemsAction->setChecked(true);
    SetPatternFont(*shape1, FFontFamily);
    RecutPattern();
}

void TForm1::BatchOfNames()
{
    TBatchDialog dialog(CurrentPatternSettings(), this);
    dialog.exec();
}

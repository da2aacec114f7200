// TForm1 beyond the classic window: the context menu on the pattern bound
// to its handlers, the choices it makes (face, bridging, cutting limits,
// problem marks) and the cut they give.
#include "MainWindow.h"

#include "BatchDialog.h"
#include "DrillMarksView.h"
#include "FaceChooser.h"
#include "FontFamilies.h"
#include "FontMapping.h"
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
#include <QPlainTextEdit>

void TForm1::BuildPatternMenu()
{
    FPatternMenu = std::make_unique<TPatternMenu>();
    const TPatternMenu& menu = *FPatternMenu;
    connect(menu.OpenDesignAction, &QAction::triggered, this, &TForm1::OpenDesign);
    connect(menu.SaveDesignAction, &QAction::triggered, this, &TForm1::SaveDesign);
    connect(menu.FontAction, &QAction::triggered, this, &TForm1::ChooseFont);
    connect(menu.BridgeAction, &QAction::toggled, this, &TForm1::SetBridging);
    connect(menu.ProblemsAction, &QAction::toggled, this, &TForm1::SetShowProblems);
    connect(menu.DrillAction, &QAction::toggled, this, &TForm1::SetShowDrillMarks);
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
    // Under the problems' rings, which say more.
    FDrillMarks = new TDrillMarksView(*shape1, this);
    FDrillMarks->stackUnder(FProblemMarks);
    FDrillMarks->Show(FPatternCut);
    for (TKcShapeControl* pattern : {shape1, KcShapeControl1}) {
        pattern->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pattern, &QWidget::customContextMenuRequested, this,
            [this, pattern](QPoint at) { ShowPatternMenu(pattern->mapToGlobal(at)); });
    }
    FProblemMarks->SetPatternTip(FPatternMenu->Overview());
    // From the keyboard wherever the focus is: the window and every control
    // that can take it. The name box keeps its own menu and holds this one.
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
}

void TForm1::ShowPatternMenu(std::optional<QPoint> global)
{
    FPatternMenu->popup(global.value_or(shape1->mapToGlobal(shape1->rect().center())));
}

void TForm1::ShowNameBoxMenu(QPoint global)
{
    // Not modal, so the window keeps answering; it goes when it closes, and
    // takes with it only the entry that leads to the pattern's menu.
    QMenu* menu = Edit1->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("NameBoxMenu"));
    menu->addSeparator();
    menu->addMenu(FPatternMenu.get());
    menu->popup(global);
}

namespace {

bool AsksForAMenuFromTheKeyboard(const QEvent& event)
{
    if (event.type() == QEvent::ContextMenu)
        return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
    }
    return false;
}

} // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::ContextMenu) {
        ShowNameBoxMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (AsksForAMenuFromTheKeyboard(*event)) {
        if (watched == Edit1)
            ShowNameBoxMenu(Edit1->mapToGlobal(Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft()));
        else
            ShowPatternMenu();
        return true;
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
    if (FDrillMarks)
        FDrillMarks->Show(FPatternCut);
}

void TForm1::MarkProblems()
{
    if (FPatternMenu)
        FPatternMenu->SetProblemCount(FPatternCut.Problems.size());
    if (FProblemMarks)
        FProblemMarks->Show(FShowProblems ? FPatternCut.Problems : std::vector<TCuttingProblem>{}, FCuttingSettings, FLengthUnit);
}

void TForm1::ChooseFont()
{
    const QString name = QString::fromStdString(shape1->Caption().Caption());
    const TFaceChoice current{QString::fromStdString(FFontFamily), QString::fromStdString(FFontStyle)};
    const std::optional<TFaceChoice> face = TFaceChooser::Choose(current, name, this);
    if (!face)
        return;
    FFontFamily = face->Family.toStdString();
    FFontStyle = FFontFamily.empty() ? std::string() : face->Style.toStdString();
    SetPatternFont(*shape1, FFontFamily, FFontStyle);
    RecutPattern();
    // Another face draws what this one lacks: a saw cuts those letters in a
    // face nobody chose unless the user is told.
    const std::string report = FallbackReport(
        FallbackFaces(ToQFont(shape1->Caption().Font()), name), PatternFaceName(FFontFamily, FFontStyle));
    if (!report.empty())
        ShowMessageDialog(QStringLiteral("Font"), QString::fromStdString(report), TMsgDlgType::mtInformation);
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

void TForm1::SetShowDrillMarks(bool on)
{
    FDrillMarks->setVisible(on);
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
    if (!fitted.Clean())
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
    FPatternMenu->DrillAction->setChecked(false);
    SetPatternFont(*shape1, FFontFamily, FFontStyle);
    RecutPattern();
}

void TForm1::BatchOfNames()
{
    // The list outlives the dialog, so that the oval or the face can be
    // changed between two looks at it; never written anywhere.
    TBatchDialog dialog(CurrentPatternSettings(), this);
    dialog.NamesEdit->setPlainText(FBatchNames);
    dialog.exec();
    FBatchNames = dialog.NamesEdit->toPlainText();
}

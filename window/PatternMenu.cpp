#include "PatternMenu.h"

#include "MainWindow.h"

TPatternMenu::TPatternMenu(TForm1& form)
{
    setObjectName(QStringLiteral("PatternMenu"));
    FontAction = addAction(QStringLiteral("Font..."), &form, [&form] { form.ChooseFont(); });
    BridgeAction = addAction(QStringLiteral("Bridge Islands Automatically"));
    BridgeAction->setCheckable(true);
    BridgeAction->setChecked(true);
    connect(BridgeAction, &QAction::toggled, &form, [&form](bool on) { form.SetBridging(on); });
    ProblemsAction = addAction(QStringLiteral("Show Cutting Problems"));
    ProblemsAction->setCheckable(true);
    ProblemsAction->setChecked(true);
    connect(ProblemsAction, &QAction::toggled, &form, [&form](bool on) { form.SetShowProblems(on); });
    FitAction = addAction(QStringLiteral("Fit Text to Oval"), &form, [&form] { form.FitTextToOval(); });
    addSeparator();
    SettingsAction = addAction(QStringLiteral("Cutting Settings..."), &form, [&form] { form.EditCuttingSettings(); });
    ExportAction = addAction(QStringLiteral("Export at True Size..."), &form, [&form] { form.ExportAtTrueSize(); });
    PrintAction = addAction(QStringLiteral("Print at True Size..."), &form, [&form] { form.PrintAtTrueSize(); });
    BatchAction = addAction(QStringLiteral("Batch of Names..."), &form, [&form] { form.BatchOfNames(); });
    addSeparator();
    ResetAction = addAction(QStringLiteral("Reset Cutting Choices"), &form, [&form] { form.ResetCuttingChoices(); });
}

#include "PatternMenu.h"

TPatternMenu::TPatternMenu()
{
    setObjectName(QStringLiteral("PatternMenu"));
    OpenDesignAction = addAction(QStringLiteral("&Open Design..."));
    SaveDesignAction = addAction(QStringLiteral("Sa&ve Design..."));
    addSeparator();
    FontAction = addAction(QStringLiteral("Font..."));
    BridgeAction = addAction(QStringLiteral("Bridge Islands Automatically"));
    BridgeAction->setCheckable(true);
    BridgeAction->setChecked(true);
    ProblemsAction = addAction(QStringLiteral("Show Cutting Problems"));
    ProblemsAction->setCheckable(true);
    ProblemsAction->setChecked(true);
    FitAction = addAction(QStringLiteral("Fit Text to Oval"));
    addSeparator();
    SettingsAction = addAction(QStringLiteral("Cutting Settings..."));
    ExportAction = addAction(QStringLiteral("Export at True Size..."));
    PrintAction = addAction(QStringLiteral("Print at True Size..."));
    BatchAction = addAction(QStringLiteral("Batch of Names..."));
    addSeparator();
    ResetAction = addAction(QStringLiteral("Reset Cutting Choices"));
}

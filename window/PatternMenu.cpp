/*
 * Fills a popup menu with entries in groups set apart by separators, and describes those groups in
 * text. The order of the addAction calls is therefore also the order of the tip that Overview
 * builds.
 */
#include "PatternMenu.h"

#include <QRegularExpression>

TPatternMenu::TPatternMenu()
{
    setObjectName(QStringLiteral("PatternMenu"));
    // The window's own name for it, where the name box's menu holds it.
    setTitle(QStringLiteral("&Key Chain Pattern"));
    OpenDesignAction = addAction(QStringLiteral("&Open Design..."));
    SaveDesignAction = addAction(QStringLiteral("Sa&ve Design..."));
    addSeparator();
    FontAction = addAction(QStringLiteral("&Font..."));
    BridgeAction = addAction(QStringLiteral("&Bridge Islands Automatically"));
    BridgeAction->setCheckable(true);
    BridgeAction->setChecked(true);
    // Added without text because SetProblemCount writes the label, and it needs the action to
    // exist.
    ProblemsAction = addAction(QString());
    ProblemsAction->setCheckable(true);
    ProblemsAction->setChecked(true);
    SetProblemCount(0);
    DrillAction = addAction(QStringLiteral("Show &Drill Marks"));
    DrillAction->setCheckable(true);
    FitAction = addAction(QStringLiteral("F&it Text to Oval"));
    addSeparator();
    SettingsAction = addAction(QStringLiteral("Cutting &Settings..."));
    ExportAction = addAction(QStringLiteral("&Export at True Size..."));
    PrintAction = addAction(QStringLiteral("P&rint at True Size..."));
    BatchAction = addAction(QStringLiteral("B&atch of Names..."));
    addSeparator();
    ResetAction = addAction(QStringLiteral("Rese&t Cutting Choices"));
}

void TPatternMenu::SetProblemCount(std::size_t problems)
{
    // Overview strips this " (%1)" ending with its pattern, so the two must change together.
    ProblemsAction->setText(QStringLiteral("Show Cutting &Problems (%1)").arg(problems));
}

QString TPatternMenu::Overview() const
{
    // From the entries themselves, so it never promises one that is gone.
    static const QRegularExpression count(QStringLiteral(" \\(\\d+\\)$"));
    QStringList lines{QStringLiteral("This pattern has a menu: right-click it, or press the Menu key or Shift+F10.")};
    QStringList group;
    for (const QAction* action : actions()) {
        // iconText drops the "&" and the dots, so "&Open Design..." reads "Open Design"; "Show
        // Cutting &Problems (3)" ends as "Show Cutting Problems".
        if (!action->isSeparator())
            group << action->iconText().remove(count);
        // The last group has no separator after it, so the last action closes it too. Empty groups
        // add no line.
        if ((action->isSeparator() || action == actions().back()) && !group.isEmpty()) {
            lines << group.join(QStringLiteral(", "));
            group.clear();
        }
    }
    return lines.join(u'\n');
}

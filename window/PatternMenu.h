#pragma once

#include <QMenu>

#include <cstddef>

class QAction;

// The context menu on the pattern: everything beyond the classic window,
// reached without moving any of it. The window binds its handlers to the
// actions.
class TPatternMenu : public QMenu {
    Q_OBJECT

public:
    TPatternMenu();

    // How many problems the pattern has, told beside the entry that shows them.
    void SetProblemCount(std::size_t problems);
    // What the menu holds, a line to each group of entries, for a tip.
    QString Overview() const;

    QAction* OpenDesignAction = nullptr;
    QAction* SaveDesignAction = nullptr;
    QAction* FontAction = nullptr;
    QAction* BridgeAction = nullptr;
    QAction* ProblemsAction = nullptr;
    QAction* DrillAction = nullptr;
    QAction* FitAction = nullptr;
    QAction* SettingsAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* BatchAction = nullptr;
    QAction* ResetAction = nullptr;
};

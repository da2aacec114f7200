#pragma once

#include <QMenu>

class QAction;

// The context menu on the pattern: everything beyond the classic window,
// reached without moving any of it. The window binds its handlers to the
// actions.
class TPatternMenu : public QMenu {
    Q_OBJECT

public:
    TPatternMenu();

    QAction* OpenDesignAction = nullptr;
    QAction* SaveDesignAction = nullptr;
    QAction* FontAction = nullptr;
    QAction* BridgeAction = nullptr;
    QAction* ProblemsAction = nullptr;
    QAction* FitAction = nullptr;
    QAction* SettingsAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* BatchAction = nullptr;
    QAction* ResetAction = nullptr;
};

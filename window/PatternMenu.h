#pragma once

#include <QMenu>

class QAction;
class TForm1;

// The context menu on the pattern: everything beyond the classic window,
// reached without moving any of it.
class TPatternMenu : public QMenu {
    Q_OBJECT

public:
    explicit TPatternMenu(TForm1& form);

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

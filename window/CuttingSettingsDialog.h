#pragma once

#include "CuttingSettings.h"
#include "LengthUnits.h"

#include <QDialog>

class QPushButton;
class TLengthField;

// The saw's and the wood's lengths, each in inches or millimetres. OK takes
// them only when every one is a length the oval can have; otherwise it says
// which is wrong and why, and the dialog stays open.
class TCuttingSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // OvalLength: the pattern's oval, in pattern pixels, which every length
    // must be shorter than. Unit: what every field shows first, the unit
    // the user measures in.
    TCuttingSettingsDialog(const TCuttingSettings& current, int ovalLength, QChar decimalSeparator,
        TLengthUnit unit = TLengthUnit::Millimetres, QWidget* parent = nullptr);

    // What OK accepted; Current's values until then. Bridging is Current's.
    const TCuttingSettings& Settings() const { return FSettings; }

    TLengthField* BridgeWidth = nullptr;
    TLengthField* MinimumWall = nullptr;
    TLengthField* Blade = nullptr;
    TLengthField* HoleClearance = nullptr;
    TLengthField* RimClearance = nullptr;
    TLengthField* Drill = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void accept() override;

private:
    TCuttingSettings FSettings;
    int FOvalLength;
};

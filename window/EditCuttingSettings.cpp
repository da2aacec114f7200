// TForm1's cutting lengths, chosen in a dialog of their own.
#include "MainWindow.h"

#include "CuttingSettingsDialog.h"
#include "PatternFormats.h"
#include "ScrollBar.h"

void TForm1::EditCuttingSettings()
{
    TCuttingSettingsDialog dialog(FCuttingSettings, ScrollBar2->Position(), FDecimalSeparator, FLengthUnit, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FCuttingSettings = dialog.Settings();
    RecutPattern();
}

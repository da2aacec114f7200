// TForm1's true-size entries of the pattern menu: the window's settings
// through the command line's writer.
#include "MainWindow.h"

#include "TrueSizeOutput.h"

void TForm1::ExportAtTrueSize() { ExportTrueSize(FTrueSizeDialog, CurrentPatternSettings(), FLengthUnit); }

void TForm1::PrintAtTrueSize()
{
    TPrintDialog dialog;
    PrintTrueSize(dialog, CurrentPatternSettings());
}

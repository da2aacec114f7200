#pragma once

#include "LengthUnits.h"

struct TPatternSettings;
class TPrintDialog;
class TSaveDialog;

// The pattern at true size, 192 pattern pixels to the inch of paper, as
// the command line writes it: built afresh from Settings, never from the
// window's own controls. Both raise on failure; a cancelled dialog leaves
// everything as it was.

// The save dialog, offering the pattern's text as a name in the folder and
// the format of the last file and asking before a file is replaced; then
// the page the command line writes as a PDF, on the locale's paper, or for
// a name ending in .svg or .dxf the command line's file for cutters, in the
// locale's units; then where it was written. The file is replaced whole or
// not at all.
void ExportTrueSize(TSaveDialog& dialog, const TPatternSettings& settings, TLengthUnit unit);

// The print dialog, then the PDF's page on any printer at 100 %, at the
// printer's own resolution.
void PrintTrueSize(TPrintDialog& dialog, const TPatternSettings& settings);

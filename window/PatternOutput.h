#pragma once

class TImage;
class TKcShapeControl;
class TPrintDialog;
class TSaveDialog;

// What leaves the window: the pattern printed or exported. Both give the
// back side the front's size first; both raise on failure.

// The print dialog, then both sides on one page of a 600-dpi printer, each
// pattern pixel a whole number of dots. The two pictures go through files
// in the working folder and are kept in FrontPicture and BackPicture, the
// front with its key-ring hole. Any other printer, or a screen too fine for
// a whole dot, is refused with a message and nothing printed.
void PrintPattern(TPrintDialog& dialog, TKcShapeControl& front, TKcShapeControl& back, TImage& frontPicture,
    TImage& backPicture, int screenPixelsPerInch);

// The save dialog, then the front under the name chosen and the back beside it.
void ExportPattern(TSaveDialog& dialog, TKcShapeControl& front, TKcShapeControl& back);

#pragma once

#include <QPoint>
#include <QSize>

// Where the window first appears: centred on the virtual desktop that spans
// all monitors, by its outer size (frame and title bar included), never at
// a negative coordinate.
QPoint CentredWindowOrigin(QSize virtualDesktop, QSize outerSize);

// The text height of the window's font as the classic dialog face has it on
// a screen of PixelsPerInch: the stored text height, scaled with the
// pixels per inch.
int WindowTextHeight(int pixelsPerInch, int storedTextHeight, int storedPixelsPerInch);

// An edge of the stored layout on a screen whose window text height is
// NewTextHeight instead of StoredTextHeight, rounded to the nearest pixel.
int ScaledEdge(int edge, int newTextHeight, int storedTextHeight);

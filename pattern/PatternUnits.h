#pragma once

#include "PatternScale.h"
#include "Rect.h"

// The pattern's units and the printed page's geometry, each written once.
//
// A pattern is drawn in pattern pixels. The window shows the key chain at
// twice its real size, in the screen's own pixels: its inch read-out and
// the printing scale divide by the screen's logical pixels per inch, taken
// when the window loads, so on a 120-ppi screen 240 pattern pixels make an
// inch of wood there. Files cannot know the screen they will be seen on:
// every file (BMP, PNG, SVG, PDF) assumes the 96-ppi screen the pattern was
// designed on, which makes 192 pattern pixels an inch of wood.

// The printed page, in dots of the only printer resolution it is made for.
namespace PrintedPage {
inline constexpr int DotsPerInch = 600;
// Where the front and the back start, from the printable area's corner.
inline constexpr TPoint FrontOrigin{201, 201};
inline constexpr TPoint BackOrigin{201, 1601};
// How far below the front the back starts, in inches.
inline constexpr double BackDrop = double(BackOrigin.Y - FrontOrigin.Y) / DotsPerInch;
} // namespace PrintedPage

// The key-ring hole drawn on a printed front (and a PDF's), in pattern pixels.
inline constexpr TRect PrintedHole{25, 112, 82, 169};

#pragma once

// Facts about the display that drawing depends on.
namespace Screen {

// The screen's logical pixels per inch (96 where there is no screen).
int PixelsPerInch();

// Overrides the value above, for a window scaled on another screen and for
// tests; 0 goes back to asking the screen.
void SetPixelsPerInchOverride(int ppi);

// Bits per pixel of the display's own pixel format (32 on a true-colour
// screen, which X11 reports as depth 24; 32 where there is no screen).
int BitsPerPixel();

} // namespace Screen

#pragma once

// How pattern pixels relate to the wood (see PatternUnits.h for why).

// The window shows the key chain at this many times its real size.
inline constexpr int ViewMagnification = 2;

// The screen every file assumes.
inline constexpr int FileScreenPixelsPerInch = 96;

// Pattern pixels to an inch of wood, outside the window.
inline constexpr int PatternPixelsPerInch = FileScreenPixelsPerInch * ViewMagnification;

inline constexpr double MillimetresPerInch = 25.4;

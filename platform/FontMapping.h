#pragma once

#include "GraphicsObjects.h"

#include <QFont>

// Turns a TFont into the QFont that draws it. Faces this desktop lacks are
// substituted deliberately, so that the pattern's stencil letters stay
// stencils; glyphs are unhinted, unkerned and not anti-aliased, so that a
// window, a bitmap and a printer page get the same outlines for the same
// settings.
QFont ToQFont(const TFont& font, int characterExtra = 0);

// The pixel size ToQFont gives a font of this Height.
int FontPixelSize(const TFont& font);

// The same face and size for a standard control's text, drawn the way the
// desktop draws text.
QFont ToWidgetFont(const TFont& font);

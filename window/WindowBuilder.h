#pragma once

#include "GraphicsObjects.h"

#include <QString>

#include <string_view>

class QWidget;
struct TStoredFont;

// Building the window from its stored layout, as loading it does: the
// controls of every row, their scaling to the screen and the tab order.

QString ToQString(std::string_view text);

// Raises "Component <name> not found": the stored layout has no such control.
[[noreturn]] void ThrowComponentNotFound(std::string_view name);

// A stored font as the program's font settings.
TFont StoredFontOf(const TStoredFont& stored);

// Every control of the stored table under Window, in row order (later rows
// paint over earlier ones), named, placed and captioned as stored; the
// sliders get their stored ranges and positions.
void CreateStoredControls(QWidget& window);

// The window, its controls and their fonts scaled from the layout's 96
// pixels per inch to the screen's, as far as the window's text height
// changes with it.
void ScaleStoredLayout(QWidget& window, int pixelsPerInch);

// The tab stops in their stored order, a group's controls at the group's place.
void SetStoredTabOrder(QWidget& window);

#pragma once

class TKcShapeControl;

// The stored settings of the window's three shapes.

// The pattern view: the oval with the name in hollow stencil letters.
void LoadPatternView(TKcShapeControl& shape);
// The key-ring hole marker drawn over the oval's left end.
void LoadHoleMarker(TKcShapeControl& shape);
// The hidden back-side pattern.
void LoadBackSide(TKcShapeControl& shape);

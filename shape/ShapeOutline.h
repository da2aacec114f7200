#pragma once

#include "KcPointList.h"
#include "ShapeTypes.h"

#include "Canvas.h"
#include "Rect.h"

class TBitmap;
class TBrush;
class TKcShadow;
class TKcSimpleBevel;
class TKcTeeth;

// Replaces Points with the outline of Shape fitted into Rect, relative to
// Rect's top-left corner. Points 0 and 1 are the corners of the shadow box,
// 2 and 3 those of the drawn shape; polygon shapes and toothed outlines
// follow with their vertices, in the drawn shape's place.
void ComputeShapeOutline(const TRect& rect, TKcShapeType shape, const TKcTeeth* teeth, bool square,
    TKcPercent roundPercent, const TKcSimpleBevel* bevel, const TKcShadow* shadow, TKcPointList& points);

// Draws shadow, fill, outline and bevel edges of the shape that lies at
// Rect on Canvas. Points (the outline ComputeShapeOutline made for a
// rectangle of Rect's size) is moved for the drawing and given back as it
// came, also when drawing fails.
void DrawShape(const TRect& rect, TCanvas& canvas, TKcShapeType shape, const TKcTeeth* teeth, TKcPointList* points,
    bool square, const TBrush& brush, TKcPercent roundPercent, const TKcSimpleBevel& bevel, const TKcShadow* shadow,
    TBitmap* pattern, TColor color, TColor brushBackColor);

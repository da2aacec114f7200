#pragma once

#include "LengthUnits.h"

#include <QByteArray>
#include <QLineF>
#include <QPointF>
#include <QTransform>

#include <vector>

class QPainter;
class TDxfDrawing;
struct TPatternCut;

// Where the maker drills to thread the blade into each cut inside the
// wood: a circle of the drill's size and a cross through its centre, in
// pattern pixels. Each file and page draws them from here, so that a
// sheet of many key chains can add every chain's in turn.
struct TDrillMark {
    QPointF Centre;
    double Radius;
    QLineF Across, Down;
};

std::vector<TDrillMark> DrillMarks(const TPatternCut& cut);

// Painted through Painter's transformation from pattern pixels, in
// Painter's pen colour, lines LineWidth pattern pixels wide.
void PaintDrillMarks(QPainter& painter, const TPatternCut& cut, double lineWidth);

// The marks as the SVG layer "drill", hairlines: Place takes pattern
// pixels to the document's user units, one inch or millimetre (Unit).
QByteArray DrillSvgGroup(const TPatternCut& cut, const QTransform& place, TLengthUnit unit);
// The same in two steps, for a drawing of many key chains: each one's
// marks, then the layer that holds them all.
QByteArray DrillSvgMarks(const TPatternCut& cut, const QTransform& place, TLengthUnit unit);
QByteArray DrillSvgLayer(const QByteArray& marks, TLengthUnit unit);

// A circle of the drill's radius for every mark on the layer "DRILL",
// Place taking pattern pixels to the drawing's units.
void AddDrillCircles(TDxfDrawing& drawing, const TPatternCut& cut, const QTransform& place);

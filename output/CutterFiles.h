#pragma once

#include "LengthUnits.h"

#include <QByteArray>
#include <QPointF>
#include <QPolygonF>
#include <QString>

class TPatternSheet;
struct TPatternCut;

// Files for lasers, CNC routers and cutting plotters, at true size in Unit
// (inches or millimetres).

// Only what the machine should follow: every cut of Cut as a closed
// polyline on the layer "CUT", the oval's bottom-left corner at the origin;
// with DrillMarks, a circle of the drill's size where each cut inside the
// wood is drilled, on the layer "DRILL".
QByteArray DxfPattern(const TPatternCut& cut, TLengthUnit unit, bool drillMarks = true);

// The page's arrangement without the paper: the front's cuts alone in the
// group "cut" (hairlines, no fill), with DrillMarks the drill marks in
// "drill", the back side in "back" and the calibration bar in "marks", so
// that a cutter's software can take or leave each.
QByteArray CutterSvgPattern(TPatternSheet& sheet, TLengthUnit unit, const QString& title, bool drillMarks = true);

// The pieces of a cutter's SVG, lengths in Unit, one user unit to one of it.
QByteArray SvgNumber(double value, TLengthUnit unit);
// A polygon in pattern pixels, scaled and moved into the drawing's units.
QByteArray SvgPathData(const QPolygonF& polygon, double scale, QPointF offset, TLengthUnit unit);
QByteArray SvgHeader(double widthInches, double heightInches, TLengthUnit unit, const QString& title);
// The opening of the group "cut": hairlines, no fill.
QByteArray SvgCutLayerStart(TLengthUnit unit);
QByteArray SvgText(double leftInches, double baselineInches, double points, const QString& text, TLengthUnit unit);
// The group "marks": the calibration bar, its words, how to print and the order of work.
QByteArray SvgMarksLayer(double leftInches, double barTopInches, TLengthUnit unit);

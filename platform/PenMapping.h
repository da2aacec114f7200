#pragma once

#include "GraphicsObjects.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

// Turns the canvas's pen and brush into what a QPainter draws with, as GDI
// realizes them. The pen's mode says how drawing combines with what is
// already there; pmBlack and pmWhite also replace the colour of whatever
// the pen or the brush draws.

// GDI draws a pen of width 0 one pixel wide.
int EffectivePenWidth(const TPen& pen);

// Outlines of filled shapes stay inside their box: a pen of width W reaches
// W div 2 pixels outside the box's left and top and (W - 1) div 2 pixels
// outside its right and bottom, so the outer edge is where GDI puts it.
// This is the box on which the pen's centre line runs.
QRectF PenCentreBox(const TPen& pen, int left, int top, int right, int bottom);

// Without a pen GDI fills one pixel less to the right and below.
QRectF FillBox(int left, int top, int right, int bottom);

QColor ModeColor(TColor color, TPenMode mode);
QPainter::CompositionMode CompositionModeOf(TPenMode mode);

// How lines drawn with the pen end and turn: a shape's edges (polylines)
// end flat with mitred corners, stroked paths round.
enum class TLineEnds { FlatMitred, Round };
QPen ToQPen(const TPen& pen, TLineEnds ends);

// A brush's bitmap wins over its style; bsClear fills nothing.
QBrush ToQBrush(const TBrush& brush, TPenMode mode);

// The area the pen covers along a centre line, with flat ends and mitred
// corners, dashed as its style says. Shape outlines are filled as this area
// rather than drawn with Qt's thin-line stroker, which puts a one-pixel line
// half a pixel up and left of a curve: an outline must be symmetric.
QPainterPath PenOutline(const TPen& pen, const QPainterPath& centreLine);

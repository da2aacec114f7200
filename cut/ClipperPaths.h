#pragma once

#include "StrokeRecorder.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <polyclipping/clipper.hpp>

#include <vector>

// The cut layer's outlines as Clipper takes them. Clipper works on
// integers: 1024 to the pattern pixel keeps a thousandth of a pixel, far
// below the flattening tolerance, and scales exactly.
inline constexpr double ClipperScale = 1024;

ClipperLib::Path ToClipperPath(const QPolygonF& polygon);
// Outline flattened within Tolerance pattern pixels.
ClipperLib::Paths ToClipperPaths(const QPainterPath& outline, double tolerance);
QPolygonF ToPolygon(const ClipperLib::Path& path);
// The box around Paths, in pattern pixels; empty for none.
QRectF BoundsOf(const ClipperLib::Paths& paths);

// Subject and Clip combined by the non-zero rule; raises when Clipper cannot.
ClipperLib::Paths Boolean(ClipperLib::ClipType operation, const ClipperLib::Paths& subject,
    const ClipperLib::Paths& clip);

// A glyph's contours as a woodworker reads its printed outline: a closed
// line wholly inside another is the edge of a counter, whichever way the
// font runs it, and lines that cross are strokes joined. Each contour is
// turned as its depth of nesting asks, and all are joined; contours that
// already run that way, as fonts are made, come out as they went in.
ClipperLib::Paths ReadAsOutlined(ClipperLib::Paths contours);

// Square pattern pixels inside Paths, holes counted out.
double AreaOf(const ClipperLib::Paths& paths);

// Area grown by Distance pattern pixels all round (shrunk for a negative
// one), round at the corners as a saw's kerf leaves wood.
// Round corners stay within ArcTolerance pattern pixels of true arcs.
ClipperLib::Paths Grown(const ClipperLib::Paths& area, double distance, double arcTolerance = 0.1);

// The connected parts of Area, each its outer contour first and then the
// holes in it; a part inside one of those holes is a part of its own.
std::vector<ClipperLib::Paths> ConnectedParts(const ClipperLib::Paths& area);

// Subject and Clip combined as Boolean does, the result's connected parts
// as ConnectedParts gives them: one pass where two would do.
std::vector<ClipperLib::Paths> BooleanParts(ClipperLib::ClipType operation, const ClipperLib::Paths& subject,
    const ClipperLib::Paths& clip);

// Subject and Clip combined as Boolean does, into Tree: every contour with
// the ones it encloses below it.
void BooleanTree(ClipperLib::ClipType operation, const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
    ClipperLib::PolyTree& tree);

// Whether Point lies inside Part (outer contour first, then its holes).
bool PartContains(const ClipperLib::Paths& part, const ClipperLib::IntPoint& point);

ClipperLib::IntPoint ToClipperPoint(QPointF point);
QPointF ToPoint(const ClipperLib::IntPoint& point);

// The letters as one area: each stroke's contours read as they are
// outlined, cut to the clip it was drawn under. Letters drawn with far
// more points than any name needs are refused.
ClipperLib::Paths LetterArea(const std::vector<TStrokedPath>& letters, double tolerance);

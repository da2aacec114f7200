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

// The letters as one area: every glyph's contours by the non-zero rule,
// each stroke cut to the clip it was drawn under.
ClipperLib::Paths LetterArea(const std::vector<TStrokedPath>& letters, double tolerance);

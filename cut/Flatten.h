#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include <vector>

// How far, in pattern pixels, a flattened outline may stray from the curve
// it replaces: a third of a 600-dpi printer's dot at 192 pixels to the inch,
// so the cut polygons are as exact as anything that is printed.
inline constexpr double FlatteningTolerance = 0.1;

// The subpaths of Path as closed polygons whose edges stay within Tolerance
// of the curves they replace, wherever the curve lies. Qt's own flattening
// chooses its step for the screen and can stray further on large curves.
// Subpaths that enclose nothing (fewer than three points) are left out.
std::vector<QPolygonF> FlattenPath(const QPainterPath& path, double tolerance = FlatteningTolerance);

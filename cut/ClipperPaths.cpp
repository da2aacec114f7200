#include "ClipperPaths.h"

#include "Flatten.h"
#include "Object.h"

#include <cmath>

namespace cl = ClipperLib;

cl::Path ToClipperPath(const QPolygonF& polygon)
{
    cl::Path path;
    path.reserve(polygon.size());
    for (const QPointF& p : polygon)
        path.push_back({cl::cInt(std::llround(p.x() * ClipperScale)), cl::cInt(std::llround(p.y() * ClipperScale))});
    return path;
}

cl::Paths ToClipperPaths(const QPainterPath& outline, double tolerance)
{
    cl::Paths paths;
    for (const QPolygonF& polygon : FlattenPath(outline, tolerance))
        paths.push_back(ToClipperPath(polygon));
    return paths;
}

QPolygonF ToPolygon(const cl::Path& path)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(path.size()));
    for (const cl::IntPoint& p : path)
        polygon << QPointF(p.X / ClipperScale, p.Y / ClipperScale);
    return polygon;
}

cl::Paths Boolean(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip)
{
    cl::Clipper clipper;
    clipper.AddPaths(subject, cl::ptSubject, true);
    clipper.AddPaths(clip, cl::ptClip, true);
    cl::Paths result;
    if (!clipper.Execute(operation, result, cl::pftNonZero, cl::pftNonZero))
        throw Exception("The pattern's outlines could not be combined");
    return result;
}

cl::Paths LetterArea(const std::vector<TStrokedPath>& letters, double tolerance)
{
    cl::Paths area;
    for (const TStrokedPath& stroke : letters) {
        cl::Paths glyphs = Boolean(cl::ctUnion, ToClipperPaths(stroke.Path, tolerance), {});
        if (stroke.Clip)
            glyphs = Boolean(cl::ctIntersection, glyphs, ToClipperPaths(*stroke.Clip, tolerance));
        area = Boolean(cl::ctUnion, area, glyphs);
    }
    return area;
}

QRectF BoundsOf(const cl::Paths& paths)
{
    QRectF bounds;
    for (const cl::Path& path : paths)
        bounds |= ToPolygon(path).boundingRect();
    return bounds;
}

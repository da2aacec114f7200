#include "ClipperPaths.h"

#include "Flatten.h"
#include "Object.h"

#include <cmath>
#include <type_traits>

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

namespace {

// Subject and Clip combined into Result, a list of paths or a tree of them.
template <class TResult>
void Combine(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip, TResult& result,
    cl::PolyFillType subjectFill = cl::pftNonZero, cl::PolyFillType clipFill = cl::pftNonZero)
{
    cl::Clipper clipper;
    // Clipper drops contours that enclose nothing, and refuses to run with
    // none left: a glyph without area cuts nothing.
    const bool anySubject = clipper.AddPaths(subject, cl::ptSubject, true);
    const bool anyClip = clipper.AddPaths(clip, cl::ptClip, true);
    if (!anySubject && !anyClip) {
        if constexpr (std::is_same_v<TResult, cl::PolyTree>)
            result.Clear();
        else
            result.clear();
        return;
    }
    if (!clipper.Execute(operation, result, subjectFill, clipFill))
        throw Exception("The pattern's outlines could not be combined");
}

} // namespace

cl::Paths Boolean(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip)
{
    cl::Paths result;
    Combine(operation, subject, clip, result);
    return result;
}

cl::Paths Boolean(cl::ClipType operation, const cl::Paths& subject, cl::PolyFillType subjectFill,
    const cl::Paths& clip, cl::PolyFillType clipFill)
{
    cl::Paths result;
    Combine(operation, subject, clip, result, subjectFill, clipFill);
    return result;
}

cl::PolyFillType FillTypeOf(const QPainterPath& path)
{
    return path.fillRule() == Qt::WindingFill ? cl::pftNonZero : cl::pftEvenOdd;
}

cl::Paths LetterArea(const std::vector<TStrokedPath>& letters, double tolerance)
{
    cl::Paths area;
    for (const TStrokedPath& stroke : letters) {
        const cl::PolyFillType fill = FillTypeOf(stroke.Path);
        cl::Paths glyphs = stroke.Clip ? Boolean(cl::ctIntersection, ToClipperPaths(stroke.Path, tolerance), fill,
                                             ToClipperPaths(*stroke.Clip, tolerance), FillTypeOf(*stroke.Clip))
                                       : Boolean(cl::ctUnion, ToClipperPaths(stroke.Path, tolerance), fill, {}, fill);
        area = area.empty() ? std::move(glyphs) : Boolean(cl::ctUnion, area, glyphs);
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

double AreaOf(const cl::Paths& paths)
{
    double area = 0;
    for (const cl::Path& path : paths)
        area += cl::Area(path);
    return std::abs(area) / (ClipperScale * ClipperScale);
}

cl::Paths Grown(const cl::Paths& area, double distance, double arcTolerance)
{
    if (distance == 0)
        return area;
    cl::ClipperOffset offset;
    offset.ArcTolerance = arcTolerance * ClipperScale;
    offset.AddPaths(area, cl::jtRound, cl::etClosedPolygon);
    cl::Paths grown;
    offset.Execute(grown, distance * ClipperScale);
    return grown;
}

namespace {

void CollectParts(const cl::PolyNode& node, std::vector<cl::Paths>& parts)
{
    for (const cl::PolyNode* child : node.Childs) {
        if (child->IsHole()) {
            CollectParts(*child, parts);
            continue;
        }
        cl::Paths part{child->Contour};
        for (const cl::PolyNode* hole : child->Childs)
            part.push_back(hole->Contour);
        parts.push_back(std::move(part));
        CollectParts(*child, parts);
    }
}

} // namespace

std::vector<cl::Paths> ConnectedParts(const cl::Paths& area) { return BooleanParts(cl::ctUnion, area, {}); }

std::vector<cl::Paths> BooleanParts(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip)
{
    if (subject.empty() && (operation != cl::ctUnion || clip.empty()))
        return {};
    cl::PolyTree tree;
    Combine(operation, subject, clip, tree);
    std::vector<cl::Paths> parts;
    CollectParts(tree, parts);
    return parts;
}

void BooleanTree(cl::ClipType operation, const cl::Paths& subject, const cl::Paths& clip, cl::PolyTree& tree)
{
    Combine(operation, subject, clip, tree);
}

bool PartContains(const cl::Paths& part, const cl::IntPoint& point)
{
    if (part.empty() || cl::PointInPolygon(point, part.front()) == 0)
        return false;
    for (size_t i = 1; i < part.size(); ++i)
        if (cl::PointInPolygon(point, part[i]) == 1)
            return false;
    return true;
}

cl::IntPoint ToClipperPoint(QPointF point)
{
    return {cl::cInt(std::llround(point.x() * ClipperScale)), cl::cInt(std::llround(point.y() * ClipperScale))};
}

QPointF ToPoint(const cl::IntPoint& point) { return {point.X / ClipperScale, point.Y / ClipperScale}; }
